#pragma once
// The pack graphic of the rewards popup: floats with a loop sound while waiting, then bursts
// open (grow, shake, fill, fade) when the pack is opened.
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIComponent.h"

class HUDShopOpeningPack : public UIComponent {
public:
    static constexpr const char* LOOP_SOUND_PATH = "Sounds/UI/Shop/SFX_BuyChestLoop";
    static constexpr const char* CHEST_OPEN_SOUND_PATCH = "Sounds/UI/Shop/SFX_ChestClickOpen";
    static constexpr const char* CHEST_FADE_SOUND_PATCH = "Sounds/UI/Shop/SFX_BuyChestFade";

    void OnInit() override;
    void Show(bool skipAnimation) override;
    void AnimateOpening(float packOpeningDuration);
    void PlayLoopSound(bool playLoopSound);
    void PlayLoopAnimation();
    // The fill shader's amount (the software renderer draws no shader; kept for the sequence).
    float FillAmount() const { return fillAmount; }

    engine::Ref<ui::RectTransform> packRectTransform;
    engine::Ref<ui::Image> packImage;
    engine::Ref<engine::GameObject> packOpeningVFX;
    engine::Ref<engine::GameObject> packExplosionOpeningFrontVFX;
    engine::Ref<engine::GameObject> packExplosionOpeningBackVFX;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetEffects(bool active);

    float fillAmount = 0;
    engine::Ref<audio::AudioSource> loopSoundAudioSource;
    tween::TweenPtr loopAnimationTween;
    tween::SequencePtr openingSequence;
};
