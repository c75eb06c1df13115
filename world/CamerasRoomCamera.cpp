#include "world/CamerasRoomCamera.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"

namespace {
void SetRendering(engine::GameObject& go, bool on) {
  for (render::Camera* camera : go.GetComponentsInChildren<render::Camera>(true)) camera->SetEnabled(on);
}
}  // namespace

void CamerasRoomCamera::InitCamera() {
  TurnCameraOff();
  OnCameraOff();
}

void CamerasRoomCamera::TurnCameraOn() {
  isRendering_ = true;
  SetRendering(GetGameObject(), true);
}

void CamerasRoomCamera::TurnCameraOff() {
  isRendering_ = false;
  SetRendering(GetGameObject(), false);
}

void CamerasRoomCamera::OnCameraOn() { isWatched_ = true; }

void CamerasRoomCamera::OnCameraOff() { isWatched_ = false; }
