#pragma once
// The interaction actor of a player: the interactables its vision range registered, by type,
// and, for the local player, the per-frame pick of the nearest usable one of each type (which
// gets the action highlight).
#include <map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Collider.h"
#include "world/InteractableObject.h"
#include "world/InteractableType.h"
#include "world/VisionRange.h"

class GamePlayer;
class InteractableActorRange;

class InteractableActor : public engine::Component {
public:
    using List = std::vector<engine::Ref<InteractableObject>>;

    engine::Ref<physics::CapsuleCollider> actionRangeCollider;
    engine::Ref<InteractableActorRange> visionRange;
    bool isLocalPlayer = false;
    // The vision radius last set, in world units.
    float visionRangeRadius = VisionRange::kDefaultRadius;

    bool IsLocalPlayer() const { return isLocalPlayer; }
    void SetIsLocalPlayer(bool value) { isLocalPlayer = value; }
    // The registered list of that type; null when the type was never registered.
    const List* GetInteractablesByType(InteractableType type);
    void SetActionRange(float radius);
    void SetVisionRange(float radius);
    // The player's vision radius (VisionRangeFor); 12 for no player.
    void SetVisionRangeByGamePlayer(const GamePlayer* player);
    // A live, enabled interactable of the type has this actor in its action range.
    bool HasInteractableAvailableOnRange(InteractableType type) const;

    virtual void RegestirInteractable(InteractableObject* interactable);
    virtual void UnRegestirInteractable(InteractableObject* interactable);
    void ForceToUnRegisterInteractable(InteractableObject* interactable);
    void UnRegisterAllInteractables(bool onDestroy);
    virtual void OnInteractableTriggerEnter(physics::Collider& collider);
    virtual void OnInteractableTriggerExit(physics::Collider& collider);

    // The per-frame pick (what OnUpdate runs for a local actor).
    void SelectNearest();

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::map<InteractableType, List> interactablesDic_;
    bool unregisteredFromService_ = false;
};
