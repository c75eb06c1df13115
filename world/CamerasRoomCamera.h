#pragma once
// One security camera of a camera network: it renders only while its network is shown, and its
// in-map look tells whether someone watches its network.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}
namespace render {
class Camera;
class RenderTexture;
class Sprite;
class SpriteRenderer;
}  // namespace render

// One in-map look of a camera: the sprite shown while its network is watched, and otherwise.
struct CameraInMap {
    engine::Ref<render::SpriteRenderer> cameraInMap;
    std::shared_ptr<render::Sprite> cameraOnSprite;
    std::shared_ptr<render::Sprite> cameraOffSprite;
};

class CamerasRoomCamera : public engine::Component {
public:
    std::vector<CameraInMap> camerasInMap;
    std::string cameraName;  // localization key of the camera's name
    std::vector<engine::Ref<engine::GameObject>> fogRevealer;
    engine::Ref<render::Camera> cameraReference;
    bool isInitialized = false;

    const std::string& GetCameraName() const { return cameraName; }
    bool HasValidCamera() const { return static_cast<bool>(cameraReference); }
    void SetTargetTexture(std::shared_ptr<render::RenderTexture> texture);
    // Once: collects the direct children whose names contain "FogRevealer".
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
    void SetRendering(bool on);
    void ShowLook(bool watched);
    bool isRendering_ = false;
    bool isWatched_ = false;
};
