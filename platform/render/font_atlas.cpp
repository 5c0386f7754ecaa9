/*
 * Bakes text glyphs and icons into one bitmap and turns strings into textured quads over it. Load
 * lets PackText and then PackIcons share one packing context over the first rows, closes it, and
 * draws the solid block and disc in the rows the packer never gets. A text font failure throws,
 * while an icon font failure only empties the icon table. Measuring and layout both decode with
 * NextCodepoint, look glyphs up through GlyphFor and scale the baked metrics by font size over
 * kBakeHeight.
 */
#include "platform/render/font_atlas.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/log.hpp"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace platform {
namespace {

struct CodepointRange {
    int first, count;
};
// ASCII, Latin-1 and Latin Extended-A: the accented letters of the languages the game is
// played in.
constexpr CodepointRange kTextRanges[] = {{32, 95}, {160, 96}, {256, 128}};
// Dashes, curly quotes, the bullet, the ellipsis and the euro sign.
constexpr int kPunctuation[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C,
                                0x201D, 0x2022, 0x2026, 0x20AC};

// Where each of the game's symbols is in the icon font (Material Icons).
constexpr std::pair<Icon, int> kIconCodepoints[] = {
    {Icon::Coin, 0xE263},       {Icon::Trophy, 0xEA23},  {Icon::Star, 0xE838},
    {Icon::Lock, 0xE897},       {Icon::Cart, 0xE8CC},    {Icon::ArrowLeft, 0xE5C4},
    {Icon::ArrowRight, 0xE5C8}, {Icon::ArrowUp, 0xE5D8}, {Icon::ArrowDown, 0xE5DB},
    {Icon::Gear, 0xE8B8},       {Icon::Sound, 0xE050},   {Icon::SoundOff, 0xE04F},
    {Icon::Pause, 0xE034},      {Icon::Play, 0xE037},    {Icon::Retry, 0xE042},
    {Icon::Check, 0xE5CA}};

// The last rows are kept out of the packer for the solid block and the disc; both are wide and
// aligned enough to keep their shape down the mipmap chain.
constexpr int kSolidBlock = 16;
// The disc takes rows 952 to 1015 and columns 24 to 87, clear of the solid block in columns 0 to
// 15. Its corner (24, 952) is a multiple of 8 both ways, so three halvings keep it on whole
// texels.
constexpr int kDisc = 64, kDiscX = 24, kDiscTop = FontAtlas::kHeight - 72;
// The packer gets rows 0 to 943, which leaves eight empty rows before the disc.
constexpr int kPackedRows = kDiscTop - 8;
// Blank texels between glyphs: four shrink to two at mip level 1 and to one at level 2, which
// keeps filtering from mixing neighbours.
constexpr int kPadding = 4;

std::runtime_error FontError(const std::filesystem::path& file, const std::string& why) {
    return std::runtime_error("font file " + file.string() + ": " + why);
}

std::vector<unsigned char> ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw FontError(file, std::string("cannot be read (") + std::strerror(errno) + ")");
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Fills `info`, which keeps pointing into `data`, so `data` must outlive it. The length test comes
// first because stb_truetype is given no size and would read past the end of a shorter file.
int FontOffset(const std::filesystem::path& file, const std::vector<unsigned char>& data,
               stbtt_fontinfo& info) {
    int offset = data.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) {
        throw FontError(file, "is not a TrueType font");
    }
    return offset;
}

// The next codepoint of UTF-8 text; a malformed or cut-off sequence gives one replacement
// character per byte.
char32_t NextCodepoint(std::string_view text, std::size_t& i) {
    constexpr char32_t kReplacement = 0xFFFD;
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i++);
    if (lead < 0x80) {
        return lead;
    }
    std::size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    // A stray continuation byte has `extra` 0. `i` is already past the lead byte, so both failure
    // returns consume exactly one byte and the caller's loop moves on.
    if (extra == 0 || i + extra > text.size()) {
        return kReplacement;
    }
    // The mask keeps the lead byte's payload: 5, 4 or 3 bits for one, two or three extra bytes.
    // The euro sign, E2 82 AC, starts as 2, becomes 0x82 and then 0x20AC.
    char32_t code = lead & (0x3F >> extra);
    for (std::size_t k = 0; k < extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return kReplacement;
        }
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    i += extra;
    return code;
}

}  // namespace

