#pragma once
// One test tube: its owner marks the state to show and the tube draws it in its next frame
// (liquid colour, smoke, the slide-out when removed).
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIComponent.h"

enum class HUDMedSampleFlags { Empty = 0, FilledAnimated = 1, Filled = 2, Anomalous = 3, Removed = 4, Count };

class HUDMedSample : public UIComponentOf<HUDMedSampleFlags> {
public:
    static constexpr const char* kRemoveSound = "Sounds/SFX/SFX_SortWasteSuck1";

    engine::Ref<ui::Image> fillImage;
    engine::Ref<ui::RectTransform> imageRect;
    engine::Color emptyColor, filledColor, anomalyColor;
    engine::Ref<engine::GameObject> smokeVFX;
    float colorTweenDuration = 2;
    tween::TweenPtr colorTween;
    tween::TweenPtr movementTween;
    engine::Vector3 startAnchoredPosition;

    // The liquid; its rectangle and resting place are taken with it.
    void SetFillImage(ui::Image* image);
    void SetSmokeVFX(bool on);
    void SetFillImageColor(engine::Color color, bool animate);
    void PlayRemoveAnimation();
    void TryKillColorTween();
    void TryKillMoveTween();

protected:
    void OnInit() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void BackToRest();
};
