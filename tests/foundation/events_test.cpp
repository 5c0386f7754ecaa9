// The event bus: prioritised events with owned listeners, plain events, and the callback identity
// that lets a subscriber unsubscribe with a callback made anew.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/events.hpp"
#include "tests/engine/engine_fixture.hpp"

using kickrally::Bind;
using kickrally::Delegate;
using kickrally::Event;
using kickrally::Events;
using platform::Vec2;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using engine_test::Journal;
using engine_test::JournalTest;

using HitEvent = Events<Vec2, float>;

// A match component reacting to the user's hit; it writes its name when told.
class HitListener : public platform::Component {
  public:
    // The journal is held by reference and belongs to the fixture.
    HitListener(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}

    void OnHit(Vec2 at, float intensity) {
        journal_.push_back(name_);
        lastAt = at;
        lastIntensity = intensity;
    }
    void OnHitOnce(Vec2, float) {
        journal_.push_back(name_);
        // Runs in the middle of a Trigger, and with a callback made anew: it is found because
        // equality looks at the object and method, not at the delegate itself.
        event->Remove(Bind(this, &HitListener::OnHitOnce));
    }
    void OnOtherHit(Vec2, float) { journal_.push_back(name_ + ".other"); }

    // Must be set before OnHitOnce runs; the other handlers do not use it.
    HitEvent* event = nullptr;
    Vec2 lastAt;
    float lastIntensity = 0;

  private:
    Journal& journal_;
    std::string name_;
};

// The character base and an override, as the characters subscribe their serve handlers.
class CharacterBase : public platform::Component {
  public:
    explicit CharacterBase(Journal& journal) : journal_(journal) {}
    virtual void OnServe() { journal_.push_back("base"); }

  protected:
    Journal& journal_;
};

class Striker : public CharacterBase {
  public:
    using CharacterBase::CharacterBase;
    void OnServe() override { journal_.push_back("striker"); }
};

class PrioritisedEvent : public JournalTest {
  protected:
    // Makes an object of the given name and subscribes its component, with that same component as
    // the owner. Destroying the returned listener's object is therefore how a test takes the owner
    // away.
    HitListener& Listen(const std::string& name, int priority) {
        HitListener& l = Create(name).AddComponent<HitListener>(journal, name);
        l.event = &event;
        event.Insert(Bind(&l, &HitListener::OnHit), &l, priority);
        return l;
    }
    // Reads the list in the order it is run, so a test sees both which listeners are left and
    // where they stand.
    std::vector<int> Priorities() const {
        std::vector<int> priorities;
        for (const auto& listener : event.listeners) {
            priorities.push_back(listener.priority);
        }
        return priorities;
    }

    HitEvent event;
};

TEST_F(PrioritisedEvent, HigherPrioritiesRunFirstAndEqualOnesInInsertionOrder) {
    Listen("first0", 0);
    Listen("ball", -500);
    Listen("second0", 0);
    // Inserted last, yet it goes between second0 and ball, giving the priorities 0, 0, -1, -500.
    Listen("serve", -1);

    event.Trigger({0.5f, 0.75f}, 1);

    EXPECT_THAT(journal, ElementsAre("first0", "second0", "serve", "ball"));
}

TEST_F(PrioritisedEvent, TriggerHandsTheArgumentsToEachListener) {
    HitListener& a = Listen("a", 0);
    HitListener& b = Listen("b", -500);

    event.Trigger({0.25f, 0.9f}, 1);

    EXPECT_EQ(a.lastAt, (Vec2{0.25f, 0.9f}));
    EXPECT_EQ(b.lastAt, (Vec2{0.25f, 0.9f}));
    EXPECT_FLOAT_EQ(b.lastIntensity, 1);
}

TEST_F(PrioritisedEvent, TriggerWithoutListenersDoesNothing) {
    event.Trigger({}, 1);
    EXPECT_TRUE(event.listeners.empty());
}

TEST_F(PrioritisedEvent, AListenerWhoseOwnerIsDestroyedIsDroppedAndTheRestStillRun) {
    HitListener& first = Listen("first", 5);
    Listen("second", 0);
    HitListener& third = Listen("third", 0);
    Listen("fourth", -1);
    engine().Destroy(first.gameObject());
    // Third shares its priority with second and stands just before fourth, so dropping it in the
    // middle of the list must not make the run skip fourth. The priorities go from 5, 0, 0, -1 to
    // 0, -1.
    engine().Destroy(third.gameObject());

    event.Trigger({}, 1);

    EXPECT_THAT(journal, ElementsAre("second", "fourth"));
    EXPECT_THAT(Priorities(), ElementsAre(0, -1));
}

