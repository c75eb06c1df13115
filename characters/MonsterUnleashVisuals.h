#pragma once
// The hide-and-seek monster's unleash look: a material animation, an idle effect that stays
// and a one-off burst.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

class MonsterUnleashVisuals : public engine::Component {
 public:
  static constexpr float kBurstSeconds = 2.0f;
  static constexpr const char* kUnleashProperty = "_Unleash";

  // On: material animation and idle effect start and a burst plays once. Off: the material is
  // reset and the idle effect removed.
  void TriggerMonsterEffects(bool on);
  bool IsOn() const { return isOn_; }
  bool HasIdleEffect() const { return bool(idleEffect_); }
  // The value the renderers below this object get in kUnleashProperty: 1 while on, 0 otherwise.
  float MaterialValue() const { return isOn_ ? 1.0f : 0.0f; }

 private:
  void ApplyMaterial();

  bool isOn_ = false;
  engine::Ref<engine::GameObject> idleEffect_;
};
