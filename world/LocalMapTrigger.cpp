/*
 * Runs a map spot that needs two things before it can be used: an action and the interactable
 * flag. Setting the flag also switches the collider, so an inert spot takes no part in contacts.
 * Range and action highlights are tracked apart, and the actor callbacks redraw them only when
 * their flag changes.
 */
#include "world/LocalMapTrigger.h"

#include "core/EventManager.h"
#include "platform/engine/GameObject.h"
#include "world/Layers.h"
#include "world/LocalInteractablePointerEvent.h"

LocalMapTrigger::LocalMapTrigger() { type = InteractableType::MapInteraction; }

void LocalMapTrigger::OnCreate() { GetGameObject().SetLayer(Layers::Interactuable); }

void LocalMapTrigger::TakeParts() {
    // Runs once, from whichever of OnStart, Reset or SetIsInteractable comes first, so a trigger
    // armed before its start already has its collider. Parts assigned beforehand are kept.
    if (started_) return;
    started_ = true;
    if (!highlighter) highlighter = GetGameObject().GetComponent<Highlighter>();
    if (!collider) collider = GetGameObject().GetComponent<physics::Collider>();
}

void LocalMapTrigger::OnStart() {
    TakeParts();
    HighlightsOff();
    // Inert from the start: not even an actor can register it. Something armed it before its
    // start keeps its volume.
    if (!isInteractable_) SetVolume(false);
}

bool LocalMapTrigger::IsColliderEnabled() const {
    if (auto* c = collider.Get()) return c->Enabled();
    // Without a collider the interactable flag stands in for it.
    return isInteractable_;
}

void LocalMapTrigger::SetVolume(bool on) {
    if (auto* c = collider.Get()) c->SetEnabled(on);
}

void LocalMapTrigger::ShowBorder(bool on) {
    if (auto* h = highlighter.Get()) h->OnTriggerBorderHighlight(on);
}

void LocalMapTrigger::ShowFill(bool on) {
    if (auto* h = highlighter.Get()) h->OnTriggerFillHighlight(on);
}

void LocalMapTrigger::HighlightsOff() {
    ShowFill(false);
    ShowBorder(false);
}

void LocalMapTrigger::Reset() {
    TakeParts();
    // Cleared directly, since SetOnInteract would raise the pointer event.
    onInteract_ = nullptr;
    isInteractable_ = false;
    SetVolume(false);
    HighlightsOff();
    isRangeHighlighted_ = false;
    isActionHighlighted_ = false;
}

void LocalMapTrigger::SetIsInteractable(bool value) {
    TakeParts();
    isInteractable_ = value;
    SetVolume(value);
    // Turning it off keeps the action, so a later true makes the trigger usable again without
    // re-arming.
    if (value) return;
    OnHide();
    HighlightsOff();
    isRangeHighlighted_ = false;
    isActionHighlighted_ = false;
}

void LocalMapTrigger::SetOnInteract(std::function<void()> action) {
    onInteract_ = std::move(action);
    LocalInteractablePointerEvent e;
    e.interactable = this;
    e.active = requiredPointerOnMap;
    RaiseEvent(e);
}

void LocalMapTrigger::OnTriggerAction(InteractableActor&) {
    if (!isInteractable_ || !onInteract_) return;
    // A copy: the action may re-arm or reset this trigger.
    auto action = onInteract_;
    action();
}

void LocalMapTrigger::OnRangeHihglight(InteractableActor&, bool active) {
    if (active == isRangeHighlighted_) return;
    isRangeHighlighted_ = active;
    ShowBorder(active);
}

void LocalMapTrigger::OnActionHihglight(InteractableActor&, bool active) {
    if (active == isActionHighlighted_) return;
    isActionHighlighted_ = active;
    ShowFill(active);
}
