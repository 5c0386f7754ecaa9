// The window as it first opens: portrait 9:16, as large as asked for where it fits, and shrunk
// to fit with its title bar into the usable area of a smaller screen.

#include <gtest/gtest.h>

#include <string>

#include "platform/window/window.hpp"

namespace platform {
void PrintTo(const WindowSize& size, std::ostream* os) {
    *os << size.width << " x " << size.height;
}
}  // namespace platform

namespace {

using platform::Window;
using platform::WindowSize;

struct FitCase {
    const char* name;
    WindowSize usable, frame;
    WindowSize expected;
};
void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

const FitCase kFitCases[] = {
    {"TallScreenKeepsTheRequestedSize", {1920, 1160}, {0, 30}, {540, 960}},
    {"LaptopScreenShrinksToFitUnderItsTitleBar", {1366, 728}, {2, 32}, {391, 696}},
    {"FrameThatExactlyFitsKeepsTheSize", {540, 990}, {0, 30}, {540, 960}},
    {"NarrowScreenShrinksByItsWidth", {300, 2000}, {10, 30}, {290, 515}},
};

class WindowFit : public testing::TestWithParam<FitCase> {};

TEST_P(WindowFit, IsPortraitNineBySixteenWithinTheUsableArea) {
    const FitCase& c = GetParam();
    WindowSize size = Window::FitPortrait({540, 960}, c.usable, c.frame);
    EXPECT_EQ(size, c.expected);
    EXPECT_LE(size.width + c.frame.width, c.usable.width);
    EXPECT_LE(size.height + c.frame.height, c.usable.height);
    EXPECT_NEAR(static_cast<double>(size.width) / size.height, 9.0 / 16, 0.005);
}

INSTANTIATE_TEST_SUITE_P(Window, WindowFit, testing::ValuesIn(kFitCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
