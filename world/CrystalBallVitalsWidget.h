#pragma once
// The vitals screen laid out around a crystal ball: rows at fixed positions, and a looping sound
// while it is open.
#include <vector>

#include "platform/engine/Ref.h"
#include "world/VitalsMachineWidget.h"

namespace audio {
class AudioSource;
}
namespace ui {
class RectTransform;
}

class CrystalBallVitalsWidget : public VitalsMachineWidget {
public:
    static constexpr const char* LOOP_SFX = "Sounds/SFX/Minigames/Mansion/SFX_VitalsOracle";

    // Its children mark the row positions, in child order.
    engine::Ref<engine::Transform> positionsContainer;
    std::vector<engine::Ref<ui::RectTransform>> positions;
    engine::Ref<audio::AudioSource> loopSource;

    void OnInit() override;
    void Show(bool skipAnimation) override;
    void Hide(bool skipAnimation) override;
    void TryKillSFXLoop();

protected:
    void OnDisable() override;
    void OnDestroy() override;
    void PlaceNewEntry(HUDVitalsEntry& entry, size_t index) override;
};
