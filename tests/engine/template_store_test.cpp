// Templates: a loaded template is an inactive object that never wakes; copies of it are live.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/scene_manager.hpp"
#include "platform/template_store.hpp"
#include "tests/engine/engine_fixture.hpp"

using platform::Quat;
using platform::SceneObject;
using platform::Vec3;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using engine_test::JournalTest;
using engine_test::Only;
using engine_test::Probe;

// "Characters/Striker": a body whose Awake looks for its shoe, created after it by the builder.
class Templates : public JournalTest {
  protected:
    Templates() {
        engine().templates().Register("Characters/Striker", [this](SceneObject& root) {
            Probe& body = AddProbe(root, "body");
            // Awake records what it can see at that moment. The shoe is added further down, so a
            // body woken while the builder is still running would find none.
            body.onAwake = [this](Probe& self) {
                shoeFoundInAwake = self.gameObject().FindChild("Shoe") != nullptr;
                positionInAwake = self.gameObject().position();
            };
            AddProbe(Create("Shoe", &root), "shoe");
        });
    }

    // Overwritten by each body that wakes, so it tells about the latest one; starting at false, it
    // also shows when none woke.
    bool shoeFoundInAwake = false;
    Vec3 positionInAwake;
};

TEST_F(Templates, LoadGivesAnInactiveTemplateThatNeverWakes) {
    SceneObject* striker = engine().templates().Load("Characters/Striker");
    // Gives a wrongly live template several frames in which to wake or start and write to the
    // journal.
    engine().RunFrames(3);

    ASSERT_NE(striker, nullptr);
    // The name is the last part of the path.
    EXPECT_EQ(striker->name, "Striker");
    EXPECT_FALSE(striker->activeInHierarchy());
    EXPECT_NE(striker->FindChild("Shoe"), nullptr) << "a template can be read";
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(engine().templates().Load("Characters/Striker"), striker) << "loaded once";
}

TEST_F(Templates, InstantiateMakesLiveCopiesThatWakeOnceWholeAndStartNextFrame) {
    SceneObject* striker = engine().templates().Load("Characters/Striker");

    SceneObject& first = engine().templates().Instantiate(*striker);
    SceneObject& second = engine().templates().Instantiate("Characters/Striker");
    EXPECT_TRUE(shoeFoundInAwake);
    // All eight entries are there before a frame has run: waking happens inside Instantiate, the
    // parent's probe before the child's, and the first copy is done before the second begins.
    EXPECT_THAT(journal, ElementsAre("body.Awake", "body.OnEnable", "shoe.Awake", "shoe.OnEnable",
                                     "body.Awake", "body.OnEnable", "shoe.Awake", "shoe.OnEnable"));
    engine().Frame();

    EXPECT_NE(&first, &second);
    EXPECT_NE(&first, striker);
    EXPECT_TRUE(first.activeInHierarchy());
    EXPECT_EQ(first.templatePath(), "Characters/Striker");
    // One Start for each copy, and none for the template they came from.
    EXPECT_EQ(Only(journal, "body.Start").size(), 2u);
}

TEST_F(Templates, InstantiateAtAPoseUnderAParentPlacesTheCopyInWorldSpaceBeforeItWakes) {
    SceneObject& court = Create("Court");
    court.SetPosition({0, 0, 8});
    SceneObject* striker = engine().templates().Load("Characters/Striker");

    // The pose is in world space even though a parent is given: under a court at z 8, a world z of
    // 2 becomes a local z of 2 - 8 = -6. The half turn about y points forward at -z.
    SceneObject& copy =
        engine().templates().Instantiate(*striker, {1, 0, 2}, Quat::Euler(0, 180, 0), &court);

    EXPECT_NEAR(positionInAwake.x, 1, 1e-5f) << "Awake already sees the pose";
    EXPECT_EQ(copy.parent(), &court);
    EXPECT_NEAR(copy.position().z, 2, 1e-5f);
    EXPECT_NEAR(copy.localPosition().z, -6, 1e-5f);
    EXPECT_NEAR(copy.forward().z, -1, 1e-5f);
}

TEST_F(Templates, AnUnknownPathIsAnErrorNamingThePath) {
    std::vector<std::string> errors;
    auto id = platform::Log::Subscribe(
        [&](const std::string& message, const std::string&, platform::LogLevel level) {
            if (level == platform::LogLevel::Error) {
                errors.push_back(message);
            }
        });

    EXPECT_EQ(engine().templates().Load("Characters/Nobody"), nullptr);
    // The subscriber writes to a local vector, so it has to go before the test ends. Removing it
    // here also keeps whatever the next call may log out of the list.
    platform::Log::Unsubscribe(id);
    EXPECT_THAT(errors, ElementsAre("No template at \"Characters/Nobody\""));
    // Load can answer with null, but Instantiate returns a reference and has nothing to return, so
    // it throws.
    EXPECT_THROW(engine().templates().Instantiate("Characters/Nobody"), std::invalid_argument);
}

TEST_F(Templates, TemplatesOutliveSceneLoadsAndStayAsleep) {
    // An empty scene is enough, as the test is about what loading it removes.
    engine().scenes().Register("Court", [](platform::Engine&) {});
    SceneObject* striker = engine().templates().Load("Characters/Striker");

    engine().scenes().LoadScene("Court");
    engine().Frame();

    EXPECT_FALSE(striker->destroyed());
    // The same pointer shows that the template was kept, not built again.
    EXPECT_EQ(engine().templates().Load("Characters/Striker"), striker);
    EXPECT_THAT(journal, IsEmpty());
}

}  // namespace
