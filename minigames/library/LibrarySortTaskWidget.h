#pragma once
// Books, poison bottles and plants dealt over the free shelf places; each is dragged onto a free
// place of its own kind, where it locks. Every object locked completes the step.
#include <vector>

#include "minigames/pieces/HUDLibrarySortableItem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "tasks/LocalTaskWidget.h"

class LibrarySortTaskWidget : public LocalTaskWidget {
public:
    engine::Ref<engine::Transform> itemsContainer;
    engine::Ref<engine::Transform> positionsContainer;
    float distanceTreshold = 0;  // anchored-position units
    int successfulSorts = 0;
    std::vector<engine::Ref<HUDLibrarySortableItem>> items;
    std::vector<engine::Ref<HUDLibrarySortablePosition>> positions;

    void ResetTask();
    void AssignPositions();
    void CheckItemPosition(HUDLibrarySortableItem& item);
    void CheckWinCondition();

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnDestroy() override;

private:
    HUDLibrarySortablePosition* NearestFreePosition(engine::Vector2 at) const;
};
