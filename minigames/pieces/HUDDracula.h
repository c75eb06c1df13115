#pragma once
// The vampire under the umbrella: calm while shaded; burning, with a burn loop and pain sounds
// at random pauses, while not.
#include <memory>

#include "minigames/pieces/FillingEvent.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

class HUDDracula : public engine::Component {
public:
    static constexpr const char* BURN_LOOP = "Sounds/SFX/Minigames/Mansion/SFX_VampireBurn";
    static constexpr const char* PAIN_SFX = "Sounds/SFX/Minigames/Mansion/SFX_VampireDamage{0}";

    // The widget's OnFilling event; the widget outlives its figure.
    FillingEvent* draculaTask = nullptr;
    engine::Ref<ui::Image> image;
    std::shared_ptr<render::Sprite> painSprite;
    std::shared_ptr<render::Sprite> normalSprite;
    bool isBurning = false;
    engine::Ref<audio::AudioSource> loopSource;
    float sfxTime = 0;
    float currentSFXTimer = 0;
    float minSFXTime = 1.5f;
    float maxSFXTime = 4;
    engine::Ref<engine::GameObject> burnVFX;

    void Init(FillingEvent& onFilling);
    void OnFilling(bool shaded);
    void TryKillLoopSFX();

protected:
    void OnUpdate() override;
    void OnDisable() override { TryKillLoopSFX(); }
    void OnDestroy() override;

private:
    void ShowSprite(const std::shared_ptr<render::Sprite>& s);
    int listenerId_ = 0;
};
