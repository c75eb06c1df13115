#pragma once
// A moving part of a map door: animates one shader value of its renderer toward the door's state
// and carries the door's border and fill highlights. The variants pick the value.
#include <memory>

#include "match/MatchTypes.h"
#include "platform/engine/Component.h"
#include "platform/render/Material.h"
#include "platform/tween/Ease.h"

namespace tween {
class Tween;
}

class Door : public engine::Component {
public:
    float clampValue = 0;  // shader value of the open position
    float doorMotionTime = 0.3f;
    tween::Ease doorMotionEase = tween::Ease::InOutCubic;
    GameDoorState doorState = GameDoorState::Closed;
    float borderThickness = 0.35f;
    float highlightValue = 0.25f;

    ~Door() override;

    virtual void OnTriggerDoorState(GameDoorState state, bool skipAnimation);
    virtual void OpenDoor();
    virtual void CloseDoor() = 0;
    virtual void OnTriggerBorderHighlight(bool on);
    virtual void OnTriggerFillHighlight(bool on);
    virtual void BorderHandler(float thicknessValue, float intensityValue);
    virtual void FillHandler(float value);

    // The part's own values, also applied to its renderer when it has one.
    const render::MaterialPropertyBlock& Block() const { return block_; }
    bool IsMoving() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    // Stops the running tween where it is and tweens the property to the value.
    void TweenProperty(const char* property, float to);
    void WriteFloat(const char* property, float value);

    render::MaterialPropertyBlock block_;

private:
    std::shared_ptr<tween::Tween> tween_;
};
