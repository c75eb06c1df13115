#include "characters/HumanoidCharacterEquipment.h"

#include "platform/engine/GameObject.h"

void HumanoidCharacterEquipment::OnTriggerVentAnimation() {
  if (mapId != kBroomMapId || !broom) return;
  StopRoutine(broomRoutine_);
  broomRoutine_ = StartRoutine(ShowBroom());
}

bool HumanoidCharacterEquipment::IsBroomShown() const { return broom && broom->ActiveSelf(); }

engine::Routine HumanoidCharacterEquipment::ShowBroom() {
  if (broom) broom->SetActive(true);
  co_await engine::Seconds{kBroomSeconds};
  if (broom) broom->SetActive(false);
}

void HumanoidCharacterEquipment::OnDisable() {
  StopRoutine(broomRoutine_);
  if (broom) broom->SetActive(false);
}
