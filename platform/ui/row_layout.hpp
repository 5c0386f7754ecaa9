#pragma once
// Children side by side, left to right (a horizontal row) or top to bottom (a vertical list),
// `spacing` canvas units apart, each centred across the row.

#include "platform/ui/layout_group.hpp"

namespace platform {

class RowLayout : public LayoutGroup {
  public:
    enum class Direction { Horizontal, Vertical };

    Direction direction = Direction::Horizontal;
    float spacing = 0;

    void Rebuild() override;
};

}  // namespace platform
