// A kept search for an object by name answers as a fresh search of the scene would, however the
// scene changed since the last call.

#include <gtest/gtest.h>

#include "platform/named_object.hpp"
#include "tests/support/engine_test.hpp"

namespace {

using platform::SceneObject;

using NamedObjectSearch = test_support::EngineTest;

TEST_F(NamedObjectSearch, AnswersAsFindDoesAsTheSceneChanges) {
    platform::NamedObject ball("Ball");
    EXPECT_EQ(ball.Get(engine()), nullptr) << "none yet";

    SceneObject& first = Create("Ball");
    SceneObject& court = Create("Court");
    SceneObject& second = Create("Ball", &court);
    EXPECT_EQ(ball.Get(engine()), &first) << "the first of two";

    first.SetActive(false);
    EXPECT_EQ(ball.Get(engine()), &second) << "an inactive one is passed over";
    first.SetActive(true);
    first.name = "Old ball";
    EXPECT_EQ(ball.Get(engine()), &second) << "a renamed one no longer answers";

    engine().Destroy(court);
    EXPECT_EQ(ball.Get(engine()), nullptr) << "destroyed with its parent";
    SceneObject& third = Create("Ball");
    engine().Frame();
    EXPECT_EQ(ball.Get(engine()), &third) << "one made later";
    EXPECT_EQ(ball.Get(engine()), engine().Find("Ball"));
}

}  // namespace
