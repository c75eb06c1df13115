#pragma once
// Toy basket: drag every scattered toy into the basket; a toy over the basket's entry zone drops
// in at once, and the step completes once all of them are in.
#include <vector>

#include "minigames/pieces/HUDToy.h"
#include "minigames/pieces/HUDToysBasket.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"
#include "tasks/LocalTaskWidget.h"

class OrganizeToysTaskWidget : public LocalTaskWidget {
public:
    std::vector<engine::Ref<HUDToy>> toysToOrganize;
    engine::Ref<HUDToysBasket> toyBasket;
    engine::Ref<ui::RectTransform> toysContainer;
    bool isComplete = false;
    int organizedToysCount = 0;
    std::vector<HUDToy*> organizedToys;

    void OnDragingToy(HUDToy& toy);
    void ResetToys();

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    std::vector<int> dragIds_;
};
