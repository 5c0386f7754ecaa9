#pragma once
// Tiles of one size in rows: left to right, then the next row down, `columns` to a row (or as
// many as fit across the group when 0). `alignment` places the block of columns across the
// group; rows start at the top. With `fitContent` the group's height holds every row.

#include "platform/ui/layout_group.hpp"

namespace platform {

class GridLayout : public LayoutGroup {
  public:
    Vec2 cellSize{100, 100};
    Vec2 spacing;
    int columns = 0;

    // The number of columns in use now.
    int ColumnCount() const;
    // The centre of the cell at `index`, in the group's canvas units.
    Vec2 CellCentre(int index) const;
    void Rebuild() override;
};

}  // namespace platform
