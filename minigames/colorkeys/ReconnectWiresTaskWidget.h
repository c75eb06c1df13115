#pragma once
// The reconnect-wires repair: every plug into the socket of its colour and shape holds the repair.
#include <string>
#include <vector>

#include "minigames/colorkeys/HUDColorKeysKey.h"
#include "minigames/colorkeys/HUDColorKeysSlot.h"
#include "minigames/colorkeys/KeysIdColorPair.h"
#include "platform/ui/LayoutGroup.h"
#include "tasks/LocalTaskSabotageWidget.h"

class ReconnectWiresTaskWidget : public LocalTaskSabotageWidget {
public:
    engine::Ref<ui::HorizontalLayoutGroup> slotsHorizontalLayoutGroup;
    int maxValue = 4;
    int minSnapDistanceFactor = 6000;
    engine::Ref<ui::RectTransform> keySlotsParent;
    engine::Ref<ui::RectTransform> keysParent;
    std::vector<KeysIdColorPair> keyColorsIds;
    std::vector<engine::Ref<HUDColorKeysKey>> keys;
    std::vector<engine::Ref<HUDColorKeysSlot>> keySlots;
    int dragsCompleted = 0;
    std::string stepSFX = kStepDoneSound;
    engine::Ref<ui::HorizontalLayoutGroup> keysHorizontalLayoutGroup;

    virtual void CheckVictoryCondition();
    virtual void ResetTask();

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnShown() override;
    void OnDestroy() override;
};

// A plug: its head shape follows its id; it sparks when it goes in and does not turn.
class HUDDepartureReconnectSocket : public HUDColorKeysKey {
public:
    std::vector<engine::Ref<engine::GameObject>> headPresets;
    std::vector<std::string> electricConnectionSounds;

    void Initialize(HUDColorKeysSlot* slot, std::function<void()> onCompleted) override;

protected:
    void OnConnectionCompleted() override;
};

// A socket: its shape follows its id; sparks show when its plug is in.
class HUDDestinationReconnectSocket : public HUDColorKeysSlot {
public:
    std::vector<engine::Ref<engine::GameObject>> slotsPresets;
    engine::Ref<engine::GameObject> vFXOnConnected;

    void ResetSlot() override;
    void UnlockGroove() override;
};
