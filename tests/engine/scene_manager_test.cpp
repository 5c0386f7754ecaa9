// Scene loading: a load replaces the scene, keeps the persistent objects and is announced once;
// an asynchronous load waits at 0.9 until its activation is allowed.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/scene_manager.hpp"
#include "tests/engine/engine_fixture.hpp"

using platform::Engine;
using platform::SceneManager;
using platform::SceneObject;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using engine_test::JournalTest;
using engine_test::Only;

// "Menu" and "Court", each one object with a probe, and a record of the load announcements.
class SceneLoading : public JournalTest {
  protected:
    // Menu is registered before Court, which gives them build indices 0 and 1. Each builder makes
    // one root named after its scene, "MenuRoot" or "CourtRoot", with a probe whose journal
    // entries begin with the scene's name.
    SceneLoading() {
        for (const char* name : {"Menu", "Court"}) {
            // The name is captured by value because the builder runs long after this loop has
            // ended. The pointer stays good, since it points at a string literal.
            scenes().Register(name, [this, name](Engine&) {
                AddProbe(Create(std::string(name) + "Root"), name);
            });
        }
        scenes().SubscribeLoaded([this](const std::string& scene) { loaded.push_back(scene); });
    }

    SceneManager& scenes() { return engine().scenes(); }

    std::vector<std::string> loaded;
};

TEST_F(SceneLoading, LoadSceneReplacesTheSceneAndAnnouncesItOnce) {
    scenes().LoadScene("Menu");
    engine().Frame();

    scenes().LoadScene("Court");

    // No frame runs between the load and these checks, so the old scene must be gone and the new
    // one built and announced by the time LoadScene returns.
    EXPECT_EQ(engine().Find("MenuRoot"), nullptr);
    EXPECT_NE(engine().Find("CourtRoot"), nullptr);
    EXPECT_THAT(Only(journal, "Menu.OnDestroy"), ElementsAre("Menu.OnDestroy"));
    EXPECT_EQ(scenes().activeSceneName(), "Court");
    EXPECT_EQ(scenes().activeSceneIndex(), 1);
    EXPECT_THAT(loaded, ElementsAre("Menu", "Court"));
}

TEST_F(SceneLoading, PersistentObjectsAndTheirChildrenSurviveALoad) {
    scenes().LoadScene("Menu");
    SceneObject& keeper = Create("Keeper");
    SceneObject& child = Create("KeeperChild", &keeper);
    AddProbe(child, "keeper");
    // The child is passed, not its root. Keeping the child alone would not be enough: Keeper would
    // go with the old scene and take its child along.
    engine().DontDestroyOnLoad(child);

    scenes().LoadScene("Court");
    engine().Frame();

    EXPECT_EQ(engine().Find("Keeper"), &keeper) << "the root of a kept object is kept";
    EXPECT_EQ(engine().Find("KeeperChild"), &child);
    EXPECT_THAT(Only(journal, "keeper.OnDestroy"), IsEmpty());
}

TEST_F(SceneLoading, AnAsyncLoadWaitsAt09UntilActivationIsAllowed) {
    scenes().LoadScene("Menu");
    auto load = scenes().LoadSceneAsync("Court");
    // This has to be set before the first frame; a load left with activation allowed finishes by
    // itself, as the next test shows.
    load->allowSceneActivation = false;

    std::vector<float> progress;
    for (int frame = 0; frame < 6; ++frame) {
        engine().Frame();
        progress.push_back(load->progress);
    }

    EXPECT_THAT(progress, testing::Each(testing::Le(0.9f)));
    // The last of the six frames must sit exactly at the waiting point, so the load has both got
    // there and stopped there.
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_LT(progress.front(), 0.9f) << "progress grows over frames";
    EXPECT_FALSE(load->isDone);
    EXPECT_NE(engine().Find("MenuRoot"), nullptr);
    EXPECT_THAT(loaded, ElementsAre("Menu"));

    load->allowSceneActivation = true;
    engine().Frame();

    EXPECT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1);
    EXPECT_EQ(engine().Find("MenuRoot"), nullptr);
    EXPECT_NE(engine().Find("CourtRoot"), nullptr);
    // Extra frames would bring out a second announcement of a load that is already done.
    engine().RunFrames(3);
    EXPECT_THAT(loaded, ElementsAre("Menu", "Court"));
}

TEST_F(SceneLoading, AnAsyncLoadWithActivationAllowedCompletesByItselfOnce) {
    // This goes through the overload that takes a build index, here 1.
    auto load = scenes().LoadSceneAsync(scenes().BuildIndexOf("Court"));

    engine().RunFrames(10);

    EXPECT_TRUE(load->isDone);
    EXPECT_THAT(loaded, ElementsAre("Court"));
    EXPECT_THAT(Only(journal, "Court.Awake"), ElementsAre("Court.Awake"));
}

TEST_F(SceneLoading, ALoadStartedFromAComponentOfTheOldSceneIsSafe) {
    scenes().LoadScene("Menu");
    auto* menu = engine().Find("MenuRoot")->GetComponent<engine_test::Probe>();
    // The load runs inside the Update of a probe that the load itself destroys. The callback
    // captures the fixture, which outlives that probe.
    menu->onUpdate = [this](engine_test::Probe&) { scenes().LoadScene("Court"); };

    engine().RunFrames(2);

    // The first frame updates Menu and swaps the scenes. A second Menu.Update would mean the old
    // probe was still being run.
    EXPECT_THAT(Only(journal, "Menu.Update"), ElementsAre("Menu.Update"));
    EXPECT_THAT(Only(journal, "Court.Start"), ElementsAre("Court.Start"));
    EXPECT_THAT(loaded, ElementsAre("Menu", "Court"));
}

TEST_F(SceneLoading, UnknownScenesAreRefusedByName) {
    EXPECT_THROW(scenes().LoadScene("Moon"), std::invalid_argument);
    EXPECT_THROW(scenes().LoadSceneAsync("Moon"), std::invalid_argument);
    // Two scenes are registered, so the valid indices are 0 and 1. A bad index throws a different
    // exception type from an unknown name.
    EXPECT_THROW(scenes().LoadSceneAsync(7), std::out_of_range);
    EXPECT_THAT(loaded, IsEmpty());
}

}  // namespace
