#pragma once
// The cauldron game: drop every ingredient into the cauldron asking for it, wait for the brew
// (the step's global wait), then tap the cauldron that turned anomalous.
#include <cstdint>
#include <string>
#include <vector>

#include "core/localization/LocalizationService.h"
#include "minigames/colorkeys/CauldronItem.h"
#include "minigames/colorkeys/ColorKeysTaskWidget.h"
#include "platform/ui/Text.h"

class HUDCauldronSlot;

class CauldronTaskWidget : public ColorKeysTaskWidget {
public:
    static constexpr const char* COME_BACK_LATER = "minigame_cauldron_come_back";
    static constexpr const char* SELECT_ANOMALY = "minigame_cauldron_select";
    static constexpr const char* ANOMALY_COLOR = "#FF00CA";

    uint8_t ids = 3;
    std::vector<CauldronItem> cauldronItems;
    engine::Ref<ui::Text> timerText;
    engine::Ref<ui::Text> statusText;
    int anomalyIndex = -1;
    bool isWaiting = false;
    bool isAnomalous = false;

    void ResetTask() override;
    void CheckVictoryCondition() override;
    void CheckAnomalyState();
    void SetAnomalySample();
    void OnAnomalySampleFound();

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnUpdate() override;

private:
    HUDCauldronSlot* Cauldron(size_t i) const;
    void SetStatus(const std::string& key, std::vector<TranslationArg> args = {});
    void ShowTimer(bool shown);
};
