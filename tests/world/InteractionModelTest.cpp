/*
 * Checks how registrations and contacts become range and action highlights. Registering an
 * interactable lists it with the actor and turns its range highlight on; a hit puts the actor in
 * the interactable's action set. On each engine step the local player's actor then picks one
 * usable interactable and gives it the action highlight. Most tests make the registration and hit
 * calls by hand, so each rule can be tried alone, and the last one lets moving colliders cause
 * them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody.h"
#include "world/InteractableActor.h"
#include "world/InteractableActorRange.h"
#include "world/InteractableObject.h"
#include "world/InteractableService.h"
#include "world/WorldTemplates.h"

namespace {

using engine::Vector3;

// Records the highlight calls an interactable gets, as "range on", "action off"...
struct Lit {
    // The callbacks hold this object's address, so it must stay where it is after Attach and live
    // as long as the interactable can call back. The two flags keep the latest state, the log the
    // order of calls.
    std::vector<std::string> log;
    bool range = false, action = false;
    void Attach(InteractableObject* o) {
        o->onRangeHighlight.push_back([this](InteractableActor&, bool on) {
            range = on;
            log.push_back(on ? "range on" : "range off");
        });
        o->onActionHighlight.push_back([this](InteractableActor&, bool on) {
            action = on;
            log.push_back(on ? "action on" : "action off");
        });
    }
};

// Counts range updates and passes them on to the base class, so the interactable behaves as usual
// while a test can see whether the actor updated it.
struct Counting : InteractableObject {
    int rangeUpdates = 0;
    void OnActorRangeUpdate(InteractableActor& a, float sq) override {
        ++rangeUpdates;
        InteractableObject::OnActorRangeUpdate(a, sq);
    }
};

// An engine with one local player's actor and no colliders, so contacts happen only when a test
// calls for them. The local flag is set before the first step, because the actor registers with
// the service there.
struct FakeFeed {
    engine::Engine e;
    InteractableActor* actor = nullptr;
    FakeFeed() {
        actor = e.CreateObject("Actor")->AddComponent<InteractableActor>();
        actor->isLocalPlayer = true;
        e.Step(0.02f);  // start: registers with the service
    }
    Counting* Make(const char* name, Vector3 at, InteractableType type = InteractableType::MapInteraction) {
        auto* o = e.CreateObject(name)->AddComponent<Counting>();
        // The type is set before the object is registered, since the actor files its entries by
        // type.
        o->type = type;
        o->GetTransform().SetPosition(at);
        return o;
    }
};

// The per-frame pick: among the usable interactables of a type the strictly nearest wins, ties
// to the one registered first; only it has the action highlight.
TEST(InteractionModel, PickTableWithAFakeContactFeed) {
    // A position, whether the actor gets a hit on the object, and whether the component is
    // enabled. Every entry is registered, even one that is out of action range or disabled.
    struct Entry {
        Vector3 at;
        bool inAction;
        bool enabled;
    };
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        // Index into entries, which is also the registration order; -1 means that none may have
        // the action highlight.
        int winner;
    };
    // In the height row the first object is nearer on the floor, 1 against 2, but its squared
    // distance is 1 + 25 = 26 against 4, so the second wins. In the tie row both squared distances
    // are 4 and the earlier registration decides.
    const Case cases[] = {
        {"nearest in action range", {{{3, 0, 0}, true, true}, {{1, 0, 0}, true, true}, {{2, 0, 0}, true, true}}, 1},
        {"tie goes to the first registered", {{{0, 0, 2}, true, true}, {{2, 0, 0}, true, true}}, 0},
        {"the nearest is out of action range", {{{1, 0, 0}, false, true}, {{3, 0, 0}, true, true}}, 1},
        {"disabled never wins", {{{1, 0, 0}, true, false}, {{3, 0, 0}, true, true}}, 1},
        {"height counts (3D distance)", {{{1, 5, 0}, true, true}, {{2, 0, 0}, true, true}}, 1},
        {"nothing in action range", {{{1, 0, 0}, false, true}}, -1},
    };
    for (const auto& c : cases) {
        FakeFeed f;
        std::vector<Counting*> objects;
        // Sized once before any Attach: growing the vector later would move the elements and leave
        // the callbacks with old addresses.
        std::vector<Lit> lit(c.entries.size());
        for (size_t i = 0; i < c.entries.size(); ++i) {
            auto* o = f.Make("O", c.entries[i].at);
            lit[i].Attach(o);
            // A disabled component still hears its contacts, so it can be registered.
            o->SetEnabled(c.entries[i].enabled);
            f.actor->RegestirInteractable(o);
            if (c.entries[i].inAction) o->OnActorHit(*f.actor);
            objects.push_back(o);
        }
        // Several frames, so that a pick which changed from one frame to the next with nothing
        // moved would show up.
        for (int frame = 0; frame < 3; ++frame) f.e.Step(0.02f);
        for (size_t i = 0; i < objects.size(); ++i) {
            EXPECT_EQ(lit[i].action, static_cast<int>(i) == c.winner) << c.what << " #" << i;
            if (!c.entries[i].enabled) {
                // A disabled object gets no distance update even after a hit, yet it is still told
                // that its action highlight is off.
                EXPECT_EQ(objects[i]->rangeUpdates, 0) << c.what;
                EXPECT_EQ(lit[i].log.back(), "action off") << c.what << ": told every frame";
            }
        }
        // True exactly when some entry is both hit and enabled; in this table that is also when
        // there is a winner.
        EXPECT_EQ(f.actor->HasInteractableAvailableOnRange(InteractableType::MapInteraction),
                  c.winner >= 0 || std::any_of(c.entries.begin(), c.entries.end(),
                                               [](const Entry& e) { return e.inAction && e.enabled; }))
            << c.what;
    }
}

TEST(InteractionModel, RegistrationHighlightsAndTheirEnds) {
    FakeFeed f;
    auto* a = f.Make("A", {1, 0, 0});
    auto* b = f.Make("B", {2, 0, 0});
    Lit la, lb;
    la.Attach(a);
    lb.Attach(b);
    f.actor->RegestirInteractable(a);
    f.actor->RegestirInteractable(a);  // twice: ignored
    f.actor->RegestirInteractable(b);
    EXPECT_EQ(la.log, std::vector<std::string>{"range on"});
    // Being registered is not enough to be available: that takes a hit as well, which comes next.
    EXPECT_FALSE(f.actor->HasInteractableAvailableOnRange(InteractableType::MapInteraction));
    a->OnActorHit(*f.actor);
    f.e.Step(0.02f);
    EXPECT_TRUE(la.action);

    // Disabled while highlighted: it empties its action set and leaves the actor (range off,
    // then action off).
    la.log.clear();
    a->SetEnabled(false);
    EXPECT_EQ(la.log, (std::vector<std::string>{"range off", "action off"}));
    EXPECT_FALSE(a->ContainsActor(*f.actor));
    // Only b is left, as a took itself off the actor's list when it was disabled.
    EXPECT_EQ(f.actor->GetInteractablesByType(InteractableType::MapInteraction)->size(), 1u);

    // Unregistering what is not registered does nothing; the forced form still calls back.
    lb.log.clear();
    // Already off the list, so the plain call adds nothing to the two entries in the log. The
    // forced call skips that condition and adds two more, making four.
    f.actor->UnRegestirInteractable(a);
    EXPECT_TRUE(la.log.size() == 2);
    f.actor->ForceToUnRegisterInteractable(a);
    EXPECT_EQ(la.log.size(), 4u);

    // Disabling the actor switches both highlights off; destroying it calls nothing.
    lb.log.clear();
    f.actor->SetEnabled(false);
    // b was never hit and so never had the action highlight, but it is told action off all the
    // same: the actor does not look at the current state first.
    EXPECT_EQ(lb.log, (std::vector<std::string>{"range off", "action off"}));
    f.actor->SetEnabled(true);
    // Registered again so that the actor has an entry when it is destroyed; with an empty list, a
    // silent log would prove nothing.
    f.actor->RegestirInteractable(b);
    lb.log.clear();
    engine::Destroy(&f.actor->GetGameObject());
    f.e.Step(0.02f);
    EXPECT_TRUE(lb.log.empty());
    EXPECT_EQ(InteractableService::Instance()->GetLocalPlayer(), nullptr);
}

// A murder or body interactable decides its action range by distance every frame.
TEST(InteractionModel, CustomRangeLeavesByDistance) {
    FakeFeed f;
    auto* body = f.Make("Body", {3, 0, 0}, InteractableType::BodyReport);
    body->allowCustomRangeActive = true;
    Lit lit;
    lit.Attach(body);
    f.actor->RegestirInteractable(body);
    struct Step {
        Vector3 at;
        bool inRange;
    };
    // The limit is 4 units and includes 4 itself: at 4.01 the body is out. The last row brings it
    // back to a distance of 1 on the other side, so leaving is not final and the sign of x does
    // not matter.
    const Step steps[] = {{{3, 0, 0}, true}, {{4, 0, 0}, true}, {{4.01f, 0, 0}, false}, {{-1, 0, 0}, true}};
    // Placed on the actor's own object, so the contact end passed to the body below is one that
    // belongs to this actor.
    auto* capsule = f.actor->GetGameObject().AddComponent<physics::CapsuleCollider>();
    for (const auto& s : steps) {
        body->GetTransform().SetPosition(s.at);
        body->OnTriggerExit(*capsule);  // contact ends are ignored
        // Membership is worked out during the step, so both checks have to follow it.
        f.e.Step(0.02f);
        EXPECT_EQ(body->ContainsActor(*f.actor), s.inRange) << s.at.x;
        EXPECT_EQ(lit.action, s.inRange) << s.at.x;
    }
}

// The local flag is left unset. Registration still turns the range highlight on, but a hit and
// three frames bring no action highlight.
TEST(InteractionModel, NonLocalActorRegistersButNeverPicks) {
    engine::Engine e;
    auto* actor = e.CreateObject("Remote")->AddComponent<InteractableActor>();
    auto* o = e.CreateObject("O")->AddComponent<InteractableObject>();
    Lit lit;
    lit.Attach(o);
    actor->RegestirInteractable(o);
    o->OnActorHit(*actor);
    e.StepFrames(3);
    EXPECT_EQ(lit.log, std::vector<std::string>{"range on"});
    // A second registration of the same actor with the service is refused.
    auto* service = InteractableService::Instance();
    // The actor is already with the service after the frames above, so registering it by hand must
    // leave the count as it was.
    const size_t before = service->Actors().size();
    service->RegisterActor(actor);
    EXPECT_EQ(service->Actors().size(), before);
}

// Contacts that reach a range before it has an actor wait in a queue, and SetActor replays them as
// registrations. First stays listed although its contact ended, because an end that arrives early
// is not queued.
TEST(InteractionModel, QueuedContactsReplayInOrderSkippingDestroyed) {
    engine::Engine e;
    auto* range = e.CreateObject("Range")->AddComponent<InteractableActorRange>();
    auto* actorGo = e.CreateObject("Actor");
    auto* actor = actorGo->AddComponent<InteractableActor>();
    std::vector<physics::Collider*> volumes;
    for (const char* name : {"First", "Gone", "Third"}) {
        auto* go = e.CreateObject(name);
        go->AddComponent<InteractableObject>();
        volumes.push_back(go->AddComponent<physics::BoxCollider>());
        range->OnTriggerEnter(*volumes.back());
    }
    // No step runs between this and SetActor, so the replay must pass over an object that was
    // destroyed in the same frame.
    engine::Destroy(&volumes[1]->GetGameObject());
    range->OnTriggerExit(*volumes[0]);  // before the actor: dropped
    range->SetActor(actor);
    const auto* list = actor->GetInteractablesByType(InteractableType::MapInteraction);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0]->GetGameObject().Name(), "First");
    EXPECT_EQ((*list)[1]->GetGameObject().Name(), "Third");
}

// The same pick through the physics: the actor template's vision capsule registers the consoles,
// its action capsule touching a console's volume puts it in range.
TEST(InteractionModel, PickThroughPhysicsContacts) {
    engine::Engine e;
    WorldTemplates::Register(e);
    auto* player = e.CreateObject("State(Local)");
    player->SetLayer(physics::layer::Player);
    auto* body = player->AddComponent<physics::Rigidbody>();
    auto* actorRoot = e.Instantiate(WorldTemplates::kInteractableActor, &player->GetTransform());
    ASSERT_NE(actorRoot, nullptr);
    auto* actor = actorRoot->GetComponentInChildren<InteractableActor>(true);
    ASSERT_NE(actor, nullptr);
    // Set before the first step, so that the service knows this actor as the local player when it
    // registers.
    actor->isLocalPlayer = true;
    auto console = [&](const char* name, Vector3 at) {
        auto* go = e.CreateObject(name);
        go->SetLayer(physics::layer::Interactuable);
        go->GetTransform().SetPosition(at);
        auto* v = go->AddComponent<physics::BoxCollider>();
        // Half of 2 is 1, so Near covers x from 3 to 5 and Far from 29 to 31. From the origin only
        // Near is within 12 units.
        v->size = {2, 1, 2};
        // As a trigger the volume reports contacts without blocking the player, who has to move
        // into it.
        v->SetIsTrigger(true);
        auto* o = go->AddComponent<InteractableObject>();
        return o;
    };
    auto* near = console("Near", {4, 0, 0});
    auto* far = console("Far", {30, 0, 0});
    Lit ln, lf;
    ln.Attach(near);
    lf.Attach(far);
    e.StepFrames(3);
    EXPECT_EQ(InteractableService::Instance()->GetLocalPlayer(), actor);
    EXPECT_TRUE(ln.range) << "inside the 12-unit vision capsule";
    EXPECT_FALSE(lf.range);
    EXPECT_FALSE(ln.action) << "not yet within the action capsule";

    body->velocity = {4, 0, 0};
    // At most 300 frames of 1/60 s, or 5 s, in which 4 units per second cover 20 units; the near
    // side of the console is 3 away. The loop ends on the first highlighted frame, before the
    // player can walk out of the other side.
    for (int i = 0; i < 300 && !ln.action; ++i) e.Step(1.0f / 60.0f);
    EXPECT_TRUE(ln.action);
    EXPECT_TRUE(actor->HasInteractableAvailableOnRange(InteractableType::MapInteraction));
    // Stopped before being moved, or the body would carry on towards the console during the next
    // frames.
    body->velocity = {};
    body->SetPosition({0, 0, 0});
    e.StepFrames(3);
    EXPECT_FALSE(ln.action) << "the action capsule left the volume";
    EXPECT_TRUE(ln.range);
    // Near now ends 30 units away and Far 4 units away, so the two swap places in the vision
    // capsule.
    body->SetPosition({35, 0, 0});
    e.StepFrames(3);
    EXPECT_FALSE(ln.range) << "out of vision: unregistered";
    EXPECT_TRUE(lf.range);
}

}  // namespace
