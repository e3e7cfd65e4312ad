/*
 * Lays out a text through a TextLayout and draws its glyph quads in world space. The public fields
 * feed the layout at Awake; after that the setters write both field and layout, and Rebuild lays
 * out again only when the layout is not built. PrepareForDraw has to run before Draw, which takes
 * the vertices as they are.
 */
#include "engine/render/TextRenderer.h"

#include "engine/render/Render.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/text/Utf16.h"

namespace rb {

void TextRenderer::Awake() {
    layout.SetText(Utf16::FromUtf8(text));
    ApplySettings();
}

void TextRenderer::ApplySettings() {
    // Starting from the layout's current settings keeps anything that is not assigned below.
    TextSettings s = layout.Settings();
    s.fontSize = fontSize;
    s.alignment = alignment;
    s.lineSpacing = lineSpacing;
    s.wrapWidth = wrapWidth;
    s.richText = richText;
    s.color = color;
    s.maxVisibleCharacters = maxVisibleCharacters < 0 ? TextSettings::kAllCharacters : maxVisibleCharacters;
    layout.SetSettings(s);
}

void TextRenderer::SetText(std::string_view utf8) { SetText(Utf16::FromUtf8(utf8)); }

void TextRenderer::SetText(std::u16string_view utf16) {
    // Setting the same text again leaves a built layout alone.
    if (utf16 == layout.Text()) return;
    layout.SetText(utf16);
    // The field follows too, so a text set before Awake is the one Awake loads.
    text = Utf16::ToUtf8(utf16);
}

std::string TextRenderer::TextUtf8() const { return Utf16::ToUtf8(layout.Text()); }

void TextRenderer::SetColor(const Color& value) {
    // Without the field, the next ApplySettings would bring the old colour back.
    color = value;
    layout.SetColor(value);
}

void TextRenderer::SetFontSize(float size) {
    fontSize = size;
    ApplySettings();
}

void TextRenderer::SetAlignment(TextAlignment value) {
    alignment = value;
    ApplySettings();
}

void TextRenderer::SetWrapWidth(float width) {
    wrapWidth = width;
    ApplySettings();
}

void TextRenderer::SetMaxVisibleCharacters(int count) {
    maxVisibleCharacters = count;
    layout.SetMaxVisibleCharacters(count < 0 ? TextSettings::kAllCharacters : count);
}

void TextRenderer::ForceMeshUpdate() { Rebuild(); }

void TextRenderer::Rebuild() const {
    if (!layout.IsBuilt()) layout.Update(Render::Fonts());
}

std::shared_ptr<Material> TextRenderer::DefaultMaterial() const { return Material::Shared("Text"); }

Bounds TextRenderer::GetLocalBounds() const {
    Rebuild();
    const Rect r = layout.Bounds();
    return Bounds::FromMinMax(Vec3{r.x, r.y, 0} * characterSize,
                              Vec3{r.x + r.width, r.y + r.height, 0} * characterSize);
}

void TextRenderer::Draw(DrawList& list, const Camera&) const {
    const std::vector<TextVertex>& source = layout.Vertices();
    if (source.empty()) return;
    const Mat4 toWorld = GetTransform().LocalToWorldMatrix();
    BatchVertex* v =
        list.AddQuads(StateFor(Render::GlyphTexture().get()), static_cast<int>(source.size() / 4));
    // Four vertices make a quad; dividing first rounds down to what AddQuads was given, so 10
    // vertices would write 8.
    const size_t count = source.size() / 4 * 4;
    for (size_t i = 0; i < count; ++i) {
        const TextVertex& t = source[i];
        v[i] = {toWorld.MultiplyPoint(Vec3(t.position * characterSize)), t.uv, DrawList::PackColor(t.color)};
    }
}

} // namespace rb
