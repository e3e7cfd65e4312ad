#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/FieldCodec.h"
#include "engine/text/TextAlignment.h"
#include "engine/text/TextAlignmentNames.h"
#include "engine/text/TextLayout.h"

#include <string>
#include <string_view>

namespace rb {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
template <> struct EnumNames<FontStyle> {
    static constexpr std::pair<const char*, FontStyle> values[] = {
        {"Normal", FontStyle::Normal},
        {"Bold", FontStyle::Bold},
        {"Italic", FontStyle::Italic},
        {"BoldAndItalic", FontStyle::BoldAndItalic}};
};

// A text in the world, laid out with the engine's font chain and drawn from the glyph atlas.
// Layout sizes are font units; characterSize world units per font unit. Lengths, indices and
// the visible-character limit count UTF-16 units. Setters mark the layout dirty; it is rebuilt
// before drawing or by ForceMeshUpdate.
class TextRenderer : public Renderer {
public:
    // Scene fields, read once at Awake (code uses the setters).
    std::string text;
    float fontSize = 36;
    float characterSize = 1;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    Color color = Color::White();
    float lineSpacing = 1;
    float wrapWidth = 0; // font units; 0 breaks only at '\n'
    bool richText = true;
    int maxVisibleCharacters = -1; // -1: all
    // Kept for the game to set; the font chain holds regular faces only, so every style draws
    // as Normal.
    FontStyle fontStyle = FontStyle::Normal;

    void SetText(std::string_view utf8);
    void SetText(std::u16string_view utf16);
    std::u16string_view Text() const { return layout.Text(); }
    std::string TextUtf8() const;
    void SetColor(const Color& value);
    Color GetColor() const { return layout.Settings().color; }
    void SetFontSize(float size);
    void SetAlignment(TextAlignment value);
    void SetWrapWidth(float width);
    void SetMaxVisibleCharacters(int count); // negative: all

    // Lays out now if anything changed.
    void ForceMeshUpdate();
    bool IsBuilt() const { return layout.IsBuilt(); }
    // The layout as last built: characters, vertices, metrics in font units.
    const TextLayout& Layout() const { return layout; }
    // The built block's size in world units (before the object's scale).
    float RenderedWidth() const {
        Rebuild();
        return layout.Width() * characterSize;
    }
    float RenderedHeight() const {
        Rebuild();
        return layout.Height() * characterSize;
    }

    void Awake() override;
    void PrepareForDraw() override { ForceMeshUpdate(); }
    Bounds GetLocalBounds() const override;
    void Draw(DrawList& list, const Camera& camera) const override;

protected:
    std::shared_ptr<Material> DefaultMaterial() const override;

private:
    void ApplySettings();
    void Rebuild() const;
    // Rebuilt on demand, also from const reads such as the bounds.
    mutable TextLayout layout;
};

} // namespace rb
