// The real match scene, drawn in a window while the scripted user plays: at a serve, in the
// middle of a rally and after a point, the picture shows the court, the ball, both characters
// and the score. Skips without a display (run under xvfb-run).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "autoplay/scripted_user.hpp"
#include "match/global_manager.hpp"
#include "platform/camera.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/render/canvas_layout.hpp"
#include "platform/render/frame_capture.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene_manager.hpp"
#include "progression/single_match.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "tests/match_render/match_window.hpp"

namespace kickrally {
namespace {

using platform::FrameCapture;

constexpr int kWidth = MatchWindow::kWidth, kHeight = MatchWindow::kHeight;
// 3600 frames, the most that PlayUntil draws while it waits, so a moment that never comes ends in
// a failed check and not in an endless loop.
constexpr int kFrameLimit = 60 * 60;

// The beach court's sand and surface, under any light.
bool Sandy(FrameCapture::Pixel p) {
    // The leads over blue tell sand from grey of the same brightness: (200, 170, 120) passes,
    // (180, 180, 180) does not.
    return p.r > 140 && p.g > 110 && p.r > p.b + 50 && p.g > p.b + 25;
}
bool Yellow(FrameCapture::Pixel p) {
    // The lead over blue is the stricter test on red once blue passes 80: with blue at 100, red
    // must exceed 190.
    return p.r > 170 && p.g > 150 && p.b < 110 && p.r > p.b + 90;
}
bool Bright(FrameCapture::Pixel p) {
    return p.r > 200 && p.g > 200 && p.b > 200;
}

class MatchScreenshot : public ::testing::Test {
  protected:
    // A skip here keeps the test body from running, so the pointers that stay null are not used.
    void SetUp() override {
        std::string whyNot;
        if (!match_.OpenMatch(5, Scenes::Normal, whyNot)) {
            GTEST_SKIP() << whyNot;
        }
        engine_ = &match_.engine();
        assets_ = &match_.assets();
        engine_->CreateObject("ScriptedUser").AddComponent<ScriptedUser>();
    }

    // Plays until `until` holds, then a few frames more, and reads the picture back.
    FrameCapture PlayUntil(const std::function<bool()>& until, int framesAfter) {
        // The condition is asked before each frame, so one that already holds draws nothing here.
        // It is asked again after the loop and should therefore change nothing itself.
        for (int i = 0; i < kFrameLimit && !until(); ++i) {
            engine_->Frame();
        }
        // A failure here does not stop the test; a picture is still returned.
        EXPECT_TRUE(until()) << "the moment never came";
        for (int i = 0; i < framesAfter; ++i) {
            engine_->Frame();
        }
        // Drawn even when framesAfter is 0, and read back at once, so the picture belongs to the
        // state the engine is in on return.
        engine_->Frame();
        return FrameCapture::ReadBackBuffer(kWidth, kHeight);
    }

    // Uses the object's position now, so it matches a picture only if no frame has run since that
    // picture was read.
    platform::Vec3 Screen(const char* object, platform::Vec3 offset = {}) {
        return platform::Camera::main()->WorldToScreenPoint(engine_->Find(object)->position() +
                                                            offset);
    }

    // Looks at a square of 2 * radius + 1 pixels a side, leaving out what falls outside the
    // window: radius 8 gives at most 17 * 17 = 289 pixels.
    static int Count(const FrameCapture& frame, platform::Vec2 centre, int radius,
                     const std::function<bool(FrameCapture::Pixel)>& test) {
        int hits = 0;
        for (int y = static_cast<int>(centre.y) - radius; y <= centre.y + radius; ++y) {
            for (int x = static_cast<int>(centre.x) - radius; x <= centre.x + radius; ++x) {
                if (x >= 0 && y >= 0 && x < kWidth && y < kHeight && test(frame.At(x, y))) {
                    ++hits;
                }
            }
        }
        return hits;
    }

