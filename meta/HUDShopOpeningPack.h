#pragma once
// The pack graphic of the rewards popup: floats with a loop sound while waiting, then bursts
// open (grow, shake, fill, fade) when the pack is opened.
#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/render/Material.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIComponent.h"

class HUDShopOpeningPack : public UIComponent {
public:
    static constexpr const char* LOOP_SOUND_PATH = "Sounds/UI/Shop/SFX_BuyChestLoop";
    static constexpr const char* CHEST_OPEN_SOUND_PATCH = "Sounds/UI/Shop/SFX_ChestClickOpen";
    static constexpr const char* CHEST_FADE_SOUND_PATCH = "Sounds/UI/Shop/SFX_BuyChestFade";
    static constexpr const char* FILL_AMOUNT_SHADER = "_FillAmount";
    static constexpr const char* FILL_COLOR = "_BorderColor";

    void OnInit() override;
    void Show(bool skipAnimation) override;
    void AnimateOpening(float packOpeningDuration);
    void PlayLoopSound(bool playLoopSound);
    void PlayLoopAnimation();
    // The fill value the opening writes to the pack's material.
    float FillAmount() const { return fillAmount; }

    engine::Ref<ui::RectTransform> packRectTransform;
    engine::Ref<ui::Image> packImage;
    engine::Ref<engine::GameObject> packOpeningVFX;
    engine::Ref<engine::GameObject> packExplosionOpeningFrontVFX;
    engine::Ref<engine::GameObject> packExplosionOpeningBackVFX;
    // The fill material of the layout; the pack draws with its own copy, bordered in fillColor.
    std::shared_ptr<render::Material> uiFillMaterialReference;
    engine::Color fillColor = engine::Color::White();
    std::shared_ptr<render::Material> fillMaterialClone;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetEffects(bool active);
    void SetFill(float amount);

    float fillAmount = 0;
    engine::Ref<audio::AudioSource> loopSoundAudioSource;
    tween::TweenPtr loopAnimationTween;
    tween::SequencePtr openingSequence;
};
