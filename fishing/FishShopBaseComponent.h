#pragma once
// What the fish shop's buy and sell tabs share: the card list, the no-items marker, the redraw on
// new fishing data and the game-widget flag while shown.
#include <vector>

#include "platform/engine/Ref.h"
#include "ui/UIWidget.h"

class FishShopItemEntry;
struct LocalPlayerFishingUpdatedEvent;

enum class FishShopComponentFlags { Data, Reset, Count };

class FishShopBaseComponent : public UIWidgetOf<FishShopComponentFlags> {
public:
    engine::Ref<engine::Transform> entriesParent;
    engine::Ref<engine::GameObject> noItems;
    std::vector<engine::Ref<FishShopItemEntry>> fishShopItemEntries;

    void OnInit() override;
    virtual void Render() = 0;
    void SetActiveNoItems(bool on);

protected:
    void OnShowing() override;
    void OnHiding() override;
    void OnUpdate() override;
    void OnDestroy() override;
    // Cards from `from` on are emptied and hidden on their next frame.
    void DisableFrom(size_t from);

private:
    void OnFishingUpdated(const LocalPlayerFishingUpdatedEvent& e);
};
