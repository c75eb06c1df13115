/*
 * HUDVentPointer assigns the destination, places the arrow and switches it on or off, so one arrow
 * serves different vents over time.
 */
#pragma once
// One vent arrow: pressing it travels to its vent.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"
#include "world/LocalMapVent.h"

class HUDVentTraveler : public engine::Component, public ui::IPointerDownHandler {
public:
    ui::RectTransform* GetRectTransform();
    void SetVentToTravelTo(LocalMapVent* vent) { ventToTravelTo = vent; }
    void TriggerVentTravel();
    void OnPointerDown(ui::PointerEventData& e) override;

    engine::Ref<LocalMapVent> ventToTravelTo;
    engine::Ref<ui::RectTransform> rectTransform;

protected:
    // Fills the cache early; GetRectTransform searches again while it is empty.
    void OnCreate() override { GetRectTransform(); }
};
