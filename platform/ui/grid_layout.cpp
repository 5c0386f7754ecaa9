/*
 * Places equal cells by index: ColumnCount settles the columns, CellCentre turns an index into a
 * position, and Rebuild applies it to each laid-out child.
 */
#include "platform/ui/grid_layout.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene_object.hpp"

namespace platform {

int GridLayout::ColumnCount() const {
    if (columns > 0) {
        return columns;
    }
    float available = size.x - padding.left - padding.right;
    float pitch = cellSize.x + spacing.x;
    // A row of n cells has n - 1 gaps, so one spacing is added before dividing: 500 available with
    // cells of 100 and spacing 10 gives 510 / 110, so 4 columns.
    int fit = pitch > 0 ? static_cast<int>(std::floor((available + spacing.x) / pitch)) : 1;
    return std::max(1, fit);
}

Vec2 GridLayout::CellCentre(int index) const {
    int count = ColumnCount();
    int column = index % count, row = index / count;
    float blockWidth = count * cellSize.x + (count - 1) * spacing.x;
    float left = padding.left + Lead(size.x - padding.left - padding.right, blockWidth);
    float x = left + column * (cellSize.x + spacing.x) + cellSize.x * 0.5f;
    float y = padding.top + row * (cellSize.y + spacing.y) + cellSize.y * 0.5f;
    // Converts from the top-left corner with y down to the group's centre with y up.
    return {x - size.x * 0.5f, size.y * 0.5f - y};
}

void GridLayout::Rebuild() {
    const std::vector<SceneObject*>& children = LaidOutChildren();
    // The height is set first because CellCentre measures rows from the top edge. Rows round up: 9
    // children in 4 columns give (9 + 3) / 4 = 3.
    if (fitContent) {
        int count = static_cast<int>(children.size());
        int rows = (count + ColumnCount() - 1) / ColumnCount();
        float height = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
        size.y = padding.top + height + padding.bottom;
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        Vec2 centre = CellCentre(static_cast<int>(i));
        Vec3 p = children[i]->localPosition();
        children[i]->SetLocalPosition({centre.x, centre.y, p.z});
    }
}

}  // namespace platform
