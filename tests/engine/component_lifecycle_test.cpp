// The order in which the engine calls the component hooks, across creation, activation, scene
// building and destruction.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/engine_fixture.hpp"

using platform::SceneObject;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using engine_test::Ending;
using engine_test::JournalTest;
using engine_test::Only;
using engine_test::Probe;

class ComponentLifecycle : public JournalTest {
  protected:
    ComponentLifecycle() { OneFixedStepPerFrame(); }
};

TEST_F(ComponentLifecycle, AwakeAndOnEnableAtOnceThenStartBeforeTheFirstFrameUpdate) {
    Probe& probe = AddProbe(Create("Ball"), "ball");
    EXPECT_THAT(journal, ElementsAre("ball.Awake", "ball.OnEnable"));

    engine().Frame();
    engine().Frame();
    engine().Destroy(probe.gameObject());

    EXPECT_THAT(journal,
                ElementsAre("ball.Awake", "ball.OnEnable", "ball.Start", "ball.FixedUpdate",
                            "ball.Update", "ball.LateUpdate", "ball.FixedUpdate", "ball.Update",
                            "ball.LateUpdate", "ball.OnDisable", "ball.OnDestroy"));
}

TEST_F(ComponentLifecycle, EachPassCallsComponentsInTheOrderTheyWereAdded) {
    SceneObject& first = Create("First");
    SceneObject& second = Create("Second");
    // The second object gets its components before and after the first one does, so neither the
    // order of the objects' creation nor a grouping by object would give a, b, c.
    AddProbe(second, "a");
    AddProbe(first, "b");
    AddProbe(second, "c");
    journal.clear();

    engine().Frame();

    EXPECT_THAT(journal, ElementsAre("a.Start", "b.Start", "c.Start", "a.FixedUpdate",
                                     "b.FixedUpdate", "c.FixedUpdate", "a.Update", "b.Update",
                                     "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"));
}

// The engine calls a per-frame hook only on kinds that override it; an override inherited from
// a base class between the kind and Component still counts.
struct LateOnly : platform::Component {
    // Set by the test right after AddComponent. That is early enough, because the only hook that
    // reads it runs from Frame.
    std::vector<std::string>* journal = nullptr;
    void LateUpdate() override { journal->push_back("LateUpdate"); }
};
struct Updater : platform::Component {
    std::vector<std::string>* journal = nullptr;
    void Update() override { journal->push_back("Update"); }
};
struct InheritsItsUpdate : Updater {};

TEST_F(ComponentLifecycle, HooksRunOnlyWhereAKindOrItsBasesOverrideThem) {
    Create("Late").AddComponent<LateOnly>().journal = &journal;
    Create("Inherited").AddComponent<InheritsItsUpdate>().journal = &journal;

    engine().Frame();

    // The LateOnly component was added first, yet its entry comes last: each pass runs over all
    // components before the next pass begins.
    EXPECT_THAT(journal, ElementsAre("Update", "LateUpdate"));
}

TEST_F(ComponentLifecycle, ABuildDefersAwakeUntilEveryObjectOfItExists) {
    bool sawTheNet = false;
    engine().BeginBuild();
    Probe& ball = AddProbe(Create("Ball"), "ball");
    // The action can be hung after AddProbe only because the build holds Awake back. Outside a
    // build Awake runs inside AddProbe, and this would come too late.
    ball.onAwake = [&](Probe&) { sawTheNet = engine().Find("Net") != nullptr; };
    AddProbe(Create("Net"), "net");
    EXPECT_THAT(journal, IsEmpty());

    engine().EndBuild();

    EXPECT_TRUE(sawTheNet);
    // Each component gets Awake and OnEnable as a pair before the next one wakes; the build does
    // not run all the Awakes first.
    EXPECT_THAT(journal, ElementsAre("ball.Awake", "ball.OnEnable", "net.Awake", "net.OnEnable"));
}

