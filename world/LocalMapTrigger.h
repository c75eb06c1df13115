#pragma once
// A fixed spot of the map used with the action key (task console, repair point, meeting button,
// admin map, cameras desk, vitals machine). Inert until armed with an action and made
// interactable; a border highlight while the player is near, a fill while it is the target.
#include <functional>

#include "platform/engine/Ref.h"
#include "platform/physics/Collider.h"
#include "world/Highlighter.h"
#include "world/InteractableObject.h"

class LocalMapTrigger : public InteractableObject {
public:
    LocalMapTrigger();

    engine::Ref<Highlighter> highlighter;
    engine::Ref<physics::Collider> collider;

    // Whether the trigger's volume takes part in contacts.
    bool IsColliderEnabled() const;
    bool IsInteractable() const { return isInteractable_; }
    bool HasInteraction() const { return static_cast<bool>(onInteract_); }
    bool IsRangeHighlighted() const { return isRangeHighlighted_; }
    bool IsActionHighlighted() const { return isActionHighlighted_; }

    // Drops the action, makes it non-interactable, disables its volume and clears its highlights
    // (it stays registered with actors).
    virtual void Reset();
    virtual void SetIsInteractable(bool value);
    // Raises the pointer event with requiredPointerOnMap.
    virtual void SetOnInteract(std::function<void()> action);

    void OnTriggerAction(InteractableActor& actor) override;
    void OnHoldAction(InteractableActor& actor) override { (void)actor; }
    void OnExitAction(InteractableActor& actor) override { (void)actor; }
    void OnRangeHihglight(InteractableActor& actor, bool active) override;
    void OnActionHihglight(InteractableActor& actor, bool active) override;

protected:
    void OnCreate() override;
    void OnStart() override;
    // Where the border and fill go: the trigger's highlighter unless a subclass says otherwise.
    virtual void ShowBorder(bool on);
    virtual void ShowFill(bool on);

private:
    void TakeParts();
    void HighlightsOff();
    void SetVolume(bool on);

    std::function<void()> onInteract_;
    bool isInteractable_ = false;
    bool isRangeHighlighted_ = false;
    bool isActionHighlighted_ = false;
    bool started_ = false;
};
