#pragma once
// A part of the satellite dragged out of its place; it lands on its target when it comes near
// and fades away when told.
#include <string>

#include "platform/engine/Ref.h"
#include "tasks/drag/HUDDraggeableItem.h"
#include "ui/tweens/GraphicFader.h"

class CrashedSateliteDraggablePart : public HUDConstrainedDraggable {
public:
    static constexpr const char* kSoundFolder = "Sounds/SFX/Minigames/Spaceship/";

    std::string dragStartSFX;
    engine::Ref<GraphicFader> fadeComponent;

    void ResetDraggeableItem() override;
    void FadeOut();

protected:
    void OnInitialize() override;
    void OnPointerDownEvent(ui::PointerEventData& e) override;
    void SnapPositionReached() override;
};
