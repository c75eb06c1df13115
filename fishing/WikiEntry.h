#pragma once
// One fish kind in the wiki: its picture in colour once caught, else a silhouette; a caught kind
// shows its name on hover and opens its detail on a click.
#include <memory>

#include "core/data/DataFishingItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIComponent.h"
#include "ui/tweens/CanvasGroupFader.h"
#include "ui/tweens/ScaleAnimation.h"

enum class WikiEntryFlags { Data, Disable, Count };

class WikiEntry : public UIComponentOf<WikiEntryFlags>,
                  public ui::IPointerEnterHandler,
                  public ui::IPointerExitHandler {
public:
    engine::Ref<ScaleAnimation> hoverScaleAnimation;
    engine::Ref<CanvasGroupFader> hoverFader;
    engine::Ref<ui::Text> hoverNameText;
    engine::Ref<engine::GameObject> isNewGameObject, ribbonGameObject;
    engine::Ref<ui::Image> wikiItemImage, wikiItemRarityImage;
    engine::Ref<ui::Button> wikiButton;
    std::shared_ptr<const DataFishingItem> wikiItemData;
    bool hasInWiki = false;
    bool isNew = false;
    float highestWeight = 0;

    void OnInit() override;
    DataRarity GetRarity() const { return wikiItemData ? wikiItemData->rarity : DataRarity::Common; }
    // The local player's best weight of that kind; 0 without a record.
    static float GetHighestWeight(uint8_t itemId);
    void SetHasInWiki(bool value) { hasInWiki = value; }
    void SetIsNew(bool value) { isNew = value; }
    void SetWikiItemData(std::shared_ptr<const DataFishingItem> item) { wikiItemData = std::move(item); }
    // Clears the item and hides, animated.
    void DisbaleEntry();
    void Render();
    void PlayHoverAnimation(bool show, bool skipAnimation);
    void OnWikiButtonClicked();
    void OnPointerEnter(ui::PointerEventData& e) override;
    void OnPointerExit(ui::PointerEventData& e) override;

protected:
    void OnShowing() override { MarkDirty(WikiEntryFlags::Data); }
    void OnUpdate() override;
};
