#pragma once
// The blinded local player's cover, with its info panel and countdown: whole for its duration,
// lifting over the last quarter second. The panel stays in the scene, hidden, after the effect.
#include "platform/engine/Ref.h"
#include "world/CameraEffect.h"

namespace engine {
class GameObject;
}
namespace ui {
class Image;
}
class UIComponent;

class BlindedCameraEffect : public CameraEffect {
public:
    static constexpr const char* kInfoPanel = "CameraEffects/BlindedInfo";
    static constexpr const char* kInfoWrapper = "InfoWrapper";
    static constexpr const char* kTimer = "Timer";
    static constexpr float kHideInfoBefore = 0.12f;
    static constexpr float kLiftTime = 0.25f;

    float duration = 2;
    float startedAt = 0;
    engine::Ref<engine::GameObject> infoObject;
    engine::Ref<UIComponent> infoComponent;
    engine::Ref<ui::Image> infoTimer;

    void SetDuration(float value) { duration = value; }
    bool IsFinished() const;
    float Alpha() const override;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnRenderImage() override;

private:
    float Elapsed() const;
};
