#include "world/MapInteractableStickyBugs.h"

#include "characters/BaseCharacterEquipment.h"
#include "core/EventManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderer.h"
#include "world/GroundDistance.h"
#include "world/InteractableActor.h"
#include "world/OnUnstickPlayerEvent.h"

void MapInteractableStickyBugs::Init() {
  if (!body) return;
  highlightRenderers_.clear();
  for (render::Renderer* r : body->GetGameObject().GetComponentsInChildren<render::Renderer>(true))
    highlightRenderers_.emplace_back(r);
  initialized_ = true;
}

void MapInteractableStickyBugs::Enable() {
  if (!initialized_) return;
  GetGameObject().SetActive(true);
  SetEnabled(true);
  on_ = true;
}

void MapInteractableStickyBugs::Disable() {
  ResetProgress();
  on_ = false;
  GetGameObject().SetActive(false);
  SetEnabled(false);
}

void MapInteractableStickyBugs::ResetProgress() {
  elapsedTime = 0;
  isHolding = false;
}

float MapInteractableStickyBugs::HoldProgress() const {
  if (timeToUnstickPlayer <= 0) return 1;
  const float p = elapsedTime / timeToUnstickPlayer;
  return p < 1 ? p : 1;
}

bool MapInteractableStickyBugs::ContainsActor(const InteractableActor& actor) const {
  return on_ && GroundDistance(actor.GetTransform().Position(), GetTransform().Position()) <= kRange;
}

void MapInteractableStickyBugs::OnHoldAction(InteractableActor& actor) {
  (void)actor;
  if (on_) isHolding = true;
}

void MapInteractableStickyBugs::OnExitAction(InteractableActor& actor) {
  (void)actor;
  ResetProgress();
}

void MapInteractableStickyBugs::OnUpdate() {
  if (!on_ || !isHolding) return;
  elapsedTime += GetEngine().GetTime().DeltaTime();
  if (elapsedTime < timeToUnstickPlayer) return;
  if (auto* events = EventManager::Instance()) {
    OnUnstickPlayerEvent e;
    e.playerId = playerId;
    events->Trigger(e);
  }
  ResetProgress();
  Disable();
}
