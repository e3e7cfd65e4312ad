/*
 * Opens one font face through FreeType, looks up glyphs, reports metrics and kerning, and renders
 * single glyphs into an atlas the caller passes in. The private struct owns the library and face
 * handles, so each early return while loading releases what was opened so far. Metrics and kerning
 * are scaled from design units and take fractional sizes, while rendering first sets a whole pixel
 * size on the face.
 */
#include "engine/text/Font.h"

#include "engine/core/Format.h"
#include "engine/text/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace rb {

// Each font has its own FreeType library: faces are then independent and the count stays tiny.
struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int pixelSize = 0;

    // The face goes first: FT_Done_FreeType also destroys the faces its library still holds, so
    // closing the face afterwards would touch freed memory.
    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }

    // Remembers the last size set, so a run of glyphs at one size sets it once. A failed call
    // leaves the remembered size alone, and the next request for the failed size tries again.
    FT_Error SetPixelSize(int size) {
        if (size == pixelSize) return 0;
        const FT_Error status = FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
        if (status == 0) pixelSize = size;
        return status;
    }
};

std::unique_ptr<Font> Font::Load(const std::string& path, int faceIndex, std::string& error) {
    auto face = std::make_unique<Face>();
    if (FT_Error status = FT_Init_FreeType(&face->library)) {
        error = Format("{}: cannot start FreeType (error {})", path, status);
        return nullptr;
    }
    if (FT_Error status = FT_New_Face(face->library, path.c_str(), faceIndex, &face->face)) {
        // Null makes the destructor skip FT_Done_Face and close only the library.
        face->face = nullptr;
        error = Format("{}: cannot read face {} as a font (FreeType error {})", path, faceIndex, status);
        return nullptr;
    }
    // Metrics and kerning divide by units_per_EM, so a zero must be turned away here.
    if (!FT_IS_SCALABLE(face->face) || face->face->units_per_EM == 0) {
        error = Format("{}: not a scalable font", path);
        return nullptr;
    }
    FT_Select_Charmap(face->face, FT_ENCODING_UNICODE);
    return std::unique_ptr<Font>(new Font(std::move(face), path));
}

// Members are initialised in declaration order, so the name is read through this->face: the
// parameter has been moved from by then. A null family name becomes an empty string.
Font::Font(std::unique_ptr<Face> face, std::string path)
    : face(std::move(face)), path(std::move(path)),
      familyName(this->face->face->family_name ? this->face->face->family_name : "") {}

Font::~Font() = default;

std::uint32_t Font::GlyphIndex(char32_t codePoint) const { return FT_Get_Char_Index(face->face, codePoint); }

FontMetrics Font::Metrics(float pixelSize) const {
    // Design units scale linearly, so this is exact at fractional sizes too.
    const FT_Face f = face->face;
    const float scale = pixelSize / static_cast<float>(f->units_per_EM);
    // FreeType's descender is normally negative, so its sign is flipped: -200 units at 1000 per em
    // and 20 px gives 4.
    return {f->ascender * scale, -f->descender * scale, f->height * scale};
}

float Font::Kerning(std::uint32_t leftGlyph, std::uint32_t rightGlyph, float pixelSize) const {
    const FT_Face f = face->face;
    FT_Vector kerning{0, 0};
    // Unscaled kerning comes in design units, so it does not depend on the size last set for
    // rendering.
    if (!FT_HAS_KERNING(f) || FT_Get_Kerning(f, leftGlyph, rightGlyph, FT_KERNING_UNSCALED, &kerning) != 0)
        return 0;
    return static_cast<float>(kerning.x) * pixelSize / static_cast<float>(f->units_per_EM);
}

bool Font::Rasterize(std::uint32_t glyphIndex, int pixelSize, GlyphAtlas& atlas, Glyph& glyph,
                     std::string& error) {
    glyph = {};
    glyph.rasterSize = pixelSize;
    glyph.glyphIndex = glyphIndex;
    const FT_Face f = face->face;
    FT_Error status = face->SetPixelSize(pixelSize);
    if (status == 0) status = FT_Load_Glyph(f, glyphIndex, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT);
    if (status != 0) {
        error = Format("{}: cannot render glyph {} at {} px (FreeType error {})", path, glyphIndex, pixelSize,
                       status);
        return false;
    }
    // The next load overwrites this slot, so all that is needed is copied out now.
    // linearHoriAdvance is 16.16 fixed point: 655360 reads as 10 px.
    const FT_GlyphSlot slot = f->glyph;
    // The unhinted advance keeps spacing proportional when the quad is scaled to another size.
    glyph.advance = static_cast<float>(slot->linearHoriAdvance) / 65536.0f;
    glyph.bearingX = static_cast<float>(slot->bitmap_left);
    glyph.bearingY = static_cast<float>(slot->bitmap_top);

    const FT_Bitmap& bitmap = slot->bitmap;
    const int width = static_cast<int>(bitmap.width);
    const int height = static_cast<int>(bitmap.rows);
    // A space succeeds here with its advance alone and takes no atlas room.
    if (width == 0 || height == 0) return true;

    // Outline faces rendered with FT_LOAD_TARGET_LIGHT give 8-bit coverage, top row first.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.pitch <= 0) {
        error = Format("{}: glyph {} has an unsupported bitmap format", path, glyphIndex);
        return false;
    }
    GlyphAtlas::Cell cell;
    if (!atlas.Add(bitmap.buffer, width, height, bitmap.pitch, cell)) {
        error = Format("glyph atlas full at {}x{}: glyph {} of {} at {} px is not drawn", atlas.Width(),
                       atlas.Height(), glyphIndex, path, pixelSize);
        return false;
    }
    // Set only once the atlas has taken the bitmap, so after a failure HasBitmap() stays false.
    glyph.width = width;
    glyph.height = height;
    glyph.atlasX = cell.x;
    glyph.atlasY = cell.y;
    return true;
}

} // namespace rb