TEST_F(PrioritisedEvent, AListenerFromAnUnloadedSceneIsDroppedEvenLongAfter) {
    Listen("scenery", 0);
    Listen("keeper", 0);
    engine().DontDestroyOnLoad(*engine().Find("keeper"));
    engine().DestroySceneObjects();
    // The frames give the engine time to finish the destruction, so the event has to notice the
    // lost owner well after the fact, not just in the same frame.
    engine().RunFrames(2);

    event.Trigger({}, 1);

    EXPECT_THAT(journal, ElementsAre("keeper"));
    EXPECT_EQ(event.listeners.size(), 1u);
}

TEST_F(PrioritisedEvent, AListenerWithoutAnOwnerIsNeverCalled) {
    HitListener& orphan = Create("orphan").AddComponent<HitListener>(journal, "orphan");
    // A null owner counts as one that is gone. Priority 10 puts this listener first, and the
    // trigger still passes over it and takes it off the list.
    event.Insert(Bind(&orphan, &HitListener::OnHit), nullptr, 10);
    Listen("owned", 0);

    event.Trigger({}, 1);

    EXPECT_THAT(journal, ElementsAre("owned"));
    EXPECT_EQ(event.listeners.size(), 1u);
}

TEST_F(PrioritisedEvent, AListenerRemovingItselfLetsTheNextRunOnceAndIsGoneAfter) {
    HitListener& once = Create("once").AddComponent<HitListener>(journal, "once");
    once.event = &event;
    Listen("before", 1);
    event.Insert(Bind(&once, &HitListener::OnHitOnce), &once, 0);
    // Same priority as once, so it stands right behind it. When once removes itself, next moves
    // into its place, where a careless loop would skip it or run it twice.
    Listen("next", 0);
    Listen("last", -1);

    event.Trigger({}, 1);
    event.Trigger({}, 1);

    EXPECT_THAT(journal, ElementsAre("before", "once", "next", "last", "before", "next", "last"));
}

TEST_F(PrioritisedEvent, TheSameCallbackTwiceRunsTwiceRemoveTakesTheFirstAndRemoveAllBoth) {
    HitListener& twice = Listen("twice", 1);
    // The second copy outranks the first, so the list runs twice (5), other (3), twice (1).
    event.Insert(Bind(&twice, &HitListener::OnHit), &twice, 5);
    Listen("other", 3);

    event.Trigger({}, 1);
    EXPECT_THAT(journal, ElementsAre("twice", "other", "twice"));

    // Takes the first match in running order, not in insertion order, so priority 5 goes and 3, 1
    // remain.
    event.Remove(Bind(&twice, &HitListener::OnHit));
    EXPECT_THAT(Priorities(), ElementsAre(3, 1)) << "the higher-ranked copy went";

    event.Insert(Bind(&twice, &HitListener::OnHit), &twice, 7);
    // The list is now 7, 3, 1; both copies go, from either side of other.
    event.RemoveAllInstances(Bind(&twice, &HitListener::OnHit));
    EXPECT_THAT(Priorities(), ElementsAre(3));
}

TEST_F(PrioritisedEvent, RemovingACallbackNeverInsertedLeavesTheListenersAsTheyWere) {
    HitListener& a = Listen("a", 0);
    Listen("b", -500);
    Listen("c", 0);

    // Same object but another method, which is enough to make it a different callback, so neither
    // removal may touch a.
    event.Remove(Bind(&a, &HitListener::OnOtherHit));
    event.RemoveAllInstances(Bind(&a, &HitListener::OnOtherHit));
    event.Trigger({}, 1);

    EXPECT_THAT(journal, ElementsAre("a", "c", "b"));
}

TEST_F(PrioritisedEvent, AVirtualHandlerCallsTheOverrideAndIsRemovedFromTheBaseSite) {
    Events<> serve;
    Striker& striker = Create("Striker").AddComponent<Striker>(journal);
    CharacterBase* base = &striker;
    // Bound through the base pointer and the base method, yet the call is virtual and reaches the
    // override. Code that knows just the base can remove it with the same pair.
    serve.Insert(Bind(base, &CharacterBase::OnServe), base, 0);

    serve.Trigger();
    serve.Remove(Bind(base, &CharacterBase::OnServe));
    // The journal holds a single entry at the end, so this second trigger found nobody.
    serve.Trigger();

    EXPECT_THAT(journal, ElementsAre("striker"));
    EXPECT_TRUE(serve.listeners.empty());
}

