#include "minigames/pieces/HUDLightSwitch.h"

#include <algorithm>

#include "core/HapticsService.h"
#include "tasks/TaskSound.h"
#include "tasks/pieces/UIOutline.h"

namespace {
constexpr float kThickness = 2.25f;
}

int HUDLightSwitch::AddOnSwitchOn(std::function<void()> l) {
  const int id = nextId_++;
  if (l) onSwitchOn_.push_back({id, std::move(l)});
  return id;
}

void HUDLightSwitch::RemoveOnSwitchOn(int id) {
  auto& v = onSwitchOn_;
  v.erase(std::remove_if(v.begin(), v.end(), [id](const Entry& e) { return e.id == id; }), v.end());
}

void HUDLightSwitch::Init() {
  image = engine::Ref<ui::Image>(GetGameObject().GetComponent<ui::Image>());
  auto copy = highlightReference ? std::make_shared<render::Material>(*highlightReference)
                                 : std::make_shared<render::Material>();
  if (!highlightReference) copy->SetName(UIOutline::kMaterial);
  if (auto* img = image.Get()) img->SetMaterial(copy);
}

void HUDLightSwitch::OnPointerClick(ui::PointerEventData&) {
  if (switchable) Switch(!isOn, true);
}

void HUDLightSwitch::Switch(bool on, bool feedback) {
  isOn = on;
  if (auto* img = image.Get()) img->sprite = on ? onImage : offImage;
  SetHighlight(!on);
  if (auto* g = (on ? offText : onText).Get()) g->SetActive(false);
  if (auto* g = (on ? onText : offText).Get()) g->SetActive(true);
  if (!feedback) return;
  if (on) {
    auto copy = onSwitchOn_;
    for (auto& entry : copy) entry.fn();
  }
  TaskSound::Play(SWITCH_SFX);
  if (!secondarySFX.empty()) TaskSound::Play(secondarySFX);
  PlayHaptic(haptics::HapticType::LightImpact);
}

void HUDLightSwitch::SetHighlight(bool value) {
  ui::Image* img = image.Get();
  if (!img || !img->Material()) return;
  UIOutline::SetBorder(*img->Material(), value, kThickness, highlightColor);
}
