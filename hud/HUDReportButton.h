#pragma once
// The report button: lit while a body is within reach; presses the report key.
#include "hud/HUDInteractionButton.h"

class HUDReportButton : public HUDInteractionButton {
public:
    HUDReportButton() { interactableType = InteractableType::BodyReport; }
    void OnTriggerInteraction() override;
};