using CallbackIdentity = JournalTest;

// Removal with a fresh Bind rests on this equality. If either half were ignored, a removal could
// take another object's listener or another handler of the same object.
TEST_F(CallbackIdentity, DelegatesAreEqualExactlyWhenTheyBindTheSameObjectAndMethod) {
    HitListener& a = Create("a").AddComponent<HitListener>(journal, "a");
    HitListener& b = Create("b").AddComponent<HitListener>(journal, "b");

    EXPECT_EQ(Bind(&a, &HitListener::OnHit), Bind(&a, &HitListener::OnHit));
    EXPECT_FALSE(Bind(&a, &HitListener::OnHit) == Bind(&b, &HitListener::OnHit));
    EXPECT_FALSE(Bind(&a, &HitListener::OnHit) == Bind(&a, &HitListener::OnOtherHit));
}

TEST(CallbackIdentityOfFunctions, AFunctionDelegateEqualsOnlyItsCopies) {
    auto made = Delegate<void()>::FromFunction([] {});
    auto copy = made;

    EXPECT_EQ(made, copy);
    // The same empty body still makes a different callback: functions cannot be compared, so
    // whoever wants to unsubscribe one has to keep the delegate or a copy.
    EXPECT_FALSE(made == Delegate<void()>::FromFunction([] {}));
    EXPECT_FALSE(Delegate<void()>{}) << "an empty delegate is absent";
}

// A plain event of a match: callbacks in subscription order, from the list of the raise's start.
class PlainEvent : public testing::Test {
  protected:
    // Each call makes a callback of its own, even for the same name, so a test that removes one
    // later must hold on to what this returns.
    Delegate<void()> Note(const std::string& name) {
        return Delegate<void()>::FromFunction([this, name] { journal.push_back(name); });
    }

    Event<void()> event;
    Journal journal;
};

TEST_F(PlainEvent, ARaiseCallsEveryCallbackInSubscriptionOrderDuplicatesTwice) {
    auto a = Note("a");
    event += a;
    event += Note("b");
    event += a;

    event.Raise();

    EXPECT_THAT(journal, ElementsAre("a", "b", "a"));
}

TEST_F(PlainEvent, UnsubscribeRemovesTheMostRecentEqualCallbackOrNothing) {
    auto a = Note("a");
    event += a;
    event += Note("b");
    event += a;

    // Takes the last equal callback, where the prioritised event's Remove takes the first: a, b, a
    // becomes a, b.
    event -= a;
    event -= Note("never subscribed");
    event.Raise();

    EXPECT_THAT(journal, ElementsAre("a", "b"));
}

TEST_F(PlainEvent, ChangesMadeDuringARaiseTakeEffectFromTheNextRaise) {
    auto victim = Note("victim");
    auto late = Note("late");
    // The first raise goes through first and victim, though victim is removed meanwhile. The
    // second goes through first and late; its removal finds nothing, and it adds another late,
    // leaving first, late, late for a third.
    event += Delegate<void()>::FromFunction([&] {
        journal.push_back("first");
        event -= victim;
        event += late;
    });
    event += victim;

    event.Raise();
    EXPECT_THAT(journal, ElementsAre("first", "victim"));
    journal.clear();
    event.Raise();
    EXPECT_THAT(journal, ElementsAre("first", "late")) << "the second late joins the third raise";
}

TEST_F(PlainEvent, AnEventWithoutSubscribersDoesNothing) {
    event.Raise();
    EXPECT_FALSE(event.HasSubscribers());
    EXPECT_THAT(journal, IsEmpty());
}

TEST(PlainQuery, ReturnsTheResultOfTheLastSubscriber) {
    Event<Vec2()> where;
    // Without subscribers a query still has to return something, and gives a default value.
    EXPECT_EQ(where.Raise(), Vec2{}) << "nobody to answer";

    where += Delegate<Vec2()>::FromFunction([] { return Vec2{0.1f, 0.2f}; });
    where += Delegate<Vec2()>::FromFunction([] { return Vec2{0.5f, 0.3f}; });

    // The earlier subscriber's answer is dropped, not combined with the later one.
    EXPECT_EQ(where.Raise(), (Vec2{0.5f, 0.3f}));
}

}  // namespace
