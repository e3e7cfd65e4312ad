/*
 * Drives TextLayout from text and settings through Build or Update, then checks the characters,
 * vertices and bounds that come out. Characters has one entry per UTF-16 unit, tags included,
 * while Vertices holds four per drawn character, and vertexIndex links the two. Y points up, so
 * later lines have smaller y values. Glyphs come from the shared TestFonts() library, except in
 * the last test, which needs an atlas that is still small.
 */
#include "engine/text/TextLayout.h"

#include "TestFonts.h"
#include "engine/text/Utf16.h"

#include <gtest/gtest.h>
#include <string>

namespace rb {
namespace {

// Goes through the full sequence in one call, with settings and text both in place before Build
// reads them.
TextLayout Built(std::u16string_view text, TextSettings settings = {}) {
    TextLayout layout;
    layout.SetSettings(settings);
    layout.SetText(text);
    layout.Build(TestFonts());
    return layout;
}

TextSettings WithSize(float size) {
    TextSettings settings;
    settings.fontSize = size;
    return settings;
}

// Each drawn character is a quad of four vertices, so spaces, newlines and tags add nothing to
// this count.
int DrawnCount(const TextLayout& layout) { return static_cast<int>(layout.Vertices().size() / 4); }

TEST(TextLayout, NotBuiltUntilUpdatedAfterEachChange) {
    TextLayout layout;
    EXPECT_FALSE(layout.IsBuilt());
    layout.SetText(u"Hello");
    EXPECT_FALSE(layout.IsBuilt());
    EXPECT_TRUE(layout.Vertices().empty());
    EXPECT_EQ(layout.Width(), 0.0f);

    // Update returns true when it had work to do and false when the results were already current.
    EXPECT_TRUE(layout.Update(TestFonts()));
    EXPECT_TRUE(layout.IsBuilt());
    EXPECT_EQ(DrawnCount(layout), 5);
    EXPECT_FALSE(layout.Update(TestFonts()));

    // Setting the same text again (texts polled every frame) changes nothing.
    layout.SetText(u"Hello");
    EXPECT_TRUE(layout.IsBuilt());

    // Results describe the last build until the next update.
    const float width = layout.Width();
    layout.SetText(u"Hello, world");
    EXPECT_FALSE(layout.IsBuilt());
    EXPECT_EQ(layout.Width(), width);
    EXPECT_EQ(layout.Characters().size(), 5u);
    EXPECT_TRUE(layout.Update(TestFonts()));
    EXPECT_GT(layout.Width(), width);
}

TEST(TextLayout, ColourChangeRecoloursWithoutMovingGlyphs) {
    TextLayout layout = Built(u"Tint");
    // A copy, because the next Update rewrites the layout's own vertices.
    const std::vector<TextVertex> before = layout.Vertices();
    const Color magenta(1, 0, 1, 0.5f);
    layout.SetColor(magenta);
    EXPECT_FALSE(layout.IsBuilt());
    EXPECT_TRUE(layout.Update(TestFonts()));
    ASSERT_EQ(layout.Vertices().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(layout.Vertices()[i].color, magenta);
        EXPECT_EQ(layout.Vertices()[i].position, before[i].position);
    }
}

TEST(TextLayout, CharactersAreIndexedByUtf16Unit) {
    // The emoji takes two units, so the indices are: a at 0, the pair at 1 and 2, the ideograph at
    // 3 and the Cyrillic letter at 4.
    const std::u16string text = Utf16::FromUtf8("a😀中Ж");
    const TextLayout layout = Built(text);
    ASSERT_EQ(layout.Characters().size(), 5u);
    EXPECT_EQ(layout.CharacterCount(), 5);
    const auto& chars = layout.Characters();

    // The low surrogate repeats its pair.
    EXPECT_EQ(chars[1].codePoint, U'😀');
    EXPECT_EQ(chars[1].sourceIndex, 1);
    EXPECT_EQ(chars[2].sourceIndex, 1);
    EXPECT_EQ(chars[2].vertexIndex, chars[1].vertexIndex);
    EXPECT_EQ(chars[2].origin, chars[1].origin);
    EXPECT_EQ(chars[3].codePoint, U'中');
    EXPECT_EQ(chars[3].sourceIndex, 3);
    EXPECT_EQ(chars[4].codePoint, U'Ж');

    // Four drawn characters (the emoji, in no installed font, as the missing-glyph box).
    EXPECT_EQ(DrawnCount(layout), 4);
    // Index 2 is left out because the low surrogate owns no quad. The remaining entries own
    // vertices 0, 4, 8 and 12.
    const int order[] = {0, 1, 3, 4};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(order[k]);
        const CharacterInfo& c = chars[order[k]];
        EXPECT_TRUE(c.isVisible);
        EXPECT_EQ(c.vertexIndex, 4 * k);
        EXPECT_EQ(c.lineIndex, 0);
        if (k > 0) {
            EXPECT_NEAR(c.origin.x, chars[order[k - 1]].origin.x + chars[order[k - 1]].advance, 1e-3f);
        }
    }
}

TEST(TextLayout, QuadsMatchCharactersAndSampleTheAtlas) {
    TextSettings settings;
    settings.color = Color(0.2f, 0.4f, 0.6f, 1);
    const TextLayout layout = Built(u"Ag中", settings);
    const GlyphAtlas& atlas = TestFonts().Atlas();
    for (const CharacterInfo& c : layout.Characters()) {
        // Must hold before vertexIndex is used, since the quad is read straight from the vertex
        // array.
        ASSERT_TRUE(c.isVisible);
        EXPECT_LT(c.bottomLeft.x, c.topRight.x);
        EXPECT_LT(c.bottomLeft.y, c.topRight.y);
        const TextVertex* quad = &layout.Vertices()[c.vertexIndex];
        // Corners run bottom left, top left, top right, bottom right; the uv checks below rely on
        // this order.
        EXPECT_EQ(quad[0].position, c.bottomLeft);
        EXPECT_EQ(quad[1].position, Vec2(c.bottomLeft.x, c.topRight.y));
        EXPECT_EQ(quad[2].position, c.topRight);
        EXPECT_EQ(quad[3].position, Vec2(c.topRight.x, c.bottomLeft.y));
        // The top edge samples the atlas at a smaller v than the bottom edge.
        EXPECT_LT(quad[1].uv.y, quad[0].uv.y);
        EXPECT_LT(quad[0].uv.x, quad[3].uv.x);
        // The quad covers inked texels of the atlas.
        const int x = static_cast<int>((quad[0].uv.x + quad[2].uv.x) * 0.5f * atlas.Width());
        int inked = 0;
        for (int y = static_cast<int>(quad[1].uv.y * atlas.Height()); y < quad[0].uv.y * atlas.Height();
             ++y) {
            inked += atlas.Pixels()[y * atlas.Width() + x] > 0;
        }
        EXPECT_GT(inked, 0);
        EXPECT_EQ(quad[0].color, settings.color);
    }
    // 'g' reaches below the baseline, 'A' does not.
    EXPECT_LT(layout.Characters()[1].bottomLeft.y, layout.Characters()[1].origin.y);
    // The letter stands on the baseline; the tolerance allows for soft or rounded bitmap edges.
    EXPECT_NEAR(layout.Characters()[0].bottomLeft.y, layout.Characters()[0].origin.y, 1.0f);
}

TEST(TextLayout, WidthGrowsWithTextAndWithSize) {
    float previous = 0;
    // Each text extends the one before and mixes in other scripts, so a character that failed to
    // advance would stop the growth.
    for (const char16_t* text : {u"a", u"ab", u"abc", u"abc中", u"abc中Жω"}) {
        const float width = Built(text).Width();
        EXPECT_GT(width, previous) << Utf16::ToUtf8(text);
        previous = width;
    }
    const TextLayout plain = Built(u"ab");
    // One enlarged letter is enough to raise the whole line, since the line has to hold its
    // tallest character.
    const TextLayout bigger = Built(u"<size=72>a</size>b");
    EXPECT_GT(bigger.Width(), plain.Width());
    EXPECT_GT(bigger.Height(), plain.Height());
    // Font units scale linearly with the font size.
    EXPECT_NEAR(Built(u"ab", WithSize(72)).Width(), 2 * plain.Width(), 0.01f * plain.Width());
    EXPECT_NEAR(Built(u"ab", WithSize(72)).Height(), 2 * plain.Height(), 1e-3f);
}

TEST(TextLayout, KerningPullsPairsTogether) {
    // Laid out separately, the letters cannot be kerned, which gives the width to compare with.
    const float apart = Built(u"A").Width() + Built(u"V").Width();
    const TextLayout pair = Built(u"AV");
    EXPECT_LT(pair.Width(), apart - 1.0f);
    // Kerning is part of the first letter's advance, so origin plus advance still leads to the
    // next origin.
    EXPECT_NEAR(pair.Characters()[1].origin.x, pair.Characters()[0].origin.x + pair.Characters()[0].advance,
                1e-4f);
    // Glyphs of different sizes are not kerned.
    EXPECT_NEAR(Built(u"<size=36.5>A</size>V").Width(), Built(u"<size=36.5>A").Width() + Built(u"V").Width(),
                1e-3f);
}

TEST(TextLayout, SizeTagsAreNeitherDrawnNorCounted) {
    // The opening tag fills units 0 to 8, x is 9, the closing tag fills 10 to 16 and y is 17.
    const std::u16string text = u"<size=30>x</size>y";
    const TextLayout layout = Built(text);
    EXPECT_EQ(DrawnCount(layout), 2);
    EXPECT_EQ(layout.CharacterCount(), 2);
    ASSERT_EQ(layout.Characters().size(), text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const CharacterInfo& c = layout.Characters()[i];
        const bool isContent = i == 9 || i == 17;
        EXPECT_EQ(c.isTag, !isContent) << i;
        EXPECT_EQ(c.isVisible, isContent) << i;
        EXPECT_EQ(c.codePoint, static_cast<char32_t>(text[i])) << i;
    }
    EXPECT_EQ(layout.Characters()[9].size, 30.0f);
    EXPECT_EQ(layout.Characters()[17].size, 36.0f);
    // A closing tag sits where the next character starts, or where the last line ends.
    EXPECT_EQ(layout.Characters()[10].origin, layout.Characters()[17].origin);
    // Here the letter is unit 9 and the newline 10, so the closing tag lies on the empty second
    // line, at its left edge.
    const TextLayout trailing = Built(u"<size=20>a\n</size>");
    const CharacterInfo& close = trailing.Characters().back();
    EXPECT_TRUE(close.isTag);
    EXPECT_EQ(close.lineIndex, 1);
    EXPECT_EQ(close.origin.x, 0.0f);
    EXPECT_LT(close.origin.y, trailing.Characters()[9].origin.y);
}

TEST(TextLayout, SizeTagsNest) {
    const std::u16string text = u"<size=20>a<size=40>b</size>c</size>d";
    const TextLayout layout = Built(text, WithSize(10));
    std::vector<float> sizes;
    for (const CharacterInfo& c : layout.Characters()) {
        if (!c.isTag) sizes.push_back(c.size);
    }
    // Each closing tag returns to the enclosing size: 20, then 40, back to 20, and finally the
    // base size of 10.
    EXPECT_EQ(sizes, (std::vector<float>{20, 40, 20, 10}));
}

TEST(TextLayout, MalformedTagsArePlainText) {
    // In turn: not a number, no value, no closing bracket, a close without an open, a negative
    // size, an oversized one and an unknown tag. Each must count in full as ordinary characters.
    const char16_t* texts[] = {u"<size=abc>x", u"<size=>x",      u"<size=30", u"</size>x",
                               u"<size=-5>x",  u"<size=99999>x", u"<b>x</b>"};
    for (const char16_t* text : texts) {
        SCOPED_TRACE(Utf16::ToUtf8(text));
        const TextLayout layout = Built(text);
        EXPECT_EQ(layout.CharacterCount(), static_cast<int>(std::u16string_view(text).size()));
        for (const CharacterInfo& c : layout.Characters())
            EXPECT_FALSE(c.isTag);
    }
    TextSettings plain;
    plain.richText = false;
    // With rich text off even a valid tag is text: 9 units, 1 letter and 7 units make 17.
    EXPECT_EQ(Built(u"<size=30>x</size>", plain).CharacterCount(), 17);
}

TEST(TextLayout, WrapBreaksAtSpacesIntoMoreLines) {
    const std::u16string text = u"the quick brown fox jumps over the lazy dog";
    const TextLayout single = Built(text);
    EXPECT_EQ(single.LineCount(), 1);

    TextSettings settings;
    // A third of the single-line width needs at least three lines, and more when words leave gaps
    // at line ends.
    settings.wrapWidth = single.Width() / 3;
    const TextLayout wrapped = Built(text, settings);
    EXPECT_GE(wrapped.LineCount(), 3);
    EXPECT_GT(wrapped.Height(), 2 * single.Height());
    EXPECT_LE(wrapped.Width(), settings.wrapWidth);
    // No word is split, and lines only go down.
    const auto& chars = wrapped.Characters();
    for (std::size_t i = 1; i < text.size(); ++i) {
        // Two neighbours that are both not spaces belong to the same word, so a line change
        // between them would be a split.
        if (text[i] != u' ' && text[i - 1] != u' ') {
            EXPECT_EQ(chars[i].lineIndex, chars[i - 1].lineIndex) << i;
        }
        EXPECT_GE(chars[i].lineIndex, chars[i - 1].lineIndex);
        if (chars[i].lineIndex > chars[i - 1].lineIndex) {
            EXPECT_LT(chars[i].origin.y, chars[i - 1].origin.y);
            EXPECT_EQ(chars[i].origin.x, 0.0f) << "a wrapped line starts at the left edge";
        }
    }
}

TEST(TextLayout, WordLongerThanTheWrapWidthBreaksBetweenCharacters) {
    TextSettings settings;
    // An ideograph at size 36 takes most of this width and the text has no spaces, so breaks have
    // to fall between characters.
    settings.wrapWidth = 50;
    const TextLayout layout = Built(u"abcdefghij中文字", settings);
    EXPECT_GT(layout.LineCount(), 3);
    EXPECT_LE(layout.Width(), 50.0f);
}

TEST(TextLayout, NewlinesBreakLines) {
    const TextLayout one = Built(u"ab");
    // The newline keeps its own entry at index 2, so c is at index 3.
    const TextLayout two = Built(u"ab\ncd");
    EXPECT_EQ(two.LineCount(), 2);
    EXPECT_NEAR(two.Height(), 2 * one.Height(), 1e-3f);
    EXPECT_EQ(two.Characters()[3].lineIndex, 1);
    EXPECT_EQ(two.Characters()[3].origin.x, 0.0f);
    EXPECT_NEAR(two.Characters()[0].origin.y - two.Characters()[3].origin.y, one.Height(), 1e-3f);
    EXPECT_FALSE(two.Characters()[2].isVisible);

    // A trailing newline opens an empty line that counts, whereas empty text has no lines and no
    // height.
    EXPECT_EQ(Built(u"ab\n").LineCount(), 2);
    EXPECT_EQ(Built(u"").LineCount(), 0);
    EXPECT_EQ(Built(u"").Height(), 0.0f);

    TextSettings spaced;
    spaced.lineSpacing = 1.5f;
    // Spacing scales the step from one line to the next, not the first line: 1 + 1.5 gives 2.5
    // heights, and a single line stays at 1.
    EXPECT_NEAR(Built(u"ab\ncd", spaced).Height(), 2.5f * one.Height(), 1e-3f);
    EXPECT_NEAR(Built(u"ab", spaced).Height(), one.Height(), 1e-3f);
}

TEST(TextLayout, AlignmentPlacesTheBlockAroundTheOrigin) {
    // The shares say what part of the block lies left of and above the origin. TopLeft is 0 and 0,
    // so the block extends right and down from it.
    struct Case {
        TextAlignment alignment;
        float shareLeftOfOrigin;
        float shareAboveOrigin;
    };
    const Case cases[] = {
        {TextAlignment::TopLeft, 0, 0},
        {TextAlignment::TopCenter, 0.5f, 0},
        {TextAlignment::TopRight, 1, 0},
        {TextAlignment::MiddleLeft, 0, 0.5f},
        {TextAlignment::MiddleCenter, 0.5f, 0.5f},
        {TextAlignment::MiddleRight, 1, 0.5f},
        {TextAlignment::BottomLeft, 0, 1},
        {TextAlignment::BottomCenter, 0.5f, 1},
        {TextAlignment::BottomRight, 1, 1},
    };
    const TextLayout reference = Built(u"Align me");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        TextSettings settings;
        settings.alignment = c.alignment;
        const TextLayout layout = Built(u"Align me", settings);
        const Rect bounds = layout.Bounds();
        EXPECT_NEAR(bounds.width, reference.Width(), 1e-3f);
        // With a share of 0.5 and a width of 100, the left edge must be at -50.
        EXPECT_NEAR(-bounds.x, c.shareLeftOfOrigin * bounds.width, 1e-3f);
        EXPECT_NEAR(bounds.Max().y, c.shareAboveOrigin * bounds.height, 1e-3f);
        // Glyphs move with the block.
        const Vec2 shift = bounds.Min() - reference.Bounds().Min();
        EXPECT_NEAR(layout.Vertices()[0].position.x, reference.Vertices()[0].position.x + shift.x, 1e-3f);
        EXPECT_NEAR(layout.Vertices()[0].position.y, reference.Vertices()[0].position.y + shift.y, 1e-3f);
    }
}

