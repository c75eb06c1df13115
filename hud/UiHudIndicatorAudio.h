/*
 * Holds the state of a reusable on-screen audio mark. Init looks up the parts it draws with; a
 * caller then sets type, position and opacity, and SetTimer starts a showing that the component's
 * own update fades and ends.
 */
#pragma once
// One audio indicator: fades out over its short showing from an opacity set by distance.
#include "core/audio/emitters/LocalAudioAtPositionEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

class UiHudIndicatorAudio : public engine::Component {
public:
    void Init();
    float TimeAlive() const;
    engine::Vector3 GetTargetPosition() const { return position; }
    void SetTargetPosition(engine::Vector3 p) { position = p; }
    IndicatorAudioType GetAudioType() const { return audioType; }
    void SetAudioType(IndicatorAudioType t) { audioType = t; }
    void SetInitialOpacity(float v);
    // Calling this again during a showing restarts the fade from the full initial opacity.
    void SetTimer();
    bool IsVisible() const;
    void Step();
    // Null until Init has found the rect.
    ui::RectTransform* Rect() const { return rect.Get(); }

    engine::Ref<ui::RectTransform> rect;
    engine::Ref<ui::CanvasGroup> mainGroup;
    engine::Ref<ui::Image> arcImage;
    engine::Ref<ui::Image> iconImage;
    IndicatorAudioType audioType = IndicatorAudioType::None;
    engine::Vector3 position;
    float initialOpacity = 1.0f;
    // In seconds of game time, the same clock as startedAt.
    float duration = 0.25f;
    float startedAt = 0.0f;
    bool hasInitialize = false;

protected:
    void OnUpdate() override { Step(); }
};
