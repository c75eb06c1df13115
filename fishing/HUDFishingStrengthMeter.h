#pragma once
// The cast strength bar: fills from an accepted press of the fishing button until its release.
#include "platform/engine/Ref.h"
#include "ui/UIWidget.h"

struct FishingButtonRelease;
namespace audio {
class AudioSource;
}
namespace ui {
class Image;
}

class HUDFishingStrengthMeter : public UIWidget {
public:
    // Seconds to a full bar.
    float maxStrengthAt = 1.0f;
    float startedAt = 0;

    static constexpr const char* kCastBarSound = "Sounds/SFX/SFX_FishingCastBar";

    static HUDFishingStrengthMeter* Find() { return FindWidget<HUDFishingStrengthMeter>(); }

    void OnInit() override;
    void Show(bool skipAnimation) override;
    // The bar's fill, 0..1.
    float Fill() const;

protected:
    void OnUpdate() override;
    void OnDestroy() override;
    void OnHiding() override;

private:
    void FadeOutSound();
    void OnRelease(const FishingButtonRelease&);
    void Redraw();
    engine::Ref<ui::Image> barImage_;
    audio::AudioSource* castingBarAudioSource_ = nullptr;
};
