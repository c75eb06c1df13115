/*
 * Checks the event bus by recording listener calls as short strings and comparing the whole
 * sequence, so order, repeats and omissions all show. The fixture creates three listeners in one
 * engine; a ping runs through the bus into their handlers, which append to a shared log that
 * Take() empties. A hook on each listener lets a test change the registrations, or throw, in the
 * middle of a dispatch. The tests build on the rule that a dispatch works from the listeners
 * registered when it began.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"

namespace {

struct PingEvent : GameEvent {
    int n = 0;
};
struct SpecialPingEvent : PingEvent {};
struct OtherEvent : GameEvent {};

// Points at the log of the running fixture. Listeners are created by AddComponent without
// arguments, so they reach the log through this global; SetUp must set it before any event is
// sent.
std::vector<std::string>* calls = nullptr;

struct Listener : engine::Component {
    std::string id;
    std::function<void()> onPing;
    void OnPing(const PingEvent& e) {
        // Logged before the hook runs, so a listener that throws still leaves its entry.
        calls->push_back(id + std::to_string(e.n));
        if (onPing) onPing();
    }
    void OnPingToo(const PingEvent& e) { calls->push_back(id + "too" + std::to_string(e.n)); }
    void OnBase(const GameEvent&) { calls->push_back(id + "base"); }
};

class EventBus : public ::testing::Test {
public:
    void SetUp() override {
        calls = &log;
        bus = EventManager::Instance();
        a = Make("a");
        b = Make("b");
        c = Make("c");
    }
    // The log is a member of the fixture and dies with it, so the global pointer is cleared first.
    void TearDown() override { calls = nullptr; }
    Listener* Make(const char* id) {
        auto* l = e.CreateObject(id)->AddComponent<Listener>();
        l->id = id;
        return l;
    }
    void Ping(int n) {
        PingEvent p;
        p.n = n;
        bus->Trigger(p);
    }
    // Hands over the log and leaves it empty, so each expectation covers only the events since the
    // previous call.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    engine::Engine e;
    std::vector<std::string> log;
    EventManager* bus = nullptr;
    Listener *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(EventBus, OrderDuplicatesExactClassAndRemoval) {
    bus->AddListener(a, &Listener::OnPing);
    bus->AddListener(b, &Listener::OnPing);
    // The repeat neither adds a second call nor moves a to the back: the log below still begins
    // with a1.
    bus->AddListener(a, &Listener::OnPing);  // equal: ignored
    bus->AddListener(a, &Listener::OnPingToo);
    Ping(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a1", "b1", "atoo1"}));

    SpecialPingEvent special;
    // SpecialPingEvent derives from PingEvent, yet PingEvent listeners stay silent because
    // listeners are looked up by the exact event class.
    bus->Trigger(special);  // no dispatch by inheritance
    bus->Trigger(OtherEvent{});
    EXPECT_TRUE(Take().empty());

    // a freshly built delegate for the same object and method removes the registered one
    EventManager::EventDelegate<PingEvent> fresh(a, &Listener::OnPing);
    EXPECT_TRUE(bus->HasListener(fresh));
    bus->RemoveListener(fresh);
    EXPECT_FALSE(bus->HasListener(a, &Listener::OnPing));
    EXPECT_TRUE(bus->HasListener(a, &Listener::OnPingToo));  // other method of the same owner stays
    bus->RemoveListener(c, &Listener::OnPing);               // not registered: ignored
    Ping(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"b2", "atoo2"}));
    bus->RemoveListener(b, &Listener::OnPing);
    bus->RemoveListener(a, &Listener::OnPingToo);
    EXPECT_EQ(bus->ListenerCount<PingEvent>(), 0u);
    Ping(3);
    EXPECT_TRUE(Take().empty());
}

// Each case arranges listeners and a hook, then sends two pings. The first shows that a change
// made during a dispatch leaves that dispatch alone; the second shows that the change has taken
// effect.
TEST_F(EventBus, ChangesDuringDispatchUseTheSnapshot) {
    struct Case {
        const char* name;
        std::function<void(EventBus&)> arrange;
        std::vector<std::string> first, second;
    };
    std::vector<Case> cases = {
        {"removing a later listener: it still gets this event, not the next",
         [](EventBus& t) {
             t.a->onPing = [&t] { t.bus->RemoveListener(t.b, &Listener::OnPing); };
             t.bus->AddListener(t.a, &Listener::OnPing);
             t.bus->AddListener(t.b, &Listener::OnPing);
         },
         {"a1", "b1"},
         {"a2"}},
        {"adding during dispatch: first called on the next event",
         [](EventBus& t) {
             t.a->onPing = [&t] { t.bus->AddListener(t.c, &Listener::OnPing); };
             t.bus->AddListener(t.a, &Listener::OnPing);
         },
         {"a1"},
         {"a2", "c2"}},
        {"removing every listener during dispatch ends cleanly",
         [](EventBus& t) {
             // Here a removes itself and b while the bus is still walking its listeners. b1 is
             // logged all the same, and the second ping reaches nobody.
             t.a->onPing = [&t] {
                 t.bus->RemoveListener(t.a, &Listener::OnPing);
                 t.bus->RemoveListener(t.b, &Listener::OnPing);
             };
             t.bus->AddListener(t.a, &Listener::OnPing);
             t.bus->AddListener(t.b, &Listener::OnPing);
         },
         {"a1", "b1"},
         {}},
        {"a listener removing itself",
         [](EventBus& t) {
             t.a->onPing = [&t] { t.bus->RemoveListener(t.a, &Listener::OnPing); };
             t.bus->AddListener(t.a, &Listener::OnPing);
             t.bus->AddListener(t.b, &Listener::OnPing);
         },
         {"a1", "b1"},
         {"b2"}},
    };
    for (auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        // The cases share one bus, so registrations left by the previous case are removed first.
        // Removing a listener that is not registered does nothing, which allows this blanket
        // sweep.
        for (auto* l : {a, b, c})
            for (auto m : {&Listener::OnPing, &Listener::OnPingToo}) bus->RemoveListener(l, m);
        for (auto* l : {a, b, c}) l->onPing = nullptr;
        Take();
        tc.arrange(*this);
        Ping(1);
        EXPECT_EQ(Take(), tc.first);
        // Without its hook, the second ping shows only what the first one changed and makes no
        // further changes of its own.
        for (auto* l : {a, b, c}) l->onPing = nullptr;
        Ping(2);
        EXPECT_EQ(Take(), tc.second);
    }
}

TEST_F(EventBus, OneShotListeners) {
    bus->AddListenerOnce(a, &Listener::OnPing);
    bus->AddListener(b, &Listener::OnPing);
    // b keeps its lasting registration and is not turned into a one-shot, which is why b2 appears
    // after the second ping.
    bus->AddListenerOnce(b, &Listener::OnPing);  // already registered: records nothing
    EXPECT_TRUE(bus->HasListener(a, &Listener::OnPing));
    Ping(1);
    Ping(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a1", "b1", "b2"}));
    EXPECT_FALSE(bus->HasListener(a, &Listener::OnPing));
    EXPECT_TRUE(bus->HasListener(b, &Listener::OnPing));

    // a one-shot listener added during a dispatch is kept for the next event
    b->onPing = [this] { bus->AddListenerOnce(c, &Listener::OnPing); };
    Ping(3);
    // Cleared so that the next ping does not register c again. c then runs once, on event 4, and
    // is absent from event 5.
    b->onPing = nullptr;
    Ping(4);
    Ping(5);
    EXPECT_EQ(Take(), (std::vector<std::string>{"b3", "b4", "c4", "b5"}));
}

// The exception leaves through Trigger and the remaining listeners miss that event. The bus must
// stay usable afterwards: b and c are still registered and receive the second ping, while the
// one-shot a was used up before the throw.
TEST_F(EventBus, ThrowingListenerStopsTheDispatch) {
    b->onPing = [] { throw std::runtime_error("listener failed"); };
    bus->AddListenerOnce(a, &Listener::OnPing);
    bus->AddListener(b, &Listener::OnPing);
    bus->AddListener(c, &Listener::OnPing);
    EXPECT_THROW(Ping(1), std::runtime_error);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a1", "b1"}));  // c never ran
    EXPECT_FALSE(bus->HasListener(a, &Listener::OnPing));       // the one-shot that ran is gone
    b->onPing = nullptr;
    Ping(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"b2", "c2"}));
}

TEST_F(EventBus, BaseClassListenerAndSubscriptions) {
    // Listening for the base class is not a way to hear every event: a ping passes it by, and only
    // an event of class GameEvent itself arrives.
    bus->AddListener<GameEvent>(a, &Listener::OnBase);
    Ping(1);
    EXPECT_TRUE(Take().empty());
    bus->Trigger(GameEvent{});
    EXPECT_EQ(Take(), (std::vector<std::string>{"abase"}));

    int seen = 0;
    // The returned id is the handle for removal, as a lambda has no owner and method to compare.
    // Had the subscription survived, seen would be 10.
    auto id = bus->Subscribe<PingEvent>([&](const PingEvent& p) { seen += p.n; });
    Ping(5);
    bus->Unsubscribe<PingEvent>(id);
    Ping(5);
    EXPECT_EQ(seen, 5);
}

TEST_F(EventBus, FreedOwnerIsSkippedAndGuardedRemovalAfterQuit) {
    bus->AddListener(a, &Listener::OnPing);
    bus->AddListener(b, &Listener::OnPing);
    e.Destroy(&a->GetGameObject());
    // The step lets the destruction take effect; after it, the bus still has an entry for a whose
    // owner is gone and must pass over it.
    e.Step(0.01f);  // a is freed without having removed its listener
    Ping(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"b1"}));
    e.Quit();
    EXPECT_FALSE(Singleton<EventManager>::HasInstance());
    // Once the engine has quit, Instance() returns null and does not build a new manager, so code
    // that runs during shutdown has to check the result.
    EXPECT_EQ(EventManager::Instance(), nullptr);
}

}  // namespace