FontAtlas FontAtlas::Load(const std::filesystem::path& file,
                          const std::filesystem::path& iconFile) {
    std::vector<unsigned char> data = ReadAll(file);
    FontAtlas atlas;
    atlas.pixels_.assign(static_cast<std::size_t>(kWidth) * kHeight, 0);
    stbtt_pack_context context;
    if (!stbtt_PackBegin(&context, atlas.pixels_.data(), kWidth, kPackedRows, kWidth, kPadding,
                         nullptr)) {
        throw FontError(file, "the glyph atlas cannot be set up");
    }
    // PackEnd frees the packer's own memory, so it has to run before the error leaves.
    try {
        atlas.PackText(file, data, &context);
    } catch (...) {
        stbtt_PackEnd(&context);
        throw;
    }
    if (!iconFile.empty()) {
        atlas.PackIcons(iconFile, &context);
    }
    stbtt_PackEnd(&context);
    atlas.DrawReservedBlocks();
    return atlas;
}

void FontAtlas::PackText(const std::filesystem::path& file, const std::vector<unsigned char>& data,
                         void* packContext) {
    auto* context = static_cast<stbtt_pack_context*>(packContext);
    stbtt_fontinfo info;
    FontOffset(file, data, info);
    std::vector<stbtt_pack_range> ranges;
    std::vector<std::vector<stbtt_packedchar>> packed;
    // Each range writes into its own inner vector. Growing `packed` moves the inner vectors but
    // not their elements, so the data pointers already stored in `ranges` stay valid.
    for (CodepointRange r : kTextRanges) {
        packed.emplace_back(r.count);
        ranges.push_back({kBakeHeight, r.first, nullptr, r.count, packed.back().data(), 0, 0});
    }
    constexpr int kPunctuationCount = static_cast<int>(std::size(kPunctuation));
    packed.emplace_back(kPunctuationCount);
    ranges.push_back({kBakeHeight, 0, const_cast<int*>(kPunctuation), kPunctuationCount,
                      packed.back().data(), 0, 0});
    if (!stbtt_PackFontRanges(context, data.data(), 0, ranges.data(),
                              static_cast<int>(ranges.size()))) {
        throw FontError(file, "its glyphs do not fit the atlas");
    }
    for (std::size_t r = 0; r < ranges.size(); ++r) {
        for (int k = 0; k < ranges[r].num_chars; ++k) {
            int codepoint = ranges[r].array_of_unicode_codepoints
                                ? ranges[r].array_of_unicode_codepoints[k]
                                : ranges[r].first_unicode_codepoint_in_range + k;
            glyphs_[static_cast<char32_t>(codepoint)] = FromPacked(&packed[r][k]);
        }
    }
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    // The same scale as the bake, so ascent, descent and gap are in pixels at kBakeHeight, like
    // the glyph metrics. Descent is negative for a font that reaches below its baseline.
    float scale = stbtt_ScaleForPixelHeight(&info, kBakeHeight);
    ascent_ = ascent * scale;
    descent_ = descent * scale;
    lineGap_ = lineGap * scale;
}

// Fills icons_ completely or leaves it empty: a FontError raised here clears the table and is
// logged rather than passed on, so the text stays usable.
void FontAtlas::PackIcons(const std::filesystem::path& file, void* packContext) {
    auto* context = static_cast<stbtt_pack_context*>(packContext);
    try {
        std::vector<unsigned char> data = ReadAll(file);
        stbtt_fontinfo info;
        FontOffset(file, data, info);
        std::vector<int> codepoints;
        for (auto [icon, codepoint] : kIconCodepoints) {
            // stb_truetype packs the font's missing-glyph shape for an unknown codepoint instead
            // of failing, so each one is checked before packing.
            if (!stbtt_FindGlyphIndex(&info, codepoint)) {
                throw FontError(file, "has no glyph for codepoint " + std::to_string(codepoint));
            }
            codepoints.push_back(codepoint);
        }
        std::vector<stbtt_packedchar> packed(codepoints.size());
        stbtt_pack_range range{
            kBakeHeight, 0, codepoints.data(), static_cast<int>(codepoints.size()), packed.data(),
            0,           0};
        if (!stbtt_PackFontRanges(context, data.data(), 0, &range, 1)) {
            throw FontError(file, "its icons do not fit the atlas");
        }
        for (std::size_t k = 0; k < codepoints.size(); ++k) {
            // `packed` follows the order of kIconCodepoints, so index k pairs a glyph with its
            // icon.
            icons_[kIconCodepoints[k].first] = FromPacked(&packed[k]);
        }
    } catch (const std::runtime_error& error) {
        icons_.clear();
        Log::Error(std::string(error.what()) + "; icons will not be drawn");
    }
}

FontAtlas::Glyph FontAtlas::FromPacked(const void* packedChar) {
    const auto& c = *static_cast<const stbtt_packedchar*>(packedChar);
    return {c.x0, c.y0, c.x1, c.y1, c.xoff, c.yoff, c.xadvance, c.xoff2, c.yoff2};
}