    // What every picture of a match shows.
    void ExpectMatchDrawn(const FrameCapture& frame, const char* moment) {
        SCOPED_TRACE(moment);
        // Leaves this helper but not the test, which goes on to its next moment.
        ASSERT_FALSE(frame.Uniform());
        int sandy = 0;
        for (int y = 0; y < kHeight / 2; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                sandy += Sandy(frame.At(x, y)) ? 1 : 0;
            }
        }
        // More than 129600 of the 259200 pixels in the lower half.
        EXPECT_GT(sandy, kWidth * kHeight / 2 * 0.5) << "the ground fills most of the lower half";
        for (const char* character : {"Player", "Enemy"}) {
            platform::Vec3 at = Screen(character, {0, 1, 0});
            // Set apart from the court beside it.
            FrameCapture::Pixel court =
                frame.At(static_cast<int>(at.x) + 45, static_cast<int>(at.y));
            // The three channel gaps are added up, so a body may stand out by hue or by
            // brightness. The court sample lies 45 pixels to the side, well outside the patch of
            // radius 8.
            int body = Count(frame, {at.x, at.y}, 8, [&](FrameCapture::Pixel p) {
                return std::abs(p.r - court.r) + std::abs(p.g - court.g) + std::abs(p.b - court.b) >
                       60;
            });
            EXPECT_GT(body, 40) << character << " is drawn where the camera shows it";
        }
        platform::CanvasLayout layout({kWidth, kHeight});
        // Canvas units count from the middle of the window. At half a pixel to the unit this is
        // (105, 900), near the top left, as rows count from the bottom.
        platform::Vec2 score{kWidth / 2.0f - 330 * layout.unitScale(),
                             kHeight / 2.0f + 840 * layout.unitScale()};
        EXPECT_GT(Count(frame, score, 30, Bright), 30) << "the score board shows its digits";
    }

    MatchWindow match_;
    platform::Engine* engine_ = nullptr;
    GameAssets* assets_ = nullptr;
};

TEST_F(MatchScreenshot, ServeRallyAndPointAreAllDrawn) {
    int enemyHits = 0, points = 0;
    // Kept in variables because the same delegates are taken off again at the end. They write to
    // this test's locals, while the events are static and outlive it.
    auto countHits = Delegate<void(Vec2, float)>::FromFunction([&](Vec2, float) { ++enemyHits; });
    auto countPoints = Delegate<void(bool)>::FromFunction([&](bool) { ++points; });
    GlobalManager::onEnemyHitBall += countHits;
    GlobalManager::onPlayerScore += countPoints;
    GlobalManager::onEnemyScore += countPoints;

    FrameCapture serve = PlayUntil([&] { return engine_->clock().time() > 0.4f; }, 0);
    ExpectMatchDrawn(serve, "at the serve");

    FrameCapture rally = PlayUntil([&] { return enemyHits > 0; }, 20);
    ExpectMatchDrawn(rally, "mid-rally");
    // No frame has run since the rally picture, so the ball is still where it was drawn.
    platform::Vec3 ball = Screen("Ball");
    EXPECT_GT(Count(rally, {ball.x, ball.y}, 6, Yellow), 4) << "the ball is drawn in flight";

    FrameCapture point = PlayUntil([&] { return points > 0; }, 10);
    ExpectMatchDrawn(point, "after a point");

    GlobalManager::onEnemyHitBall -= countHits;
    GlobalManager::onPlayerScore -= countPoints;
    GlobalManager::onEnemyScore -= countPoints;
}

// Round shapes cut for their size on screen look as they do at their finest cut: the same
// moment drawn both ways differs only at a few outline pixels.
TEST_F(MatchScreenshot, DetailForTheScreenLooksLikeFullDetail) {
    // The returned picture can be dropped: nothing is drawn before the next line reads the same
    // one.
    PlayUntil([&] { return engine_->clock().time() > 1.5f; }, 0);
    FrameCapture cut = FrameCapture::ReadBackBuffer(kWidth, kHeight);
    platform::RendererOptions full;
    full.fullDetail = true;
    full.pictureFolder = assets_->folder / "pictures";
    {
        // Draws without running a frame, so the scene stands still and the detail is what differs.
        // The first picture has to be read before this, as both come from the back buffer.
        platform::Renderer fine(*engine_, full);
        fine.Render();
    }
    FrameCapture fine = FrameCapture::ReadBackBuffer(kWidth, kHeight);
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            FrameCapture::Pixel a = cut.At(x, y), b = fine.At(x, y);
            // The channel that differs most decides, so a change in one colour is not averaged
            // away.
            int gap = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            differing += gap > 32 ? 1 : 0;
        }
    }
    // Fewer than 1036 of the 518400 pixels.
    EXPECT_LT(differing, kWidth * kHeight / 500) << "pixels that differ visibly";
}

}  // namespace
}  // namespace kickrally
