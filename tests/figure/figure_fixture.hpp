#pragma once
// The characters' figures on a headless engine, built from the game's own character templates
// and driven by the designer's character controller: a character is a root object with the
// playing animator and the template's copy under it as "Model", as the match scene makes it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "figure/character_figure.hpp"
#include "platform/animation/animator.hpp"
#include "platform/animation/animator_controller.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/template_store.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/match_scene.hpp"
#include "tests/support/engine_test.hpp"

namespace kickrally::figure_test {

using platform::Animator;
using platform::SceneObject;
using platform::Vec3;

class FigureTest : public test_support::EngineTest {
  protected:
    FigureTest() : EngineTest({.folderPrefix = "kickrally-figure"}) {}

    // Where each side's character stands in these tests, and which way it faces.
    static constexpr Vec3 kUserAt{0.3f, 0, -6.0f};
    static constexpr Vec3 kOpponentAt{-0.4f, 0, 6.5f};

    void SetUp() override {
        listener_ = platform::Log::Subscribe(
            [this](const std::string& message, const std::string&, platform::LogLevel level) {
                if (level != platform::LogLevel::Info && !IsMissingEntryPoint(message)) {
                    problems.push_back(message);
                }
            });
        EngineTest::SetUp();
        assets = LoadGameAssets(KICKRALLY_ASSET_DIR);
        controller =
            platform::AnimatorController::Load(KICKRALLY_ASSET_DIR "/animations/character.json");
        match_scene::RegisterCharacterTemplates(engine(), *assets);
    }

    void TearDown() override {
        EngineTest::TearDown();
        platform::Log::Unsubscribe(listener_);
    }

    std::string UserTemplate() const {
        return assets->characters.GetCharacter(CharactersConfig::kPlayerIndex).prefabName;
    }

    // A character wearing the template, standing on its side of the court.
    SceneObject& MakeCharacter(const std::string& templateName) {
        const bool user = templateName == UserTemplate();
        SceneObject& root = engine().CreateObject(user ? "Player" : "Enemy");
        root.SetPosition(user ? kUserAt : kOpponentAt);
        root.SetEulerAngles(user ? Vec3{0, 0, 0} : Vec3{0, 180, 0});
        root.AddComponentWith<Animator>([&](Animator& a) { a.SetController(controller); });
        engine().templates().Instantiate("Characters/" + templateName, &root).name = "Model";
        return root;
    }

    static Animator& AnimatorOf(SceneObject& character) {
        return *character.GetComponent<Animator>();
    }
    static CharacterFigure& FigureOf(SceneObject& character) {
        return *character.FindChild("Model")->GetComponent<CharacterFigure>();
    }

    // Plays the state from its start for exactly `seconds` of frames.
    void PlayFor(SceneObject& character, const std::string& state, double seconds) {
        AnimatorOf(character).Play(state);
        RunFor(seconds);
    }
    void RunFor(double seconds) {
        int whole = static_cast<int>(std::floor(seconds / kFrame + 1e-6));
        engine().RunFrames(whole);
        double rest = seconds - whole * kFrame;
        if (rest > 1e-6) {
            engine().Frame(rest);
        }
    }

    // The nearer of the two ends of that kind (a foot: either foot) to a point.
    static float Reach(const CharacterFigure& figure, FigureLimb limb, Vec3 point) {
        return std::min(Vec3::Distance(figure.LimbEnd(limb, FigureSide::Right), point),
                        Vec3::Distance(figure.LimbEnd(limb, FigureSide::Left), point));
    }

    std::shared_ptr<GameAssets> assets;
    std::shared_ptr<const platform::AnimatorController> controller;
    // Warnings and errors logged, other than clip events nobody in these tests answers.
    std::vector<std::string> problems;

  private:
    static bool IsMissingEntryPoint(const std::string& message) {
        return message.find("has no receiver") != std::string::npos;
    }

    platform::Log::ListenerId listener_ = 0;
};

}  // namespace kickrally::figure_test
