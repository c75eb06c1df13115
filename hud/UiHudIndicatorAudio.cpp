/*
 * Runs the life of one indicator: SetTimer stamps the start and activates the object, and Step
 * then lowers the group's alpha until the duration has passed and deactivates it.
 */
#include "hud/UiHudIndicatorAudio.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {
float GameTime() { return engine::Engine::Current().GetTime().GameTime(); }
}  // namespace

void UiHudIndicatorAudio::Init() {
    if (hasInitialize) return;
    hasInitialize = true;
    rect = GetGameObject().GetComponent<ui::RectTransform>();
    mainGroup = GetGameObject().GetComponent<ui::CanvasGroup>();
    if (engine::Transform* arc = GetTransform().Find("Arc")) arcImage = arc->GetGameObject().GetComponent<ui::Image>();
    if (engine::Transform* icon = GetTransform().Find("Icon"))
        iconImage = icon->GetGameObject().GetComponent<ui::Image>();
}

float UiHudIndicatorAudio::TimeAlive() const { return GameTime() - startedAt; }

// The floor of 0.1 keeps a very faint indicator from starting out invisible.
void UiHudIndicatorAudio::SetInitialOpacity(float v) { initialOpacity = std::max(0.1f, v); }

void UiHudIndicatorAudio::SetTimer() {
    startedAt = GameTime();
    GetGameObject().SetActive(true);
}

bool UiHudIndicatorAudio::IsVisible() const { return GetGameObject().ActiveSelf(); }

void UiHudIndicatorAudio::Step() {
    if (!GetGameObject().ActiveInHierarchy()) return;
    const float e = GameTime() - startedAt;
    // Checked before the division below, so a duration of zero ends here. With an opacity of 0.8
    // and 0.125 of 0.25 seconds gone, the alpha is 0.4.
    if (e >= duration) {
        GetGameObject().SetActive(false);
        return;
    }
    if (ui::CanvasGroup* g = mainGroup.Get()) g->SetAlpha(initialOpacity * (1.0f - e / duration));
}
