/*
 * Declares the draggable end of a pair, which drives its own wire and its partner on the right.
 * Call InitializePort before any pointer input; SetDestinationPort may then change the partner
 * with each deal.
 */
#pragma once
// A left port: the player presses it and drags its wire to the right port of the same id.
#include <functional>
#include <memory>

#include "minigames/wires/HUDDestinationPort.h"
#include "minigames/wires/HUDPortConnection.h"
#include "minigames/wires/HUDWire.h"
#include "platform/ui/EventHandlers.h"

class HUDDeparturePort : public HUDPortConnection,
                         public ui::IPointerDownHandler,
                         public ui::IDragHandler,
                         public ui::IPointerUpHandler {
public:
    // Looked up on this port's own object by InitializePort, so the two components must sit
    // together.
    engine::Ref<HUDWire> departureWire;
    // Empty when no right port has this id; the port then cannot be completed by dragging.
    engine::Ref<HUDDestinationPort> destinationPort;
    engine::Ref<ui::Image> cablePortImage;
    engine::Ref<ui::Image> cablePortColor;
    // Set by the group and cleared when the group is destroyed.
    std::function<void()> OnConnectionCompleted;
    std::shared_ptr<render::Material> highlightMaterialClone;

    void SetDestinationPort(HUDDestinationPort* port) { destinationPort = engine::Ref<HUDDestinationPort>(port); }
    virtual void InitializePort(HUDDestinationPort* destination, std::function<void()> onConnectionCompleted);
    void CheckConnection();
    void SetCompleted(bool value) override;
    void ResetPort() override;

    void OnPointerDown(ui::PointerEventData& e) override;
    void OnDrag(ui::PointerEventData& e) override;
    void OnPointerUp(ui::PointerEventData& e) override;
};
