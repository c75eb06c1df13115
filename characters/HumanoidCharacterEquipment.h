#pragma once
// The male and female bodies: they share the humanoid rig and its broom for the vent animation.
#include "characters/BaseCharacterEquipment.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {
class GameObject;
}

class HumanoidCharacterEquipment : public BaseCharacterEquipment {
 public:
  static constexpr int32_t kBroomMapId = 2;
  static constexpr float kBroomSeconds = 0.6f;

  // The broom held during the vent animation (a child of the body); may be none.
  engine::Ref<engine::GameObject> broom;

  // Shows the broom for 0.6 s on the map with id 2; nothing on other maps.
  void OnTriggerVentAnimation() override;
  bool IsBroomShown() const;

 protected:
  void OnDisable() override;

 private:
  engine::Routine ShowBroom();
  engine::RoutineHandle broomRoutine_;
};

class MaleCharacterEquipment : public HumanoidCharacterEquipment {};
class FemaleCharacterEquipment : public HumanoidCharacterEquipment {};
