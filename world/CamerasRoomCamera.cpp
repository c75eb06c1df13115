/*
 * Keeps two independent states of one camera: whether it renders, and whether its in-map sprites
 * show it as watched. Rendering switches whole game objects, the camera's and its fog revealers',
 * so InitCamera has to collect the revealers before the first switch. References that no longer
 * resolve are skipped.
 */
#include "world/CamerasRoomCamera.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

void CamerasRoomCamera::SetTargetTexture(std::shared_ptr<render::RenderTexture> texture) {
    if (auto* camera = cameraReference.Get()) camera->SetTargetTexture(std::move(texture));
}

void CamerasRoomCamera::InitCamera() {
    if (isInitialized) return;
    isInitialized = true;
    auto& t = GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) {
        engine::GameObject& child = t.GetChild(i)->GetGameObject();
        if (child.Name().find("FogRevealer") == std::string::npos) continue;
        // A revealer already in the list, such as one assigned beforehand, is not added a second
        // time.
        const bool listed = std::any_of(fogRevealer.begin(), fogRevealer.end(),
                                        [&](const engine::Ref<engine::GameObject>& r) { return r.Get() == &child; });
        if (!listed) fogRevealer.emplace_back(&child);
    }
}

void CamerasRoomCamera::SetRendering(bool on) {
    // Set even when no camera is attached, so IsRendering reports the last request.
    isRendering_ = on;
    if (auto* camera = cameraReference.Get()) camera->GetGameObject().SetActive(on);
    for (auto& revealer : fogRevealer)
        if (auto* go = revealer.Get()) go->SetActive(on);
}

void CamerasRoomCamera::TurnCameraOn() { SetRendering(true); }

void CamerasRoomCamera::TurnCameraOff() { SetRendering(false); }

void CamerasRoomCamera::ShowLook(bool watched) {
    isWatched_ = watched;
    for (auto& look : camerasInMap)
        if (auto* renderer = look.cameraInMap.Get())
            renderer->sprite = watched ? look.cameraOnSprite : look.cameraOffSprite;
}

void CamerasRoomCamera::OnCameraOn() { ShowLook(true); }

void CamerasRoomCamera::OnCameraOff() { ShowLook(false); }
