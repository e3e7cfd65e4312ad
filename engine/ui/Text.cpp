/*
 * Keeps a TextLayout in step with the public fields of Text and turns its vertices into mesh
 * triangles. The size getters, CharacterCount and PopulateMesh go through Refresh first, so a
 * caller may set fields in any order and read the result straight away. Without fonts Refresh
 * fails: the getters give 0 and the mesh stays as it was.
 */
#include "engine/ui/Text.h"

#include "engine/render/Render.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Utf16.h"
#include "engine/ui/RectTransform.h"

namespace rb {

FontLibrary& Text::Fonts() { return Render::Fonts(); }

bool Text::Refresh() {
    FontLibrary& fonts = Fonts();
    // Leaves before laidOutText is touched, so text set while there are no fonts is still
    // converted once some exist.
    if (fonts.FontCount() == 0) return false;
    // Converted only when it changed: a steady text costs a comparison, not a conversion.
    if (text != laidOutText) {
        laidOutText = text;
        std::u16string wide = Utf16::FromUtf8(text);
        if (wide != layout.Text()) layout.SetText(wide);
    }
    TextSettings settings = layout.Settings();
    const RectTransform* rect = GetRectTransform();
    settings.fontSize = fontSize;
    settings.alignment = alignment;
    settings.lineSpacing = lineSpacing;
    settings.richText = richText;
    settings.wrapWidth = wrap && rect ? rect->GetRect().width : 0;
    settings.color = color;
    const TextSettings& current = layout.Settings();
    // Colour is left out of this test: a change of colour alone takes the SetColor path below and
    // does not hand the layout new settings.
    bool changed = settings.fontSize != current.fontSize || settings.alignment != current.alignment ||
                   settings.lineSpacing != current.lineSpacing || settings.richText != current.richText ||
                   settings.wrapWidth != current.wrapWidth;
    if (changed) layout.SetSettings(settings);
    if (!(current.color == color)) layout.SetColor(color);
    layout.Update(fonts);
    return true;
}

float Text::PreferredWidth() { return Refresh() ? layout.Width() : 0; }
float Text::PreferredHeight() { return Refresh() ? layout.Height() : 0; }
int Text::CharacterCount() { return Refresh() ? layout.CharacterCount() : 0; }

void Text::PopulateMesh(UiMesh& mesh) {
    const RectTransform* rect = GetRectTransform();
    if (!rect || !Refresh()) return;
    // The layout sits around its origin per the alignment; put that origin on the matching edge.
    Rect area = rect->GetRect();
    // The alignment's value is read as a 3 by 3 grid: 5 gives column 2 and row 1, so the origin is
    // the right edge at mid-height.
    int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    Vec2 origin{column == 0   ? area.x
                : column == 1 ? area.Center().x
                              : area.x + area.width,
                row == 0   ? area.y + area.height
                : row == 1 ? area.Center().y
                           : area.y};
    const auto& vertices = layout.Vertices();
    for (size_t quad = 0; quad + 3 < vertices.size(); quad += 4) {
        uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
        for (size_t i = 0; i < 4; ++i) {
            const TextVertex& v = vertices[quad + i];
            mesh.AddVertex(v.position + origin, v.uv, v.color);
        }
        // Quads run bottom-left, top-left, top-right, bottom-right.
        mesh.AddTriangle(first, first + 2, first + 1);
        mesh.AddTriangle(first, first + 3, first + 2);
    }
}

} // namespace rb