TEST(TextLayout, EachLineIsAlignedOnItsOwn) {
    TextSettings settings;
    settings.alignment = TextAlignment::TopCenter;
    const TextLayout layout = Built(u"ab\nabcdef", settings);
    const auto& chars = layout.Characters();
    // Index 3 starts the longer second line. With widths of 40 and 120 the lines would start at
    // -20 and -60, so the shorter one begins further right.
    EXPECT_GT(chars[0].origin.x, chars[3].origin.x);
    EXPECT_NEAR(layout.Bounds().Center().x, 0.0f, 1e-3f);
}

TEST(TextLayout, VisibleLimitHidesTheRestButKeepsTheLayout) {
    const TextLayout full = Built(u"abcde");
    TextLayout layout = Built(u"abcde");
    layout.SetMaxVisibleCharacters(2);
    // A new limit makes the layout out of date, although only visibility and vertices change.
    EXPECT_TRUE(layout.Update(TestFonts()));
    EXPECT_EQ(DrawnCount(layout), 2);
    EXPECT_EQ(layout.Width(), full.Width());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(layout.Characters()[i].isVisible, i < 2) << i;
        EXPECT_EQ(layout.Characters()[i].origin, full.Characters()[i].origin) << i;
    }

    // The limit counts UTF-16 units of content, while drawn counts quads, so the two differ for
    // surrogate pairs and spaces.
    struct Case {
        const char16_t* text;
        int limit;
        int drawn;
    };
    const Case cases[] = {
        {u"abcde", 0, 0},
        {u"abcde", -4, 0},
        {u"abcde", 99, 5},
        {u"<size=30>ab</size>c", 1, 1}, // tags do not use up the limit
        {u"<size=30>ab</size>c", 3, 3},
        {u"a\xD83D\xDE00", 2, 1}, // a pair is drawn only once both units are allowed
        {u"a\xD83D\xDE00", 3, 2},
        {u"a b", 3, 2}, // the space counts but draws nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16::ToUtf8(c.text) + " limit " + std::to_string(c.limit));
        TextSettings settings;
        settings.maxVisibleCharacters = c.limit;
        const TextLayout limited = Built(c.text, settings);
        EXPECT_EQ(DrawnCount(limited), c.drawn);
        // The limit is clamped when it is set, so -4 reads back as no less than 0.
        EXPECT_GE(limited.Settings().maxVisibleCharacters, 0);
    }
}

