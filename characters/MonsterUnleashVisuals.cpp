#include "characters/MonsterUnleashVisuals.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Renderer.h"

void MonsterUnleashVisuals::TriggerMonsterEffects(bool on) {
  isOn_ = on;
  ApplyMaterial();
  if (on) {
    if (!idleEffect_) idleEffect_ = engine::GameObject::Create("UnleashIdleEffect", &GetTransform());
    engine::GameObject* burst = engine::GameObject::Create("UnleashBurstEffect", &GetTransform());
    GetEngine().Destroy(burst, kBurstSeconds);
  } else if (auto* idle = idleEffect_.Get()) {
    engine::Destroy(idle);
    idleEffect_.Reset();
  }
}

void MonsterUnleashVisuals::ApplyMaterial() {
  for (render::Renderer* r : GetGameObject().GetComponentsInChildren<render::Renderer>(true)) {
    render::MaterialPropertyBlock block;
    r->GetPropertyBlock(block);
    block.SetFloat(kUnleashProperty, MaterialValue());
    r->SetPropertyBlock(block);
  }
}
