#pragma once
// One tile of the fishing inventory: an item's picture, name, quantity, weight and marks.
#include <functional>
#include <memory>

#include "core/data/DataFishingItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIComponent.h"

enum class FishingInventoryEntryFlags { Data, Count };

class FishingInventoryEntry : public UIComponentOf<FishingInventoryEntryFlags> {
public:
    static constexpr const char* FISH_LIMIT_FORMAT =
        "<line-height=110%>{0}\n<line-height=100%><size=8><sprite=0><color=#FFFFFF> {1}</color></size>";

    std::shared_ptr<const DataFishingItem> itemData;
    int quantity = 0;
    float weight = 0;
    bool isSelected = false;
    bool isEquipped = false;
    engine::Ref<ui::Button> button;
    engine::Ref<ui::Image> itemImage;
    engine::Ref<ui::Text> itemName, itemQuantity, weightText;
    engine::Ref<engine::GameObject> equippedText, selected, maxWeightRibbon;
    std::function<void(FishingInventoryEntry*)> onSelected;

    void OnInit() override;
    void Initialize(std::shared_ptr<const DataFishingItem> data, int quantity, float weight,
                    std::function<void(FishingInventoryEntry*)> onSelected);
    void SetQuantity(int value);
    void SetSelected(bool value);
    void SetEquipped(bool value);
    const DataFishingItem* GetData() const { return itemData.get(); }
    int GetQuantity() const { return quantity; }
    float GetWeight() const { return weight; }
    bool IsEquipped() const { return isEquipped; }
    void OnTriggerButton();
    void Render();

    // The quantity text: "x{0}" from 2 up, else empty.
    static std::string QuantityText(int quantity);
    // A fish's weight "{0:0.0} lb"; empty for anything else.
    static std::string WeightText(const DataFishingItem& item, float weight);
    // A fish at exactly its kind's maximum weight.
    static bool AtMaxWeight(const DataFishingItem& item, float weight);

protected:
    void OnShowing() override { MarkDirty(); }
    void OnUpdate() override;
    // The object shows while it holds pieces, so a refill that gives it some back draws it.
    void Redraw();
};
