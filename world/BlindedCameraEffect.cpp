/*
 * Covers the picture for a span of game time from creation and fades out at its end. OnCreate
 * stores the start, sets the material and builds the info panel; the countdown, the fade and
 * IsFinished are then all derived from Elapsed and duration, so a changed duration moves them
 * together. A missing panel or panel part is skipped and the cover still shows.
 */
#include "world/BlindedCameraEffect.h"

#include <algorithm>

#include "core/TransformExtensions.h"
#include "core/assets/AssetManager.h"
#include "core/assets/PrefabAsset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "ui/UIComponent.h"

float BlindedCameraEffect::Elapsed() const { return engine::Time::Current().GameTime() - startedAt; }

void BlindedCameraEffect::OnCreate() {
    startedAt = engine::Time::Current().GameTime();
    UseMaterial("Blinded");
    auto* assets = AssetManager::Instance();
    auto panel = assets ? assets->GetAsset<PrefabAsset>(kInfoPanel) : nullptr;
    engine::GameObject* info = panel ? panel->Instantiate(nullptr) : nullptr;
    if (!info) return;
    infoObject = info;
    if (engine::Transform* wrapper = TransformExtensions::FindRecursive(&info->GetTransform(), kInfoWrapper)) {
        infoComponent = wrapper->GetGameObject().GetComponent<UIComponent>();
        if (engine::Transform* timer = wrapper->Find(kTimer))
            infoTimer = timer->GetGameObject().GetComponent<ui::Image>();
    }
}

void BlindedCameraEffect::OnUpdate() {
    const float elapsed = Elapsed();
    const float remaining = std::max(0.0f, duration - elapsed);
    // The ring empties as time passes: 0.5 s into a duration of 2 leaves 0.75. A duration of zero
    // gives an empty ring instead of a division by zero.
    if (ui::Image* timer = infoTimer.Get())
        timer->SetFillAmount(1 - (duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f));
    if (UIComponent* wrapper = infoComponent.Get(); wrapper && remaining < kHideInfoBefore && wrapper->IsVisible())
        wrapper->Hide(false);
}

float BlindedCameraEffect::Alpha() const {
    const float remaining = std::max(0.0f, duration - Elapsed());
    // The factor 4 is 1 / kLiftTime and must change with it: 0.25 s left gives 1, 0.1 s left gives
    // 0.4.
    return remaining > kLiftTime ? 1.0f : std::clamp(remaining * 4, 0.0f, 1.0f);
}

bool BlindedCameraEffect::IsFinished() const { return Elapsed() > duration; }

void BlindedCameraEffect::OnRenderImage() { SetAlpha(Alpha()); }
