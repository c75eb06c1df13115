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
  held_ = 0;
  raised_ = false;
  on_ = false;
  GetGameObject().SetActive(false);
  SetEnabled(false);
}

float MapInteractableStickyBugs::HoldProgress() const {
  float p = held_ / kHoldDuration;
  return p < 1 ? p : 1;
}

bool MapInteractableStickyBugs::ContainsActor(const InteractableActor& actor) const {
  return on_ && GroundDistance(actor.GetTransform().Position(), GetTransform().Position()) <= kRange;
}

void MapInteractableStickyBugs::OnHoldAction(InteractableActor& actor) {
  (void)actor;
  if (!on_ || raised_) return;
  const engine::Time& time = GetEngine().GetTime();
  const auto frame = static_cast<int64_t>(time.FrameCount());
  if (frame == lastHoldFrame_) return;
  lastHoldFrame_ = frame;
  held_ += time.DeltaTime();
  if (held_ < kHoldDuration) return;
  raised_ = true;
  if (auto* events = EventManager::Instance()) {
    OnUnstickPlayerEvent e;
    e.playerId = playerId;
    events->Trigger(e);
  }
}

void MapInteractableStickyBugs::OnExitAction(InteractableActor& actor) {
  (void)actor;
  held_ = 0;
  raised_ = false;
  lastHoldFrame_ = -1;
}
