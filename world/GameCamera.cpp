/*
 * Finds or builds the main camera's controller, then each late update eases it over its target and
 * clears away finished effects. The public offset, zoom and angle are goals that callers set; the
 * offset and zoom are approached through lastCameraOffset and lastZoomLevel, while the angle
 * applies at once. Effects are held in Refs that double as their on/off state, so an Enable call
 * does nothing while its Ref is filled. The alarm removes itself after fading, whereas
 * UpdateEffects removes the fade transition and the blinded effect.
 */
#include "world/GameCamera.h"

#include "world/SmoothGameCamera.h"

#include <algorithm>
#include <cmath>

#include "core/GameObjectExtensions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/render/Camera.h"
#include "world/AlarmCameraEffect.h"
#include "world/BlindedCameraEffect.h"
#include "world/FadeTransitionCameraEffect.h"
#include "world/VisionCameraEffect.h"

GameCamera* GameCamera::FromMainCamera(engine::Engine& engine) {
    render::Camera* main = nullptr;
    for (render::Camera* camera : engine.FindObjectsOfType<render::Camera>(true))
        if (camera->GetGameObject().CompareTag(kMainCameraTag)) {
            // An enabled one wins over one that is switched off.
            if (!main || (!main->IsActiveAndEnabled() && camera->IsActiveAndEnabled())) main = camera;
        }
    if (!main) {
        engine::GameObject* go = engine.CreateObject(kMainCameraName);
        go->SetTag(kMainCameraTag);
        main = go->AddComponent<render::Camera>();
    }
    // A GameCamera already on the object is kept whatever its concrete type, so repeated calls
    // return the same one.
    if (auto* existing = main->GetGameObject().GetComponent<GameCamera>()) return existing;
    return main->GetGameObject().AddComponent<SmoothGameCamera>();
}

void GameCamera::EnableBlindedEffect(float duration) {
    // A call during a running blind is ignored, its duration included.
    if (blinded_) return;
    blinded_ = GetGameObject().AddComponent<BlindedCameraEffect>();
    // A blind without a usable time is over at once.
    blinded_->SetDuration(duration > 0 ? duration : 0);
}

void GameCamera::DisableBlindedEffect() {
    if (auto* effect = blinded_.Get()) engine::Destroy(effect);
    blinded_.Reset();
}

void GameCamera::EnableVisionEffect(const std::string& name) {
    // A different name does not replace a running effect; DisableVisionEffect has to come first.
    if (vision_) return;
    vision_ = GetGameObject().AddComponent<VisionCameraEffect>();
    vision_->SetVisionEffect(name);
    visionName_ = name;
}

void GameCamera::DisableVisionEffect() {
    if (auto* effect = vision_.Get()) engine::Destroy(effect);
    vision_.Reset();
    visionName_.clear();
}

void GameCamera::EnableFadeTransitionEffect() {
    if (fadeTransition_) return;
    fadeTransition_ = GetGameObject().AddComponent<FadeTransitionCameraEffect>();
}

void GameCamera::DisableFadeTransitionEffect() {
    // The Ref stays filled so that UpdateEffects can notice the end of the fade and destroy the
    // effect.
    if (auto* effect = fadeTransition_.Get()) effect->Hide();
}

void GameCamera::EnableAlarmEffect() {
    if (alarm_) return;
    alarm_ = GetGameObject().AddComponent<AlarmCameraEffect>();
}

void GameCamera::DisableAlarmEffect() {
    // FadeOut destroys the effect when it ends, so the Ref can be dropped now and a new alarm may
    // be added during the fade.
    if (auto* effect = alarm_.Get()) effect->FadeOut();
    alarm_.Reset();
}

bool GameCamera::HasBlindedEffect() const { return static_cast<bool>(blinded_); }
bool GameCamera::IsFadeTransitionOn() const { return static_cast<bool>(fadeTransition_); }
bool GameCamera::IsAlarmOn() const { return static_cast<bool>(alarm_); }
const std::string* GameCamera::VisionEffect() const { return vision_ ? &visionName_ : nullptr; }

void GameCamera::OnStart() {
    // Starting at the goals keeps the camera from easing in from the default values.
    lastCameraOffset = cameraOffset;
    lastZoomLevel = zoomLevel;
}

void GameCamera::OnLateUpdate() {
    // The steps below use the camera component without checking it again.
    if (!GetGameObject().GetComponent<render::Camera>()) return;
    UpdatePositionAndRotation();
    UpdateEffects();
}

float GameCamera::EaseOffsetAndZoom() {
    GetTransform().SetRotation(engine::Quaternion::Euler(cameraAngle, 0, 0));
    // A frame of 0.02 s covers a tenth of the gap, taking an offset from 20 to 21 when the goal is
    // 30. The cap at 1 keeps frames longer than 0.2 s from overshooting.
    const float step = std::min(GetEngine().GetTime().DeltaTime() * 5, 1.0f);
    if (std::fabs(cameraOffset - lastCameraOffset) > 0.001f)
        lastCameraOffset += (cameraOffset - lastCameraOffset) * step;
    if (std::fabs(zoomLevel - lastZoomLevel) > 0.001f) lastZoomLevel += (zoomLevel - lastZoomLevel) * step;
    // UpdatePositionAndRotation divides by this value, so it must stay above zero.
    return lastZoomLevel > 0 ? lastZoomLevel : 0.01f;
}

void GameCamera::EaseOrthoSize(float zoom) {
    auto* camera = GetGameObject().GetComponent<render::Camera>();
    const float step = std::min(GetEngine().GetTime().DeltaTime() * 5, 1.0f);
    if (camera->orthographic && camera->orthographicSize != zoom * baseOrthoSize)
        camera->orthographicSize += (zoom * baseOrthoSize - camera->orthographicSize) * step;
}

engine::Vector3 GameCamera::Above(engine::Vector3 p, float height, float d) const {
    // At 45 degrees a d of 20 moves the camera back by about 20, at 90 by almost nothing. The
    // angle must not be 0, where the tangent is zero.
    const float back = d / std::tan(cameraAngle * 3.14159265f / 180);
    return {p.x, p.y + height, p.z - back};
}

void GameCamera::UpdatePositionAndRotation() {
    // Must run first, as it updates the lastCameraOffset read below.
    const float zoom = EaseOffsetAndZoom();
    const bool ortho = GetGameObject().GetComponent<render::Camera>()->orthographic;
    // A perspective camera zooms by distance, so an offset of 20 at zoom 2 becomes 10; an
    // orthographic one keeps its distance and zooms through its size.
    const float d = ortho ? lastCameraOffset : lastCameraOffset / zoom;
    if (auto* target = targetTransform.Get()) GetTransform().SetPosition(Above(target->Position(), ortho ? 0 : d, d));
    EaseOrthoSize(zoom);
}

void GameCamera::UpdateEffects() {
    if (auto* fade = fadeTransition_.Get(); fade && !fade->IsVisible()) {
        engine::Destroy(fade);
        // Emptying the Ref lets the next Enable call add a fresh effect.
        fadeTransition_.Reset();
    }
    if (auto* blinded = blinded_.Get(); blinded && blinded->IsFinished()) DisableBlindedEffect();
}
