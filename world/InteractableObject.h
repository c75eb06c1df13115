#pragma once
// Something the local player can use in the world: a console, a vent, the meeting button, a
// player to kill, a body to report, a menu-room object. It sits on the object of its trigger
// volume; the actor's action capsule touching the volume puts the actor in its action range.
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/ContactReceiver.h"
#include "world/InteractableType.h"

class InteractableActor;

class InteractableObject : public engine::Component, public physics::ContactReceiver {
public:
    using HighlightCallback = std::function<void(InteractableActor&, bool)>;

    InteractableType type = InteractableType::MapInteraction;
    // Action range by distance (customRangeActive) instead of by volume contact.
    bool allowCustomRangeActive = false;
    float customRangeActive = 4.0f;
    bool requiredPointerOnMap = false;
    std::vector<engine::Ref<InteractableActor>> actorInActionRange;
    std::vector<HighlightCallback> onRangeHighlight;
    std::vector<HighlightCallback> onActionHighlight;

    InteractableType Type() const { return type; }
    bool AllowCustomRangeActive() const { return allowCustomRangeActive; }
    bool RequiredPointerOnMap() const { return requiredPointerOnMap; }
    void SetRequiredPointerOnMap(bool value) { requiredPointerOnMap = value; }
    bool IsEnable() const { return Enabled(); }

    // The actor is in this object's action range.
    virtual bool ContainsActor(const InteractableActor& actor) const;
    // Each calls its handler only while the actor is in the action range.
    void TriggerAction(InteractableActor& actor);
    void HoldAction(InteractableActor& actor);
    void ExitAction(InteractableActor& actor);

    // The use key pressed, held (every frame) and released on this object.
    virtual void OnTriggerAction(InteractableActor& actor) { (void)actor; }
    virtual void OnHoldAction(InteractableActor& actor) { (void)actor; }
    virtual void OnExitAction(InteractableActor& actor) { (void)actor; }
    virtual void OnRangeHihglight(InteractableActor& actor, bool active);
    virtual void OnActionHihglight(InteractableActor& actor, bool active);
    virtual void OnActorRegistered(InteractableActor& actor);
    virtual void OnActorUnRegistered(InteractableActor& actor);
    // Every frame for an enabled object the local actor lists.
    virtual void OnActorRangeUpdate(InteractableActor& actor, float sqrDistance);
    virtual void OnActorHit(InteractableActor& actor);
    virtual void OnActorExit(InteractableActor& actor);
    // Empties the action range and leaves every actor.
    virtual void OnHide();

    void OnTriggerEnter(physics::Collider& other) override;
    void OnTriggerExit(physics::Collider& other) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;
};
