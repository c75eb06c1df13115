/*
 * Handles the player's side of a connection, from press to release. Pressing outlines the matching
 * right port, dragging onto it snaps the wire, and releasing over it completes both ports and
 * tells the group. The wire on the same object follows the pointer by itself, except while this
 * port has it snapped or completed.
 */
#include "minigames/wires/HUDDeparturePort.h"

#include "core/HapticsService.h"
#include "platform/engine/GameObject.h"
#include "tasks/pieces/UIOutline.h"

void HUDDeparturePort::InitializePort(HUDDestinationPort* destination, std::function<void()> onConnectionCompleted) {
    departureWire = engine::Ref<HUDWire>(GetGameObject().GetComponent<HUDWire>());
    destinationPort = engine::Ref<HUDDestinationPort>(destination);
    highlightMaterialClone = std::make_shared<render::Material>();
    highlightMaterialClone->SetName(UIOutline::kMaterial);
    // Needs the wire, destination and material set above, since it passes the state on to them.
    SetCompleted(false);
    OnConnectionCompleted = std::move(onConnectionCompleted);
}

void HUDDeparturePort::OnPointerDown(ui::PointerEventData&) {
    if (isCompleted) return;
    if (auto* target = destinationPort.Get())
        if (auto* img = target->cablePortImage.Get()) img->SetMaterial(target->highlightMaterialClone);
}

void HUDDeparturePort::OnDrag(ui::PointerEventData&) {
    if (isCompleted) return;
    HUDWire* wire = departureWire.Get();
    HUDDestinationPort* target = destinationPort.Get();
    if (!wire) return;
    // Only the matching port attracts the wire; over a wrong one it keeps following the pointer.
    if (target && target->IsHovered()) {
        // Snapping makes HUDWire::OnDrag return early, so the pointer cannot pull the end off the
        // connection point.
        wire->SetIsSnapping(true);
        wire->SetPosition(target->GetConnectionPointPosition());
    } else {
        wire->SetIsSnapping(false);
    }
}

void HUDDeparturePort::OnPointerUp(ui::PointerEventData&) {
    if (isCompleted) return;
    if (auto* target = destinationPort.Get())
        if (auto* img = target->cablePortImage.Get()) img->SetMaterial(nullptr);
    CheckConnection();
}

void HUDDeparturePort::CheckConnection() {
    HUDDestinationPort* target = destinationPort.Get();
    if (!target || !target->IsHovered() || target->GetId() != id) return;
    // Must precede the callback, in which the group looks for ports that are still incomplete. It
    // also marks the wire as completed, so that HUDWire::OnEndDrag does not retract it.
    SetCompleted(true);
    if (OnConnectionCompleted) OnConnectionCompleted();
    PlayHaptic(haptics::HapticType::LightImpact);
}

void HUDDeparturePort::SetCompleted(bool value) {
    HUDPortConnection::SetCompleted(value);
    HUDDestinationPort* target = destinationPort.Get();
    if (auto* wire = departureWire.Get()) {
        wire->SetIsConnectionCompleted(value);
        if (target) wire->SetPosition(target->GetConnectionPointPosition());
    }
    if (target) {
        target->SetCompleted(value);
        target->UpdateView();
        target->PlayParticles(value);
    }
    // An open port wears the outline material; a connected one goes back to the default.
    for (auto* img : {cablePortImage.Get(), cablePortColor.Get()})
        if (img) img->SetMaterial(value ? nullptr : highlightMaterialClone);
}

void HUDDeparturePort::ResetPort() {
    HUDPortConnection::ResetPort();
    if (auto* wire = departureWire.Get()) wire->ResetWire();
}