void FontAtlas::DrawReservedBlocks() {
    auto row = [&](int y) { return pixels_.data() + static_cast<std::size_t>(y) * kWidth; };
    for (int y = kHeight - kSolidBlock; y < kHeight; ++y) {
        std::memset(row(y), 255, kSolidBlock);
    }
    float radius = kDisc * 0.5f;
    for (int y = 0; y < kDisc; ++y) {
        for (int x = 0; x < kDisc; ++x) {
            float distance = std::hypot(x + 0.5f - radius, y + 0.5f - radius);
            // Coverage ramps over one texel across the edge: with radius 32, a texel centre 31.5
            // away gives 1, 32 away gives 0.5 and 32.5 away gives 0.
            float coverage = std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
            row(kDiscTop + y)[kDiscX + x] = static_cast<unsigned char>(coverage * 255 + 0.5f);
        }
    }
}

// Eight texels in from the block's sides, at (8/1024, 1016/1024), so filtering at the smaller
// levels still reads full coverage.
Vec2 FontAtlas::solidUv() const {
    float middle = kSolidBlock * 0.5f;
    return {middle / kWidth, (kHeight - middle) / kHeight};
}

Rect2 FontAtlas::discUv() const {
    // Rows run down the atlas while the interface runs up, so v falls from bottom to top.
    float u0 = static_cast<float>(kDiscX) / kWidth,
          u1 = static_cast<float>(kDiscX + kDisc) / kWidth;
    float vBottom = static_cast<float>(kDiscTop + kDisc) / kHeight;
    float vTop = static_cast<float>(kDiscTop) / kHeight;
    return {u0, vBottom, u1 - u0, vTop - vBottom};
}

float FontAtlas::LineHeight(float fontSize) const {
    return (ascent_ - descent_ + lineGap_) * fontSize / kBakeHeight;
}

const FontAtlas::Glyph& FontAtlas::GlyphFor(char32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    // '?' is in the first text range, so a loaded atlas has it and at() does not throw.
    return it != glyphs_.end() ? it->second : glyphs_.at(U'?');
}

// Sums the same advances as LayoutLine, without kerning, so the width matches where the pen ends
// up there. An empty line measures 0.
float FontAtlas::MeasureWidth(std::string_view utf8Line, float fontSize) const {
    float advance = 0;
    for (std::size_t i = 0; i < utf8Line.size();) {
        advance += GlyphFor(NextCodepoint(utf8Line, i)).xadvance;
    }
    return advance * fontSize / kBakeHeight;
}

void FontAtlas::LayoutLine(std::string_view utf8Line, Vec2 pen, float fontSize,
                           std::vector<GlyphQuad>& out) const {
    // At font size 32 the scale is 0.5: a glyph with yoff -48 and yoff2 2 on a baseline at y = 100
    // spans y 99 to 124.
    float scale = fontSize / kBakeHeight;
    float x = pen.x;
    for (std::size_t i = 0; i < utf8Line.size();) {
        const Glyph& g = GlyphFor(NextCodepoint(utf8Line, i));
        // A space has no bitmap: it yields no quad but still moves the pen.
        if (g.x1 > g.x0) {
            // The baked offsets run down from the baseline; the interface runs up.
            out.push_back({x + g.xoff * scale, pen.y - g.yoff2 * scale, x + g.xoff2 * scale,
                           pen.y - g.yoff * scale, static_cast<float>(g.x0) / kWidth,
                           static_cast<float>(g.y1) / kHeight, static_cast<float>(g.x1) / kWidth,
                           static_cast<float>(g.y0) / kHeight});
        }
        x += g.xadvance * scale;
    }
}

bool FontAtlas::IconQuad(Icon icon, Rect2 box, GlyphQuad& out) const {
    auto it = icons_.find(icon);
    if (it == icons_.end()) {
        return false;
    }
    const Glyph& g = it->second;
    float w = static_cast<float>(g.x1 - g.x0), h = static_cast<float>(g.y1 - g.y0);
    // The smaller ratio fits both sides: a 40 by 50 glyph in a 100 by 50 box gets min(2.5, 1) = 1
    // and stays 40 by 50, centred.
    float scale = std::min(box.width / w, box.height / h);
    float cx = box.xMin + box.width * 0.5f, cy = box.yMin + box.height * 0.5f;
    out = {cx - w * scale * 0.5f,
           cy - h * scale * 0.5f,
           cx + w * scale * 0.5f,
           cy + h * scale * 0.5f,
           static_cast<float>(g.x0) / kWidth,
           static_cast<float>(g.y1) / kHeight,
           static_cast<float>(g.x1) / kWidth,
           static_cast<float>(g.y0) / kHeight};
    return true;
}

}  // namespace platform
