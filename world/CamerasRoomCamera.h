#pragma once
// One security camera of a camera network: it renders only while its network is shown, and its
// in-map look tells whether someone watches its network.
#include <string>

#include "platform/engine/Component.h"

class CamerasRoomCamera : public engine::Component {
 public:
  std::string cameraName;  // localization key of the camera's name

  const std::string& GetCameraName() const { return cameraName; }
  void InitCamera();
  // Rendering of the camera's picture (the network is shown in the viewer).
  void TurnCameraOn();
  void TurnCameraOff();
  // The watched and unwatched in-map look.
  void OnCameraOn();
  void OnCameraOff();

  bool IsRendering() const { return isRendering_; }
  bool IsWatched() const { return isWatched_; }

 private:
  bool isRendering_ = false;
  bool isWatched_ = false;
};
