/*
 * Hands a pointer press to the assigned vent's travel trigger; while no vent is set, the press
 * does nothing.
 */
#include "hud/HUDVentTraveler.h"

#include "platform/engine/GameObject.h"

ui::RectTransform* HUDVentTraveler::GetRectTransform() {
    if (!rectTransform.Get()) rectTransform = GetGameObject().GetComponent<ui::RectTransform>();
    return rectTransform.Get();
}

void HUDVentTraveler::TriggerVentTravel() {
    if (LocalMapVent* vent = ventToTravelTo.Get()) vent->TriggerTravelToVent();
}

void HUDVentTraveler::OnPointerDown(ui::PointerEventData&) { TriggerVentTravel(); }