TEST_F(ComponentLifecycle, AComponentOnAnInactiveObjectWakesOnItsFirstActivation) {
    SceneObject& parent = Create("Panel");
    parent.SetActive(false);
    // The child itself is never switched off; it counts as inactive through its parent.
    SceneObject& child = Create("Label", &parent);
    AddProbe(child, "label");
    engine().RunFrames(3);
    EXPECT_THAT(journal, IsEmpty());

    parent.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("label.Awake", "label.OnEnable"));
    parent.SetActive(false);
    parent.SetActive(true);
    engine().Frame();

    EXPECT_THAT(Only(journal, "label.Awake"), ElementsAre("label.Awake"));
    // The prefix takes in OnEnable and OnDisable together, so their order is checked as well as
    // their number.
    EXPECT_THAT(Only(journal, "label.On"),
                ElementsAre("label.OnEnable", "label.OnDisable", "label.OnEnable"));
    // Two activations before the first frame still lead to a single Start.
    EXPECT_THAT(Only(journal, "label.Start"), ElementsAre("label.Start"));
}

TEST_F(ComponentLifecycle, AnObjectThatDeactivatesItselfInAwakeGetsNoOnEnable) {
    engine().BeginBuild();
    Probe& hint = AddProbe(Create("Hint"), "hint");
    hint.onAwake = [](Probe& self) { self.gameObject().SetActive(false); };
    engine().EndBuild();
    engine().Frame();

    // No OnDisable either, since the probe was never enabled, and the frame adds no Start or
    // update.
    EXPECT_THAT(journal, ElementsAre("hint.Awake"));
    EXPECT_FALSE(hint.isActiveAndEnabled());
}

TEST_F(ComponentLifecycle, DisablingAComponentStopsItsUpdatesWithoutANewStart) {
    Probe& probe = AddProbe(Create("Meter"), "meter");
    engine().Frame();
    journal.clear();

    probe.SetEnabled(false);
    engine().Frame();
    probe.SetEnabled(true);
    engine().Frame();

    // The frame run while disabled leaves no entry, and no meter.Start follows the second
    // OnEnable.
    EXPECT_THAT(journal, ElementsAre("meter.OnDisable", "meter.OnEnable", "meter.FixedUpdate",
                                     "meter.Update", "meter.LateUpdate"));
}

TEST_F(ComponentLifecycle, ADestroyedComponentGetsOnDestroyOnceAndNothingAfter) {
    SceneObject& parent = Create("Character");
    AddProbe(parent, "body");
    AddProbe(Create("Shadow", &parent), "shadow");
    engine().Frame();
    journal.clear();

    engine().Destroy(parent);
    // A repeated Destroy and a later SetActive reach an object that is already destroyed, before
    // any frame has run. Neither may add a hook.
    engine().Destroy(parent);
    parent.SetActive(false);
    engine().RunFrames(2);

    // The whole tree is disabled before the first OnDestroy, with the parent ahead of the child in
    // both rounds.
    EXPECT_THAT(journal, ElementsAre("body.OnDisable", "shadow.OnDisable", "body.OnDestroy",
                                     "shadow.OnDestroy"));
}

// A hook that destroys part of what is already being destroyed, as clean-up code does.
struct NestedDestroyCase {
    // Becomes the last part of the test's name, so it may hold only characters that are valid in
    // an identifier.
    const char* name;
    // Hangs the destroying action on the parent's probe. It is a plain function pointer, so the
    // lambdas given for it cannot capture anything and receive both objects as arguments.
    void (*hang)(Probe& parent, SceneObject& child);
};

class NestedDestroy : public ComponentLifecycle,
                      public testing::WithParamInterface<NestedDestroyCase> {};

TEST_P(NestedDestroy, StillGivesEveryComponentOneOnDisableAndOneOnDestroy) {
    SceneObject& racket = Create("Racket");
    Probe& parent = AddProbe(racket, "racket");
    SceneObject& grip = Create("Grip", &racket);
    AddProbe(grip, "grip");
    // Added after the grip, on the same object as the probe whose OnDestroy calls Destroy again.
    // The two probes thus cover a component on a child and a later one on the object itself.
    AddProbe(racket, "strings");
    GetParam().hang(parent, grip);
    journal.clear();

    engine().Destroy(racket);
    engine().Frame();

    // Each probe is checked by itself, which leaves the order between grip and strings open.
    EXPECT_THAT(Only(journal, "grip."), ElementsAre("grip.OnDisable", "grip.OnDestroy"));
    EXPECT_THAT(Only(journal, "strings."), ElementsAre("strings.OnDisable", "strings.OnDestroy"));
}

