/*
 * Gives a right port its starting state and outline material, and supplies the point where a wire
 * ends.
 */
#include "minigames/wires/HUDDestinationPort.h"

#include "tasks/pieces/UIOutline.h"

void HUDDestinationPort::InitializePort() {
    SetCompleted(false);
    highlightMaterialClone = std::make_shared<render::Material>();
    highlightMaterialClone->SetName(UIOutline::kMaterial);
    highlightMaterialClone->SetFloat(UIOutline::kThickness, 3);
}

void HUDDestinationPort::SetHighlight(bool on) {
    if (auto* img = cablePortImage.Get()) img->SetMaterial(on ? highlightMaterialClone : nullptr);
}

// World position of the connection point, or of the port itself when none is assigned; z is
// dropped because HUDWire sets it to 0.
engine::Vector2 HUDDestinationPort::GetConnectionPointPosition() const {
    const auto* rt = connectionPoint.Get();
    const engine::Vector3 p = rt ? rt->GetTransform().Position() : GetTransform().Position();
    return {p.x, p.y};
}

void HUDDestinationPort::PlayParticles(bool on) {
    if (auto* p = particles.Get()) p->SetActive(on);
}
