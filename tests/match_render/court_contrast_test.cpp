// Every court look keeps the landing marker and both characters clearly apart from the ground:
// each look is drawn in a window, and the pixels of the marker (in each of its situations' tints)
// and of each character are compared with the rendered colours of the court's surface, its lines
// and the ground around it. Skips without a display (run under xvfb-run).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "characters/enemy_behaviour.hpp"
#include "characters/target_behaviour.hpp"
#include "match/ball_behaviour.hpp"
#include "platform/camera.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/render/canvas_layout.hpp"
#include "platform/render/frame_capture.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene_manager.hpp"
#include "platform/widgets.hpp"
#include "progression/level_manager.hpp"
#include "progression/single_match.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/match_scene.hpp"
#include "scenes/scenes.hpp"
#include "tests/match_render/match_window.hpp"

namespace kickrally {

// Test output names a look by its scene.
void PrintTo(Scenes look, std::ostream* out) {
    *out << MatchSceneName(look);
}

namespace {

using platform::FrameCapture;

constexpr int kWidth = MatchWindow::kWidth, kHeight = MatchWindow::kHeight;
// Long enough for the characters to reach their places and the match camera to settle.
constexpr int kSettleFrames = 150;
// CIELAB distances (ΔE*ab): about 2 is the smallest difference an eye notices side by side;
// the marker and the characters must stand out at a glance, on every colour of the ground.
constexpr float kMarkerContrast = 30;
constexpr float kCharacterContrast = 22;
// The share of a character's pixels that may be close to a ground colour (hair, shadows in its
// folds); the rest must contrast.
constexpr float kCharacterBlendShare = 0.25f;

struct Lab {
    float l, a, b;
};

float Linear(std::uint8_t channel) {
    float c = channel / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// sRGB to CIELAB under the D65 white point.
Lab ToLab(FrameCapture::Pixel p) {
    const float r = Linear(p.r), g = Linear(p.g), b = Linear(p.b);
    const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
    const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

float Distance(Lab u, Lab v) {
    return std::sqrt((u.l - v.l) * (u.l - v.l) + (u.a - v.a) * (u.a - v.a) +
                     (u.b - v.b) * (u.b - v.b));
}

bool Same(FrameCapture::Pixel u, FrameCapture::Pixel v) {
    return u.r == v.r && u.g == v.g && u.b == v.b;
}

// The pixels that showing a thing changed, less those at the rim of what changed (blended with
// the ground by the edge smoothing), as colours.
std::vector<Lab> PixelsOf(const FrameCapture& shown, const FrameCapture& hidden) {
    auto changed = [&](int x, int y) {
        return x > 0 && y > 0 && x < kWidth - 1 && y < kHeight - 1 &&
               !Same(shown.At(x, y), hidden.At(x, y));
    };
    std::vector<Lab> pixels;
    for (int y = 1; y < kHeight - 1; ++y) {
        for (int x = 1; x < kWidth - 1; ++x) {
            if (changed(x, y) && changed(x - 1, y) && changed(x + 1, y) && changed(x, y - 1) &&
                changed(x, y + 1)) {
                pixels.push_back(ToLab(shown.At(x, y)));
            }
        }
    }
    return pixels;
}

// The distance to `ground` that all but `share` of the pixels reach.
float ContrastOf(const std::vector<Lab>& pixels, Lab ground, float share) {
    std::vector<float> d;
    d.reserve(pixels.size());
    for (const Lab& p : pixels) {
        d.push_back(Distance(p, ground));
    }
    auto at = d.begin() + static_cast<std::ptrdiff_t>(share * static_cast<float>(d.size()));
    std::nth_element(d.begin(), at, d.end());
    return *at;
}

// Where each colour of the ground shows in the match camera's picture: the court's surface away
// from the lines, a far side line (thin, so the pixel near it that differs most from the surface),
// and the ground beyond the near baseline.
constexpr Vec3 kSurfaceAt{1.6f, 0, -2.2f};
constexpr Vec3 kLineAt{-3.75f, 0, 4.0f};
constexpr Vec3 kGroundAt{1.6f, 0, -9.3f};
constexpr std::array<const char*, 3> kGroundNames = {"surface", "line", "ground"};
// The marker lands on the court or beside it; it is far wider than a line, which never hides it.
// The characters stand on the court and on its lines.
constexpr std::initializer_list<std::size_t> kMarkerGround = {0, 2};
constexpr std::initializer_list<std::size_t> kCharacterGround = {0, 1};

class CourtContrast : public ::testing::TestWithParam<Scenes> {
  protected:
    void SetUp() override {
        std::string whyNot;
        if (!match_.OpenMatch(3, GetParam(), whyNot)) {
            GTEST_SKIP() << whyNot;
        }
        engine_ = &match_.engine();
        assets_ = &match_.assets();
        engine_->RunFrames(kSettleFrames);
        // The special meter's bar floats over the ground the test samples.
        engine_->Find("SpecialMeterCanvas")->SetActive(false);
        // Nothing moves from here on but what the test shows and hides.
        platform::Time::SetTimeScale(0);
    }

    FrameCapture Draw() {
        engine_->Frame();
        return FrameCapture::ReadBackBuffer(kWidth, kHeight);
    }

    // The rendered colours near a world point of the ground, with nothing standing on it.
    static std::vector<Lab> Around(const FrameCapture& frame, Vec3 world, int radius) {
        Vec3 p = platform::Camera::main()->WorldToScreenPoint(world);
        EXPECT_TRUE(p.x >= radius && p.y >= radius && p.x < kWidth - radius &&
                    p.y < kHeight - radius)
            << "the camera shows " << world.x << ", " << world.z;
        std::vector<Lab> found;
        for (int y = -radius; y <= radius; ++y) {
            for (int x = -radius; x <= radius; ++x) {
                found.push_back(
                    ToLab(frame.At(static_cast<int>(p.x) + x, static_cast<int>(p.y) + y)));
            }
        }
        return found;
    }

    static std::array<Lab, 3> GroundColours(const FrameCapture& frame) {
        const Lab surface = Around(frame, kSurfaceAt, 0).front();
        std::vector<Lab> nearLine = Around(frame, kLineAt, 6);
        const Lab line = *std::max_element(nearLine.begin(), nearLine.end(), [&](Lab u, Lab v) {
            return Distance(u, surface) < Distance(v, surface);
        });
        return {surface, line, Around(frame, kGroundAt, 0).front()};
    }

    // The pixels of a character's model, drawn without its blob shadow.
    std::vector<Lab> CharacterPixels(platform::SceneObject& model) {
        for (auto* r : model.GetComponentsInChildren<platform::MeshRenderer>(true)) {
            r->castShadows = false;
        }
        FrameCapture shown = Draw();
        model.SetActive(false);
        FrameCapture hidden = Draw();
        model.SetActive(true);
        return PixelsOf(shown, hidden);
    }

    // Checks the pixels against the ground's colours of `checked` (indices into kGroundNames).
    void ExpectApart(const std::vector<Lab>& pixels, const std::array<Lab, 3>& ground,
                     std::initializer_list<std::size_t> checked, float share, float least,
                     const std::string& what) {
        ASSERT_GT(pixels.size(), 30u) << what << " is drawn";
        for (std::size_t i : checked) {
            float contrast = ContrastOf(pixels, ground[i], share);
            EXPECT_GE(contrast, least) << what << " against the " << kGroundNames[i];
        }
    }

    MatchWindow match_;
    platform::Engine* engine_ = nullptr;
    GameAssets* assets_ = nullptr;
};

TEST_P(CourtContrast, LandingMarkerStandsOutInEverySituation) {
    TargetBehaviour* marker = BallBehaviour::instance ? BallBehaviour::instance->target : nullptr;
    ASSERT_NE(marker, nullptr);
    marker->DisableVisuals();
    const FrameCapture empty = Draw();
    const std::array<Lab, 3> ground = GroundColours(empty);
    const std::pair<const char*, Rgba> tints[] = {{"neutral", marker->neutralColor},
                                                  {"user's point", marker->playerPointColor},
                                                  {"user may swipe", marker->playerCanAttackColor},
                                                  {"user's half", marker->playerCourtcolor},
                                                  {"opponent's point", marker->enemyPointColor}};
    for (const auto& [situation, tint] : tints) {
        marker->ChangeCourtPosition({1.2f, 0.02f, -3.0f});
        marker->SetProximity(0.5f);
        marker->SetColor(tint);
        FrameCapture shown = Draw();
        marker->DisableVisuals();
        FrameCapture hidden = Draw();
        ExpectApart(PixelsOf(shown, hidden), ground, kMarkerGround, 0.5f, kMarkerContrast,
                    std::string("the marker tinted for ") + situation);
    }
}

TEST_P(CourtContrast, BothCharactersStandOutAgainstEveryOpponent) {
    const std::array<Lab, 3> ground = GroundColours(Draw());
    platform::SceneObject* user = engine_->Find("Player")->FindChild("Model");
    ASSERT_NE(user, nullptr);
    ExpectApart(CharacterPixels(*user), ground, kCharacterGround, kCharacterBlendShare,
                kCharacterContrast, "the user's character");
    auto* enemy = engine_->FindObjectOfType<EnemyBehaviour>(true);
    auto& roster = assets_->characters.characters;
    for (std::size_t i = CharactersConfig::kPlayerIndex + 1; i < roster.size(); ++i) {
        LevelManager::onGetEnemyConfig.Raise(&roster[i]);
        Draw();
        ExpectApart(CharacterPixels(*enemy->currentCharacter), ground, kCharacterGround,
                    kCharacterBlendShare, kCharacterContrast, roster[i].prefabName);
    }
}

// The score board names the user's side and draws the user's portrait and the opponent's flag:
// each shows more than one colour (not a plain box) where it stands on the board.
TEST_P(CourtContrast, ScoreBoardShowsYouYourPortraitAndTheOpponentsFlag) {
    EXPECT_EQ(engine_->Find("PlayerName")->GetComponent<platform::Text>()->text, "You");
    const FrameCapture frame = Draw();
    const platform::CanvasLayout layout({kWidth, kHeight});
    for (const char* name : {"PlayerPortrait", "EnemyFlag"}) {
        platform::SceneObject* flag = engine_->Find(name);
        ASSERT_NE(flag, nullptr);
        Vec2 size;
        if (const auto* image = flag->GetComponent<platform::Image>()) {
            ASSERT_FALSE(image->sprite.empty()) << name << " names its picture";
            size = image->size;
        } else {
            const auto* picture = flag->GetComponent<platform::RawImage>();
            ASSERT_NE(picture, nullptr) << name;
            ASSERT_NE(picture->texture, nullptr) << name << " shows a camera's picture";
            size = picture->size;
        }
        std::vector<FrameCapture::Pixel> samples;
        for (float fx : {-0.35f, 0.0f, 0.35f}) {
            for (float fy : {-0.35f, 0.0f, 0.35f}) {
                const Vec3 at = flag->localPosition() + Vec3{fx * size.x, fy * size.y, 0};
                samples.push_back(
                    frame.At(static_cast<int>(kWidth / 2.0f + at.x * layout.unitScale()),
                             static_cast<int>(kHeight / 2.0f + at.y * layout.unitScale())));
            }
        }
        auto apart = [](const FrameCapture::Pixel& a, const FrameCapture::Pixel& b) {
            return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
        };
        bool twoColours = false;
        for (const auto& sample : samples) {
            twoColours = twoColours || apart(sample, samples.front());
        }
        EXPECT_TRUE(twoColours) << name << " shows its picture, not a plain box";
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, CourtContrast,
                         ::testing::Values(Scenes::Normal, Scenes::Stadium, Scenes::StadiumGrass,
                                           Scenes::StadiumTennis, Scenes::StadiumTennisSand),
                         [](const ::testing::TestParamInfo<Scenes>& info) {
                             return std::string(MatchSceneName(info.param));
                         });

}  // namespace
}  // namespace kickrally
