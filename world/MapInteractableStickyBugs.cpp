/*
 * Runs a hold that frees a stuck player. Init prepares the body's highlighter, which Enable needs;
 * OnHoldAction starts the hold, OnUpdate adds up frame time, and a full hold raises the event and
 * disables the target. Letting go, losing the highlight and Disable all pass through
 * ResetProgress, so a broken hold starts again from zero.
 */
#include "world/MapInteractableStickyBugs.h"

#include "characters/BaseCharacterEquipment.h"
#include "core/EventManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderer.h"
#include "world/InteractableActor.h"
#include "world/LocalInteractablePointerEvent.h"
#include "world/MeshHighlighter.h"
#include "match/OnUnstickPlayerEvent.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

// Body must be set beforehand; without one nothing is prepared or marked as initialised.
void MapInteractableStickyBugs::Init() {
    if (!body) return;
    highlightRenderers_.clear();
    for (render::Renderer* r : body->GetGameObject().GetComponentsInChildren<render::Renderer>(true))
        highlightRenderers_.emplace_back(r);
    auto* h = body->GetGameObject().GetComponent<MeshHighlighter>();
    if (!h) h = body->GetGameObject().AddComponent<MeshHighlighter>();
    h->SetRenderers(highlightRenderers_);
    h->SetHighlightColor(hihglightColor);
    h->SetOutlineColor(outlineColor);
    h->Init();
    highlighter = h;
    // A canvas that is already set is kept, but its camera is renewed on every call.
    if (!canvas) canvas = GetGameObject().GetComponentInChildren<ui::Canvas>(true);
    if (auto* c = canvas.Get()) c->worldCamera = render::Camera::Main();
    initialized_ = true;
}

void MapInteractableStickyBugs::SetVolume(bool on) {
    for (auto* c : GetGameObject().GetComponents<physics::Collider>()) c->SetEnabled(on);
}

// Without an event manager the pointer request is dropped, and Enable and Disable still complete
// their other steps.
void MapInteractableStickyBugs::RaisePointer(bool active) {
    if (!Singleton<EventManager>::HasInstance()) return;
    LocalInteractablePointerEvent e;
    e.interactable = this;
    e.active = active;
    RaiseEvent(e);
}

void MapInteractableStickyBugs::ClearHighlight() {
    isActionHighlighted = false;
    if (auto* h = highlighter.Get()) h->OnClearHighlight();
}

void MapInteractableStickyBugs::Enable() {
    if (!highlighter) return;
    if (auto* c = container.Get()) c->SetActive(true);
    ClearHighlight();
    // The flag is set before the event is raised, so a listener that reads it through the
    // interactable sees the new state.
    requiredPointerOnMap = true;
    RaisePointer(true);
    GetGameObject().SetActive(true);
    SetEnabled(true);
    SetVolume(true);
    on_ = true;
}

// There is no check of on_, so a repeated call is allowed and withdraws the pointer again.
void MapInteractableStickyBugs::Disable() {
    ResetProgress();
    if (auto* c = container.Get()) c->SetActive(false);
    ClearHighlight();
    requiredPointerOnMap = false;
    RaisePointer(false);
    on_ = false;
    SetEnabled(false);
    SetVolume(false);
    OnHide();
}

void MapInteractableStickyBugs::ResetProgress() {
    elapsedTime = 0;
    isHolding = false;
    if (auto* ring = imageProgress.Get()) ring->SetFillAmount(0);
}

void MapInteractableStickyBugs::OnActionHihglight(InteractableActor& actor, bool active) {
    // The base is told before the change check, so it also hears of calls that leave the highlight
    // as it was.
    InteractableObject::OnActionHihglight(actor, active);
    if (active == isActionHighlighted) return;
    isActionHighlighted = active;
    ShowMeshHighlight(highlighter.Get(), active, hihglightColor, outlineColor);
    if (!active) ResetProgress();
}

// With 5 s needed, 2 s of holding give 0.4. A needed time of 0 or less counts as full, which
// avoids the division, and the last frame's surplus is cut to 1.
float MapInteractableStickyBugs::HoldProgress() const {
    if (timeToUnstickPlayer <= 0) return 1;
    const float p = elapsedTime / timeToUnstickPlayer;
    return p < 1 ? p : 1;
}

void MapInteractableStickyBugs::OnHoldAction(InteractableActor& actor) {
    (void)actor;
    // A target that is off ignores the hold, so no time is counted for it.
    if (on_) isHolding = true;
}

void MapInteractableStickyBugs::OnExitAction(InteractableActor& actor) {
    (void)actor;
    ResetProgress();
}

void MapInteractableStickyBugs::OnUpdate() {
    if (!on_ || !isHolding) return;
    elapsedTime += GetEngine().GetTime().DeltaTime();
    if (auto* ring = imageProgress.Get()) ring->SetFillAmount(HoldProgress());
    if (elapsedTime < timeToUnstickPlayer) return;
    // The target is reset and disabled below even without an event manager. Clearing isHolding and
    // on_ makes the next update return early, so one hold raises one event.
    if (auto* events = EventManager::Instance()) {
        OnUnstickPlayerEvent e;
        e.playerId = playerId;
        events->Trigger(e);
    }
    ResetProgress();
    Disable();
}
