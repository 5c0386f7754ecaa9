/*
 * Breaks text into lines that are views of it and, for best fit, searches for a font size by
 * breaking it afresh at each size tried. Break replaces the lines and the size together, and Fits
 * judges whatever Break left last. So a Break at the size in question comes before each Fits.
 */
#include "platform/render/text_layout.hpp"

#include <algorithm>
#include <limits>

namespace platform {
namespace {
// Halvings of the range of sizes best fit tries: finer than a tenth of a unit at any size.
constexpr int kFitSteps = 10;
}  // namespace

void TextLayout::Arrange(std::string_view text, Vec2 box, const Options& options) {
    float maxWidth = options.wrap ? box.x : std::numeric_limits<float>::infinity();
    Break(text, options.fontSize, maxWidth);
    float smallest = std::min(options.minFontSize, options.fontSize);
    if (!options.bestFit || Fits(box)) {
        return;
    }
    Break(text, smallest, maxWidth);
    // Text too big even at the smallest size keeps that size and overflows the box.
    if (!Fits(box)) {
        return;
    }
    // From here low is a size that fits and high one that did not. Between 16 and 48 the first try
    // is 32; if it fits, the next is 40. Ten halvings narrow the 32 units to about 0.03.
    float low = smallest, high = options.fontSize;
    for (int step = 0; step < kFitSteps; ++step) {
        float middle = (low + high) * 0.5f;
        Break(text, middle, maxWidth);
        (Fits(box) ? low : high) = middle;
    }
    // The last size tried may have been too large, so the lines are rebuilt at the one known to
    // fit.
    Break(text, low, maxWidth);
}

float TextLayout::BlockHeight() const {
    if (lines_.empty()) {
        return 0;
    }
    return font_.Ascent(fontSize_) - font_.Descent(fontSize_) +
           font_.LineHeight(fontSize_) * static_cast<float>(lines_.size() - 1);
}

void TextLayout::Break(std::string_view text, float size, float maxWidth) {
    fontSize_ = size;
    lines_.clear();
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos;
         start = end + 1) {
        BreakParagraph(text.substr(start, end - start), size, maxWidth);
    }
    BreakParagraph(text.substr(start), size, maxWidth);
}

// Grows a line word by word until it is too wide, then ends it before the last word and drops the
// space there. With room for five equal characters, "aa bb cc" gives "aa bb" and "cc". An empty
// paragraph still gives one empty line, which keeps blank lines in the text.
void TextLayout::BreakParagraph(std::string_view paragraph, float size, float maxWidth) {
    std::size_t lineStart = 0, lineEnd = 0;
    float lineWidth = 0;
    while (true) {
        std::size_t wordEnd = paragraph.find(' ', lineEnd + 1);
        wordEnd = wordEnd == std::string_view::npos ? paragraph.size() : wordEnd;
        std::string_view candidate = paragraph.substr(lineStart, wordEnd - lineStart);
        float width = font_.MeasureWidth(candidate, size);
        if (width > maxWidth && lineEnd > lineStart) {
            lines_.push_back({paragraph.substr(lineStart, lineEnd - lineStart), lineWidth});
            lineStart = lineEnd + 1;
            lineEnd = lineStart;
            continue;
        }
        lineEnd = wordEnd;
        lineWidth = width;
        if (wordEnd == paragraph.size()) {
            break;
        }
    }
    lines_.push_back({paragraph.substr(lineStart, lineEnd - lineStart), lineWidth});
}

bool TextLayout::Fits(Vec2 box) const {
    return BlockHeight() <= box.y && std::all_of(lines_.begin(), lines_.end(),
                                                 [&](const Line& l) { return l.width <= box.x; });
}

}  // namespace platform
