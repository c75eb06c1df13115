#pragma once
// A colour-coded card of the card slots game: a draggable kept inside its bounds, carrying the id
// of the slot it belongs to and the code picture shown once it is accepted.
#include <memory>

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "tasks/drag/HUDDraggeableItem.h"

class HUDCardEntry : public HUDConstrainedDraggable {
public:
    std::shared_ptr<render::Sprite> cardCodeToDisplay;
    int cardId = 0;
    engine::Ref<ui::Image> colorCodeImageComponent;

    int GetCardId() const { return cardId; }
    void SetCardId(int id) { cardId = id; }
    const std::shared_ptr<render::Sprite>& GetCardCodeToDisplay() const { return cardCodeToDisplay; }
    void SetColorCode(engine::Color colorCode);

protected:
    void OnInitialize() override;
};
