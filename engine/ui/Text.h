#pragma once

#include "engine/text/TextAlignment.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace rb {

class FontLibrary;

// UI text laid out by the text layer inside the rectangle: alignment places the block against the
// rectangle's edges (or centre), and with wrap on, lines break at the rectangle's width. Font units
// are canvas units. The text is UTF-8 here; the layout works on UTF-16.
class Text : public Graphic {
public:
    std::string text;
    float fontSize = 14;
    TextAlignment alignment = TextAlignment::TopLeft;
    float lineSpacing = 1;
    bool wrap = true;
    bool richText = true;

    void SetText(std::string value) { text = std::move(value); }
    const std::string& GetText() const { return text; }

    // The laid-out block's size (what a fitter or a caller measuring the text wants).
    float PreferredWidth();
    float PreferredHeight();
    // Laid-out UTF-16 units, tags not counted.
    int CharacterCount();
    // Lays the text out again if its fields changed (the draw pass does this for every text first).
    void UpdateLayout() { Refresh(); }

    void PopulateMesh(UiMesh& mesh) override;
    UiTexture Texture() const override { return {UiTexture::Kind::GlyphAtlas, {}}; }

    // The fonts every UI text uses: the renderer's, whose glyph atlas the text is drawn from.
    static FontLibrary& Fonts();

private:
    // Brings the layout up to date with the fields; false when there are no fonts.
    bool Refresh();

    TextLayout layout;
    std::string laidOutText; // the UTF-8 text the layout holds
};

} // namespace rb
