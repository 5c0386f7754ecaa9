// The score board's flags: the stripes follow the flag the board names, and a flag the scene
// does not list still shows a picture of its own.

#include "match/flag_picture.hpp"

#include <gtest/gtest.h>

#include "platform/widgets.hpp"
#include "tests/support/headless_engine_test.hpp"

namespace kickrally {
namespace {

using platform::Image;

const FlagPicture::Design kStriped{{{{1, 0, 0, 1}, {1, 1, 1, 1}, {0, 0, 1, 1}}}, true};

class FlagPictureTest : public test_support::HeadlessEngineTest {
  protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        platform::SceneObject& object = engine().CreateObject("Flag");
        flag = &object.AddComponentWith<Image>([](Image& i) { i.size = {90, 60}; });
        // A reference to the pointer, so the loop fills the fixture's array. The stripes are
        // children of the flag, which makes their local positions relative to its centre.
        for (Image*& stripe : stripes) {
            stripe = &engine().CreateObject("Stripe", &object).AddComponent<Image>();
        }
        // Comes after the stripes exist, since their pointers are copied into the component here.
        object.AddComponentWith<FlagPicture>([&](FlagPicture& f) {
            f.flag = flag;
            f.stripes = stripes;
            f.designs = {{"flags/listed", kStriped}};
        });
    }

    // The sprite is only a name until a frame runs; the picture notices the change and repaints in
    // that frame.
    void Show(const std::string& sprite) {
        flag->sprite = sprite;
        engine().Frame();
    }

    Image* flag = nullptr;
    std::array<Image*, 3> stripes{};
};

// The flag is 90 by 60, so each stripe must be narrower than 30 and lower than 60 to leave a
// border.
TEST_F(FlagPictureTest, ListedFlagIsDrawnInItsStripesSideBySideInsideTheBorder) {
    Show("flags/listed");
    for (std::size_t i = 0; i < stripes.size(); ++i) {
        EXPECT_EQ(stripes[i]->color, kStriped.stripes[i]);
        EXPECT_LT(stripes[i]->size.x, flag->size.x / 3);
        EXPECT_LT(stripes[i]->size.y, flag->size.y);
    }
    EXPECT_LT(stripes[0]->gameObject().localPosition().x, 0) << "the first stripe on the left";
    EXPECT_GT(stripes[2]->gameObject().localPosition().x, 0);
}

TEST_F(FlagPictureTest, FlagTheSceneDoesNotListGetsADistinctPictureOfItsOwn) {
    // Showing the listed flag first leaves its colours in the stripes, so the checks below fail if
    // the change of sprite does not repaint them.
    Show("flags/listed");
    Show("flags/somewhere_new");
    // Asked for after the frame has painted, so the name must give the same design each time.
    const FlagPicture::Design made =
        flag->gameObject().GetComponent<FlagPicture>()->DesignOf("flags/somewhere_new");
    for (std::size_t i = 0; i < stripes.size(); ++i) {
        EXPECT_EQ(stripes[i]->color, made.stripes[i]) << "repainted when the sprite changed";
    }
    EXPECT_NE(made.stripes[0], made.stripes[1]) << "its stripes stand apart";
    EXPECT_NE(made.stripes[0], kStriped.stripes[0]);
}

}  // namespace
}  // namespace kickrally
