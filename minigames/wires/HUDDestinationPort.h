/*
 * Declares the passive end of a pair: it records hovering and shows effects, while the left port
 * decides when a connection is made.
 */
#pragma once
// A right port: where a wire ends; knows whether the pointer is over it.
#include <memory>

#include "minigames/wires/HUDPortConnection.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector2.h"
#include "platform/render/Material.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

class HUDDestinationPort : public HUDPortConnection, public ui::IPointerEnterHandler, public ui::IPointerExitHandler {
public:
    engine::Ref<ui::RectTransform> connectionPoint;
    engine::Ref<ui::Image> cablePortImage;
    engine::Ref<engine::GameObject> particles;
    // Created by InitializePort; the left port puts it on cablePortImage while it is pressed.
    std::shared_ptr<render::Material> highlightMaterialClone;
    // Changed only by the enter and exit events, so the image must receive raycasts for a wire to
    // connect.
    bool isHovered = false;

    void InitializePort();
    void SetHighlight(bool on);
    engine::Vector2 GetConnectionPointPosition() const;
    void PlayParticles(bool on);
    bool IsHovered() const { return isHovered; }

    void OnPointerEnter(ui::PointerEventData&) override { isHovered = true; }
    void OnPointerExit(ui::PointerEventData&) override { isHovered = false; }
};
