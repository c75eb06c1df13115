/*
 * Checks the lists of interactables an actor keeps, one per type, by registering and unregistering
 * objects directly and reading the lists back. Order follows registration, a repeated or null
 * registration changes nothing, and an object that leaves and returns goes to the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "world/InteractableActor.h"
#include "world/InteractableObject.h"

namespace {

// Copies the entries to plain pointers so a whole list compares at once. A missing list and an
// empty one both give an empty vector, so the checks that tell them apart call
// GetInteractablesByType themselves.
std::vector<InteractableObject*> Listed(InteractableActor* actor, InteractableType type) {
    std::vector<InteractableObject*> out;
    if (auto* list = actor->GetInteractablesByType(type))
        for (const auto& r : *list) out.push_back(r.Get());
    return out;
}

TEST(InteractableActor, KeepsEachTypeInRegistrationOrderOnce) {
    engine::Engine e;
    auto* actor = e.CreateObject("Actor")->AddComponent<InteractableActor>();
    auto make = [&](InteractableType t) {
        auto* o = e.CreateObject("Object")->AddComponent<InteractableObject>();
        o->type = t;
        return o;
    };
    // The vent is made before the door but registered after it, so the expected order cannot come
    // from creation order.
    auto* vent = make(InteractableType::MapInteraction);
    auto* door = make(InteractableType::MapInteraction);
    auto* target = make(InteractableType::MurderPlayer);
    EXPECT_EQ(actor->GetInteractablesByType(InteractableType::MapInteraction), nullptr) << "none ever registered";

    actor->RegestirInteractable(door);
    actor->RegestirInteractable(vent);
    actor->RegestirInteractable(door);  // already there
    actor->RegestirInteractable(target);
    actor->RegestirInteractable(nullptr);
    using List = std::vector<InteractableObject*>;
    EXPECT_EQ(Listed(actor, InteractableType::MapInteraction), (List{door, vent}));
    EXPECT_EQ(Listed(actor, InteractableType::MurderPlayer), (List{target}));

    actor->UnRegestirInteractable(door);
    actor->RegestirInteractable(door);
    EXPECT_EQ(Listed(actor, InteractableType::MapInteraction), (List{vent, door})) << "back at the end";

    engine::Destroy(&vent->GetGameObject());
    e.Step(0.02f);
    EXPECT_EQ(Listed(actor, InteractableType::MapInteraction), (List{door})) << "a destroyed object drops out";
    actor->UnRegestirInteractable(target);
    // A list outlives its last entry: it is empty here, not null as for a type never registered.
    ASSERT_NE(actor->GetInteractablesByType(InteractableType::MurderPlayer), nullptr);
    EXPECT_TRUE(Listed(actor, InteractableType::MurderPlayer).empty());
}

}  // namespace