TEST(TextLayout, UnpairedSurrogateTakesNoSpaceAndIsNotDrawn) {
    // A typewriter shows every unit-boundary prefix, halves of pairs included.
    const std::u16string text = Utf16::FromUtf8("a😀b中");
    float previous = 0;
    // Runs from empty to the full five units. At n = 2 the text ends between the two halves of the
    // emoji.
    for (std::size_t n = 0; n <= text.size(); ++n) {
        SCOPED_TRACE(n);
        const TextLayout layout = Built(text.substr(0, n));
        EXPECT_EQ(layout.CharacterCount(), static_cast<int>(n));
        // Equality is allowed because the lone half at n = 2 adds no width.
        EXPECT_GE(layout.Width(), previous);
        previous = layout.Width();
    }
    const TextLayout cut = Built(u"a\xD83D");
    EXPECT_EQ(cut.Width(), Built(u"a").Width());
    EXPECT_FALSE(cut.Characters()[1].isVisible);
    EXPECT_EQ(cut.Characters()[1].advance, 0.0f);
    // A low half at the start and a high half at the end are both unpaired, which leaves x as the
    // one quad.
    EXPECT_EQ(DrawnCount(Built(u"\xDE00x\xD83D")), 1);
}

TEST(TextLayout, BadSizesLayOutAsNothing) {
    // Infinity passes a check for positive sizes and NaN fails every comparison, so both need
    // handling beyond the sign.
    for (float size :
         {0.0f, -10.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(size);
        const TextLayout layout = Built(u"abc", WithSize(size));
        EXPECT_EQ(DrawnCount(layout), 0);
        EXPECT_EQ(layout.Width(), 0.0f);
        // The entries remain even though nothing is drawn, so indexing by text position still
        // works.
        EXPECT_EQ(layout.CharacterCount(), 3);
    }
}

TEST(TextLayout, VerticesFollowTheAtlasWhenItGrows) {
    // A library of its own with a 16 pixel atlas, because the shared one may have grown already
    // and would not grow on cue.
    FontLibrary fonts(16, 2048);
    std::string error;
    ASSERT_TRUE(fonts.AddDefaultFonts("", error)) << error;
    TextLayout first;
    first.SetText(u"Hi");
    first.Update(fonts);
    const std::uint64_t sizeVersion = fonts.Atlas().SizeVersion();

    TextLayout second;
    second.SetText(u"中文字体渲染测试，日本語のテキスト、한국어 텍스트");
    second.Update(fonts);
    // Without growth here the checks below would prove nothing, so the test stops.
    ASSERT_NE(fonts.Atlas().SizeVersion(), sizeVersion);

    // Text and settings are unchanged, so the layout still counts as built, yet Update must
    // refresh it because uv values are fractions of the atlas size. A glyph at x = 8 has u = 0.5
    // in a 16 pixel atlas but 0.125 in a 64 pixel one.
    EXPECT_TRUE(first.IsBuilt());
    EXPECT_TRUE(first.Update(fonts));
    // 36 is the default size that the first layout used, so this is the glyph behind its first
    // quad.
    const Glyph& h = fonts.GetGlyph(U'H', 36);
    EXPECT_FLOAT_EQ(first.Vertices()[0].uv.x, static_cast<float>(h.atlasX) / fonts.Atlas().Width());
    EXPECT_FALSE(first.Update(fonts));
}

} // namespace
} // namespace rb
