#include "platform/render/font_atlas.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace platform {
namespace {

constexpr int kAsciiFirst = 32, kAsciiCount = 95;
constexpr int kLatinFirst = 160, kLatinCount = 96;
// The solid block sits in the last rows, wide enough to stay solid down the mipmap chain.
constexpr int kSolidBlock = 16;
constexpr int kPackedRows = FontAtlas::kSize - kSolidBlock;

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
    if (extra == 0 || i + extra > text.size()) {
        return kReplacement;
    }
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

FontAtlas FontAtlas::Load(const std::filesystem::path& file) {
    std::vector<unsigned char> data = ReadAll(file);
    stbtt_fontinfo info;
    if (data.size() < 12 || stbtt_GetFontOffsetForIndex(data.data(), 0) < 0 ||
        !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        throw FontError(file, "is not a TrueType font");
    }
    FontAtlas atlas;
    atlas.pixels_.assign(static_cast<std::size_t>(kSize) * kSize, 0);
    std::vector<stbtt_packedchar> packed(kAsciiCount + kLatinCount);
    stbtt_pack_range ranges[2] = {};
    ranges[0] = {kBakeHeight, kAsciiFirst, nullptr, kAsciiCount, packed.data(), 0, 0};
    ranges[1] = {kBakeHeight, kLatinFirst, nullptr, kLatinCount, packed.data() + kAsciiCount, 0, 0};
    stbtt_pack_context context;
    if (!stbtt_PackBegin(&context, atlas.pixels_.data(), kSize, kPackedRows, kSize, 4, nullptr)) {
        throw FontError(file, "the glyph atlas cannot be set up");
    }
    bool packedAll = stbtt_PackFontRanges(&context, data.data(), 0, ranges, 2) != 0;
    stbtt_PackEnd(&context);
    if (!packedAll) {
        throw FontError(file, "its glyphs do not fit the atlas");
    }
    for (const stbtt_packedchar& c : packed) {
        atlas.glyphs_.push_back(
            {c.x0, c.y0, c.x1, c.y1, c.xoff, c.yoff, c.xadvance, c.xoff2, c.yoff2});
    }
    for (int row = kSize - kSolidBlock; row < kSize; ++row) {
        std::memset(atlas.pixels_.data() + static_cast<std::size_t>(row) * kSize, 255, kSolidBlock);
    }
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    float scale = stbtt_ScaleForPixelHeight(&info, kBakeHeight);
    atlas.ascent_ = ascent * scale;
    atlas.descent_ = descent * scale;
    atlas.lineGap_ = lineGap * scale;
    return atlas;
}

Vec2 FontAtlas::solidUv() const {
    float middle = kSolidBlock * 0.5f;
    return {middle / kSize, (kSize - middle) / kSize};
}

float FontAtlas::LineHeight(float fontSize) const {
    return (ascent_ - descent_ + lineGap_) * fontSize / kBakeHeight;
}

const FontAtlas::Glyph& FontAtlas::GlyphFor(char32_t codepoint) const {
    if (codepoint >= kAsciiFirst && codepoint < kAsciiFirst + kAsciiCount) {
        return glyphs_[codepoint - kAsciiFirst];
    }
    if (codepoint >= kLatinFirst && codepoint < kLatinFirst + kLatinCount) {
        return glyphs_[kAsciiCount + codepoint - kLatinFirst];
    }
    return glyphs_['?' - kAsciiFirst];
}

float FontAtlas::MeasureWidth(std::string_view utf8Line, float fontSize) const {
    float advance = 0;
    for (std::size_t i = 0; i < utf8Line.size();) {
        advance += GlyphFor(NextCodepoint(utf8Line, i)).xadvance;
    }
    return advance * fontSize / kBakeHeight;
}

void FontAtlas::LayoutLine(std::string_view utf8Line, Vec2 pen, float fontSize,
                           std::vector<GlyphQuad>& out) const {
    float scale = fontSize / kBakeHeight;
    float x = pen.x;
    for (std::size_t i = 0; i < utf8Line.size();) {
        const Glyph& g = GlyphFor(NextCodepoint(utf8Line, i));
        if (g.x1 > g.x0) {
            // The baked offsets run down from the baseline; the interface runs up.
            out.push_back({x + g.xoff * scale, pen.y - g.yoff2 * scale, x + g.xoff2 * scale,
                           pen.y - g.yoff * scale, static_cast<float>(g.x0) / kSize,
                           static_cast<float>(g.y1) / kSize, static_cast<float>(g.x1) / kSize,
                           static_cast<float>(g.y0) / kSize});
        }
        x += g.xadvance * scale;
    }
}

}  // namespace platform
