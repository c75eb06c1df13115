/*
 * Makes a player a target for the local killer: it highlights the body, tests whether an actor is
 * in reach and turns a use into a press of the kill key. SetBodyEquipment must come before
 * highlighting has anything to draw on. Enable refreshes the range that ContainsActor tests, and
 * both Enable and Disable drop the highlight, so no state carries over between them.
 */
#include "world/MapInteractableMurder.h"

#include "platform/physics/Collider.h"

#include "characters/BaseCharacterEquipment.h"
#include "core/MatchReach.h"
#include "core/input/InputService.h"
#include "match/GameRunner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderer.h"
#include "world/InteractableActor.h"
#include "world/MeshHighlighter.h"

void MapInteractableMurder::Init() { RefreshCustomRange(); }

// Without a runner the earlier range stays. The comparison with 0 also turns NaN into 0.
void MapInteractableMurder::RefreshCustomRange() {
    if (const GameRunner* runner = GameRunner::Current()) {
        const float distance = MatchReach::MurderReach(runner->MurderDistance());
        customRangeActive = distance > 0 ? distance : 0;
    }
}

// This value is what Range returns; ContainsActor tests customRangeActive, which comes from the
// runner.
void MapInteractableMurder::SetMurderDistance(float distance) {
    murderDistance_ = distance > 0 ? distance : 0;  // NaN and negatives reach nothing
}

bool MapInteractableMurder::HasBodyEquipment() const { return body_ && highlighter; }

void MapInteractableMurder::SetBodyEquipment(BaseCharacterEquipment* body) {
    body_ = body;
    // The list is emptied before the null check, so a null body leaves no renderers of the
    // previous one behind.
    highlightRenderers_.clear();
    if (!body) return;
    for (render::Renderer* r : body->GetGameObject().GetComponentsInChildren<render::Renderer>(true))
        highlightRenderers_.emplace_back(r);
    auto* h = body->GetGameObject().GetComponent<MeshHighlighter>();
    // An existing highlighter is reused, so a repeated call does not add a second one.
    if (!h) h = body->GetGameObject().AddComponent<MeshHighlighter>();
    h->SetRenderers(highlightRenderers_);
    h->Init();
    highlighter = h;
}

void MapInteractableMurder::SetHighlighted(bool highlighted) {
    // Only a change reaches the highlighter. ClearOutline resets the same flag, so the next
    // highlight counts as a change again.
    if (highlighted == isActionHighlighted) return;
    isActionHighlighted = highlighted;
    ShowMeshHighlight(highlighter.Get(), highlighted, hihglightColor, outlineColor);
}

void MapInteractableMurder::OnActionHihglight(InteractableActor&, bool active) { SetHighlighted(active); }

void MapInteractableMurder::ClearOutline() {
    isActionHighlighted = false;
    if (auto* h = highlighter.Get()) h->OnClearHighlight();
}

// References that no longer hold a renderer are skipped, so the count can be below the list's
// size.
size_t MapInteractableMurder::HighlightedRendererCount() const {
    size_t n = 0;
    for (const auto& r : highlightRenderers_)
        if (r) ++n;
    return n;
}

// All three must hold; an inactive object counts as off even with its component enabled.
bool MapInteractableMurder::IsOn() const { return Enabled() && colliderEnabled_ && GetGameObject().ActiveSelf(); }

void MapInteractableMurder::Enable() {
    if (IsOn()) return;
    // The runner's distance may have changed since Init, so it is read again each time the target
    // is turned on.
    RefreshCustomRange();
    ClearOutline();
    colliderEnabled_ = true;
    if (auto* capsule = GetGameObject().GetComponent<physics::CapsuleCollider>()) capsule->SetEnabled(true);
    SetEnabled(true);
}

void MapInteractableMurder::Disable() {
    if (!IsOn()) return;
    ClearOutline();
    colliderEnabled_ = false;
    // The component and its volume only: the object stays.
    if (auto* capsule = GetGameObject().GetComponent<physics::CapsuleCollider>()) capsule->SetEnabled(false);
    SetEnabled(false);
    OnHide();
}

bool MapInteractableMurder::ContainsActor(const InteractableActor& actor) const {
    if (!IsOn()) return false;
    return MatchReach::Reaches(actor.GetTransform().Position(), GetTransform().Position(), customRangeActive);
}

// The use does not kill by itself: it only triggers the kill key, and does nothing without an
// input service.
void MapInteractableMurder::OnTriggerAction(InteractableActor& actor) {
    (void)actor;
    if (InputService* input = InputService::Instance()) input->TriggerKillKey();
}

void MapInteractableMurder::OnDestroy() {
    OnHide();
    ClearOutline();
    InteractableObject::OnDestroy();
}