INSTANTIATE_TEST_SUITE_P(ComponentLifecycle, NestedDestroy,
                         testing::Values(NestedDestroyCase{"OnDestroyDestroysAChild",
                                                           [](Probe& parent, SceneObject& child) {
                                                               // The parameter is itself a reference, so the stored
                                                               // lambda refers to the Grip object and stays usable
                                                               // after this function has returned.
                                                               parent.onDestroy =
                                                                   [&child](Probe& self) {
                                                                       self.engine().Destroy(child);
                                                                   };
                                                           }},
                                         NestedDestroyCase{"OnDestroyDestroysItsOwnObjectAgain",
                                                           [](Probe& parent, SceneObject&) {
                                                               // Calls Destroy on the object whose destruction is
                                                               // running this very hook, so the engine is entered a
                                                               // second time for the same object.
                                                               parent.onDestroy = [](Probe& self) {
                                                                   self.engine().Destroy(
                                                                       self.gameObject());
                                                               };
                                                           }}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ComponentLifecycle, AComponentThatNeverWokeGetsNoOnDestroy) {
    SceneObject& hidden = Create("Hidden");
    hidden.SetActive(false);
    AddProbe(hidden, "hidden");

    engine().Destroy(hidden);

    // The journal was not cleared, so this also shows that the probe never received Awake.
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(ComponentLifecycle, DestroyingDuringAnUpdatePassSkipsTheDestroyedForTheRestOfTheFrame) {
    Probe& first = AddProbe(Create("First"), "first");
    Probe& second = AddProbe(Create("Second"), "second");
    Probe& third = AddProbe(Create("Third"), "third");
    // The first probe updates before the second, so the second is destroyed while its own Update
    // is still to come in this pass.
    first.onUpdate = [&](Probe&) { engine().Destroy(second.gameObject()); };
    // Destroys its own object from within its Update, so only LateUpdate is left to skip in this
    // frame.
    third.onUpdate = [&](Probe& self) { engine().Destroy(self.gameObject()); };
    engine().Frame();

    // FixedUpdate is there because that pass had finished before the destruction; Update is
    // missing because its turn came after.
    EXPECT_THAT(Only(journal, "second."),
                ElementsAre("second.Awake", "second.OnEnable", "second.Start", "second.FixedUpdate",
                            "second.OnDisable", "second.OnDestroy"));
    EXPECT_THAT(Only(journal, "third.LateUpdate"), IsEmpty());
    journal.clear();
    // Taken off before more frames run, since the action refers to the second object, which is
    // already destroyed.
    first.onUpdate = {};
    engine().RunFrames(2);
    EXPECT_THAT(Only(journal, "first.Update"), ElementsAre("first.Update", "first.Update"));
    EXPECT_THAT(Only(journal, "second."), IsEmpty());
    EXPECT_THAT(Only(journal, "third."), IsEmpty());
}

TEST_F(ComponentLifecycle, AComponentAddedDuringAnUpdateStartsOnTheNextFrame) {
    Probe& spawner = AddProbe(Create("Spawner"), "spawner");
    spawner.onUpdate = [&](Probe& self) {
        self.onUpdate = {};
        AddProbe(Create("Coin"), "coin");
    };

    engine().Frame();
    // It wakes inside AddProbe, but gets no LateUpdate in this frame although that pass comes
    // after the Update that added it.
    EXPECT_THAT(Only(journal, "coin."), ElementsAre("coin.Awake", "coin.OnEnable"));
    engine().Frame();
    EXPECT_THAT(Only(journal, "coin."),
                ElementsAre("coin.Awake", "coin.OnEnable", "coin.Start", "coin.FixedUpdate",
                            "coin.Update", "coin.LateUpdate"));
}

TEST_F(ComponentLifecycle, AComponentSwitchedOnFramesLaterStartsBeforeItsFirstUpdate) {
    // Created long before they are first switched on: an enabled component in a hidden panel,
    // a disabled component, and a hint switched on from another component's Start.
    SceneObject& panel = Create("Panel");
    panel.SetActive(false);
    AddProbe(Create("Label", &panel), "label");
    Probe& meter = AddProbe(Create("Meter"), "meter");
    // This probe has already had Awake and OnEnable. It is switched off before any frame, so its
    // Start is still owed.
    meter.SetEnabled(false);
    SceneObject& hint = Create("Hint");
    hint.SetActive(false);
    AddProbe(hint, "hint");
    engine().RunFrames(3);
    journal.clear();

    Probe& menu = AddProbe(Create("Menu"), "menu");
    // Switches the hint on while the Start pass is under way, whereas the label and the meter are
    // switched on later, in the Update pass.
    menu.onStart = [&](Probe&) { hint.SetActive(true); };
    menu.onUpdate = [&](Probe& self) {
        self.onUpdate = {};
        panel.SetActive(true);
        meter.SetEnabled(true);
    };
    engine().Frame();
    // The hint was switched on during this Start pass and still has to wait for the next frame.
    EXPECT_THAT(Ending(journal, ".Start"), ElementsAre("menu.Start"));
    engine().Frame();

    // The late starters run in the order they were added, not the order they were switched on: the
    // hint was switched on first but starts last.
    EXPECT_THAT(Ending(journal, ".Start"),
                ElementsAre("menu.Start", "label.Start", "meter.Start", "hint.Start"));
    EXPECT_THAT(Only(journal, "label."),
                ElementsAre("label.Awake", "label.OnEnable", "label.Start", "label.FixedUpdate",
                            "label.Update", "label.LateUpdate"));
}

TEST_F(ComponentLifecycle, WeakHandlesReportTheComponentGoneAsSoonAsItIsDestroyed) {
    Probe& probe = AddProbe(Create("Target"), "target");
    platform::WeakRef<Probe> handle = probe.handleAs<Probe>();
    ASSERT_EQ(handle.get(), &probe);

    engine().Destroy(probe.gameObject());
    EXPECT_FALSE(handle.alive());
    engine().Frame();
    // The handle stops being alive at once, while the null pointer is checked only after a frame
    // has passed.
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_FALSE(platform::WeakRef<Probe>{}.alive()) << "a handle never given is gone";
}

TEST_F(ComponentLifecycle, EngineShutdownDestroysEveryComponentIncludingPersistentOnes) {
    SceneObject& keeper = Create("Keeper");
    AddProbe(keeper, "keeper");
    engine().DontDestroyOnLoad(keeper);
    AddProbe(Create("Scenery"), "scenery");
    journal.clear();

    // Ends the first engine, which destroys its objects. The journal belongs to the fixture and so
    // keeps their last entries.
    RestartEngine();

    EXPECT_THAT(Only(journal, "keeper.OnDestroy"), ElementsAre("keeper.OnDestroy"));
    EXPECT_THAT(Only(journal, "scenery.OnDestroy"), ElementsAre("scenery.OnDestroy"));
}

// The game forgets its process-wide records there, so they must outlive every destruction hook.
TEST_F(ComponentLifecycle, GameEndedHooksRunOnceInOrderAfterEveryComponentIsGone) {
    AddProbe(Create("Ball"), "ball");
    engine().AddGameEndedHook([this] { journal.push_back("first hook"); });
    engine().AddGameEndedHook([this] { journal.push_back("second hook"); });
    journal.clear();

    RestartEngine();
    // This ends a second engine on which no hook was added, so a repeated entry would mean that
    // hooks carry over from one engine to the next.
    RestartEngine();

    EXPECT_THAT(journal,
                ElementsAre("ball.OnDisable", "ball.OnDestroy", "first hook", "second hook"));
}

}  // namespace
