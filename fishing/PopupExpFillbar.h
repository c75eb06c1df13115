/*
 * Holds the popup's parts, its timing and the three sequences that animate it. A caller sets
 * onFinishCallback, initialises and shows the widget, then calls SetAndShow; from there the popup
 * runs to its end by itself.
 */
#pragma once
// The experience popup: the gained experience, the bar filling level by level and the level-up
// banner. Made from its template for each gain; it destroys itself once hidden.
#include <functional>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/tween/Sequence.h"
#include "ui/UIWidget.h"

namespace ui {
class CanvasGroup;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace ui

class PopupExpFillbar : public UIWidget {
public:
    static constexpr const char* kTemplate = "Prefabs/GenericUI/PopupExpFillBar";
    // Seconds to fill an empty bar; a fuller start shortens it in proportion, down to a tenth.
    static constexpr float BASE_FILL_DURATION = 1.15f;
    static constexpr float BASE_END_FILL_DURATION = 1.5f;
    static constexpr engine::Color HANDLE_VFX_COLOR{0.317f, 0.792f, 1, 0.4f};
    // The same colour with alpha 0, so a fade between the two changes just the opacity.
    static constexpr engine::Color HANDLE_VFX_COLOR_FADED{0.317f, 0.792f, 1, 0};

    void OnInit() override;
    void Hide(bool skipAnimation) override;
    // The two normalized values are fill amounts within their level, where 1 is a full bar.
    void SetAndShow(int currentLevel, float currentNormalizeValue, int nextLevel, float endNormalizeValue,
                    int gainedXP);
    void OnLevelReached(int level);

    // Runs at most once, and not at all if it is cleared before the end.
    std::function<void()> onFinishCallback;
    engine::Ref<ui::Text> bannerLevelText;
    engine::Ref<ui::RectTransform> sliderRect;
    engine::Ref<ui::Slider> slider;
    engine::Ref<ui::Image> fakeFilledBar;
    engine::Ref<ui::Image> handleVFX;
    engine::Ref<ui::CanvasGroup> levelBannerGroup;
    std::vector<engine::Ref<engine::GameObject>> levelUpParticles;
    tween::SequencePtr barFillSequence, newLevelReachSequence, gainedXPSequence;
    engine::Ref<ui::Text> gainedXPText;
    engine::Ref<ui::RectTransform> gainedXPTextTransform;
    engine::Ref<engine::GameObject> sliderBackground;
    engine::Ref<engine::GameObject> sliderLevelBackground;
    engine::Ref<ui::Text> sliderLevelText;
    // Slider position found in OnInit, the base for both layouts.
    engine::Vector2 sliderInitPosition{};

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void PlayGainedXPAnimation(int gainedXP);
    void PlayBarFillAnimation(int currentLevel, float from, int nextLevel, float to);
    void Finish();
    void SetGlow(engine::Color c);
    // Set by the first Hide of a visible popup and not cleared, as destruction follows.
    bool hiding_ = false;
};
