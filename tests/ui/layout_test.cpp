// Rows and grids: where each child of a layout lands, and how big a fitted layout grows.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/grid_layout.hpp"
#include "platform/ui/row_layout.hpp"
#include "tests/ui/ui_fixture.hpp"

namespace ui_test {
namespace {

using platform::GridLayout;
using platform::LayoutGroup;
using platform::RowLayout;
using testing::ElementsAreArray;

// Helpers shared by the row and grid tests: they build a layout under the canvas, give it children
// of known size and read back where Rebuild put them.
class Layouts : public InterfaceTest {
  protected:
    template <class Layout>
    Layout& AddLayout(Vec2 size) {
        auto& layout = engine().CreateObject("Layout", canvas).AddComponent<Layout>();
        layout.size = size;
        return layout;
    }
    platform::SceneObject& AddChild(LayoutGroup& layout, Vec2 size) {
        platform::SceneObject& child = engine().CreateObject("Child", &layout.gameObject());
        child.AddComponent<platform::Image>().size = size;
        return child;
    }
    // Positions are relative to the layout's centre, with y growing upwards, and come in child
    // order. Inactive children are skipped, as the layout gives them no place.
    static std::vector<Vec2> Positions(const LayoutGroup& layout) {
        std::vector<Vec2> positions;
        for (const platform::SceneObject* child : layout.gameObject().children()) {
            if (child->activeSelf()) {
                positions.push_back({child->localPosition().x, child->localPosition().y});
            }
        }
        return positions;
    }
};

struct RowCase {
    const char* name;
    RowLayout::Direction direction;
    LayoutGroup::Alignment alignment;
    bool fitContent;
    // Centres of the children. From the left: the edge is -300, padding makes it -280, and half of
    // 100 gives -230; the next child starts at -170 and is 200 long, so its centre is -70.
    std::vector<Vec2> expected;
    // The layout's size after Rebuild. Fitted, the main axis becomes 100 + 10 + 200 + 10 + 100
    // plus 60 of padding, so 480; the other axis keeps its 600.
    Vec2 size;
};

// Three children of 100, 200 and 100 along the row (80 across), 10 apart, in a 600 by 600
// layout padded by 20 at the start, 40 at the end and 0 across.
const RowCase kRowCases[] = {
    {"RowFromTheLeft",
     RowLayout::Direction::Horizontal,
     LayoutGroup::Alignment::Start,
     false,
     {{-230, 0}, {-70, 0}, {90, 0}},
     {600, 600}},
    {"RowInTheMiddleOfThePaddedArea",
     RowLayout::Direction::Horizontal,
     LayoutGroup::Alignment::Center,
     false,
     {{-170, 0}, {-10, 0}, {150, 0}},
     {600, 600}},
    {"RowToTheRight",
     RowLayout::Direction::Horizontal,
     LayoutGroup::Alignment::End,
     false,
     {{-110, 0}, {50, 0}, {210, 0}},
     {600, 600}},
    {"FittedRowShrinksToItsChildren",
     RowLayout::Direction::Horizontal,
     LayoutGroup::Alignment::End,
     true,
     {{-170, 0}, {-10, 0}, {150, 0}},
     {480, 600}},
    {"ListFromTheTop",
     RowLayout::Direction::Vertical,
     LayoutGroup::Alignment::Start,
     false,
     {{0, 230}, {0, 70}, {0, -90}},
     {600, 600}},
    {"FittedListGrowsToItsChildren",
     RowLayout::Direction::Vertical,
     LayoutGroup::Alignment::Start,
     true,
     {{0, 170}, {0, 10}, {0, -150}},
     {600, 480}},
};

class RowLayouts : public Layouts, public testing::WithParamInterface<RowCase> {};

void PrintTo(const RowCase& row, std::ostream* os) {
    *os << row.name;
}

TEST_P(RowLayouts, PlaceTheirChildrenInOrder) {
    const RowCase& row = GetParam();
    auto& layout = AddLayout<RowLayout>({600, 600});
    layout.direction = row.direction;
    layout.alignment = row.alignment;
    layout.fitContent = row.fitContent;
    layout.spacing = 10;
    bool across = row.direction == RowLayout::Direction::Horizontal;
    // The order is left, right, top, bottom, so 20 is at the start and 40 at the end in both
    // directions. Unequal values reveal swapped sides.
    layout.padding =
        across ? LayoutGroup::Padding{20, 40, 0, 0} : LayoutGroup::Padding{0, 0, 20, 40};
    for (float length : {100.0f, 200.0f, 100.0f}) {
        AddChild(layout, across ? Vec2{length, 80} : Vec2{80, length});
    }
    // Large enough to be noticed if it were counted: a fitted row would grow from 480 to 990.
    AddChild(layout, {500, 500}).SetActive(false);  // left out
    layout.Rebuild();
    EXPECT_THAT(Positions(layout), ElementsAreArray(row.expected));
    EXPECT_EQ(layout.size, row.size);
}

INSTANTIATE_TEST_SUITE_P(Interface, RowLayouts, testing::ValuesIn(kRowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The height of 200 spans 100 to -100; padding of 10 above and 50 below leaves 90 to -50, whose
// middle is 20. Along the row the child starts at the left edge, so its centre is -300 + 50.
TEST_F(Layouts, ARowCentresItsChildrenInThePaddedAreaAcross) {
    auto& layout = AddLayout<RowLayout>({600, 200});
    layout.padding = {0, 0, 10, 50};
    AddChild(layout, {100, 100});
    layout.Rebuild();
    EXPECT_THAT(Positions(layout), ElementsAreArray({Vec2{-250, 20}}));
}

// The first cell's centre is -500 + 40 + 100 = -360 across and 500 - 30 - 75 = 395 up. Columns are
// 220 apart and rows 160, so the fifth child starts the second row at -360, 235.
TEST_F(Layouts, AGridFillsRowsOfAsManyCellsAsFitThenGoesDown) {
    auto& grid = AddLayout<GridLayout>({1000, 1000});
    grid.cellSize = {200, 150};
    grid.spacing = {20, 10};
    grid.padding = {40, 40, 30, 0};
    for (int i = 0; i < 5; ++i) {
        AddChild(grid, {200, 150});
    }
    grid.Rebuild();
    // (920 + 20) / 220: four columns.
    EXPECT_EQ(grid.ColumnCount(), 4);
    EXPECT_THAT(Positions(grid), ElementsAreArray({Vec2{-360, 395}, Vec2{-140, 395}, Vec2{80, 395},
                                                   Vec2{300, 395}, Vec2{-360, 235}}));
}

// Three children in two columns need two rows, so the height grows from 100 to 200 + 20 + 200 =
// 420, while the width stays 1000 although the columns take only 420 of it.
TEST_F(Layouts, AFittedGridOfFixedColumnsCentredGrowsToItsRows) {
    auto& grid = AddLayout<GridLayout>({1000, 100});
    grid.cellSize = {200, 200};
    grid.spacing = {20, 20};
    grid.columns = 2;
    grid.alignment = LayoutGroup::Alignment::Center;
    grid.fitContent = true;
    for (int i = 0; i < 3; ++i) {
        AddChild(grid, {200, 200});
    }
    grid.Rebuild();
    EXPECT_EQ(grid.size, Vec2(1000, 420));
    // The block of columns is centred, not each row: the lone third child stays in the left column
    // at -110 instead of moving to 0.
    EXPECT_THAT(Positions(grid),
                ElementsAreArray({Vec2{-110, 110}, Vec2{110, 110}, Vec2{-110, -110}}));
}

}  // namespace
}  // namespace ui_test
