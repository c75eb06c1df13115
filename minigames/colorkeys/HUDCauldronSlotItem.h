#pragma once
// An icon over a cauldron of one ingredient it needs, crossed off when it arrives.
#include <optional>

#include "minigames/colorkeys/CauldronItem.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

class HUDCauldronSlotItem : public engine::Component {
public:
    engine::Ref<ui::Image> itemImage;
    engine::Ref<engine::GameObject> completedCrossObject;
    std::optional<CauldronItem> cauldronItem;

    void ResetView();
    void Initialize(const CauldronItem& item);
    int GetId() const { return cauldronItem ? cauldronItem->id : -1; }
    void SetCompleted();
};
