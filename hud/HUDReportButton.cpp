/*
 * Passes a press of the button on as the input service's report key, and does nothing without that
 * service.
 */
#include "hud/HUDReportButton.h"

#include "core/input/InputService.h"

void HUDReportButton::OnTriggerInteraction() {
    if (auto* input = InputService::Instance()) input->TriggerReportKey();
}
