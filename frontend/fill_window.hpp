#pragma once
// Stretches a full-screen picture (a screen's ground, the dimming behind a panel) over the whole
// window. The interface is laid out on a 9:16 column; a wider window (landscape, or full screen
// on a wide display) shows the court on both sides of it, and a taller one above and below, and
// these pictures must cover that too.

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace platform {
class Widget;
}

namespace kickrally {

class FillWindow : public platform::Component {
  public:
    // The picture, and its size on the 9:16 column: it never gets smaller than that.
    platform::Widget* widget = nullptr;
    platform::Vec2 columnSize{1080, 1920};
    // Off for a screen that waits above the window and slides down into it: taller, it would
    // show under the window's top edge while it waits.
    bool tallToo = true;

    void OnEnable() override;
    void LateUpdate() override;

  private:
    void Fit();
};

}  // namespace kickrally
