#pragma once
// The wiki's detail of one caught fish kind: its weight range and the player's best weight.
#include <memory>
#include <string>

#include "core/data/DataFishingItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/PopupRequests.h"
#include "ui/UIPopup.h"

class FishingWikiItemPopup : public UIPopupOf<PopupFishingWikiItemEvent> {
public:
    engine::Ref<ui::Image> wikiItemImage, wikiItemRarityImage;
    engine::Ref<engine::GameObject> ribbonGameObject;
    engine::Ref<ui::Text> wikiItemNameText, wikiItemWeightText, wikiItemMaxWeightText, wikiItemRarityText;
    std::shared_ptr<const DataFishingItem> wikiItemData;
    float highestWeight = 0;

    // "{min} lb - {max} lb", one decimal with a point.
    static std::string WeightRange(const DataFishingItem& item);
    // "{best}: {weight} lb", one decimal with a point.
    static std::string BestLine(const std::string& best, float weight);

    void OnInit() override;
    void SetPopup(const PopupFishingWikiItemEvent& popupData) override;
    void Render();

protected:
    void OnOpen() override;
    void OnClose() override;
};
