#pragma once
// The vitals machine: opens the vitals screen of the current map.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "world/LocalMapStateTrigger.h"

class LocalMapVitalsMachineTrigger : public LocalMapStateTrigger {
public:
    static constexpr const char* kWidgetPath = "Prefabs/UI/HUD/InGame/VitalsMachineWidget-{0}";

    void InitAndHookUp() override;
    // The vitals screen, made on first use; nullptr (logged) when its resource is missing.
    engine::GameObject* GetVitalsMachineWidget();

protected:
    bool IsSupportedBy(const IModeHandler& handler) const override;

private:
    void OnVitalsInteract();
    engine::Ref<engine::GameObject> vitalsMachineWidget_;
};
