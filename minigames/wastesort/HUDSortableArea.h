#pragma once
// A bin of the waste sort game: the colour of the waste it takes. Its object carries a 2D collider.
#include "minigames/wastesort/SortableWasteColor.h"
#include "platform/engine/Component.h"

class HUDSortableArea : public engine::Component {
public:
    SortableWasteColor wasteColor = SortableWasteColor::None;
};
