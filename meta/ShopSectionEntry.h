#pragma once
// One offer card of a shop section: picture, name, rarity, price and the expiry countdown. A
// press reports the card's position to its section.
#include <functional>
#include <optional>
#include <string>

#include "meta/HUDShopPriceController.h"
#include "meta/HUDTimerController.h"
#include "meta/ShopSectionFlags.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/ShopEntryPriceData.h"
#include "ui/UIComponent.h"

class ShopSectionEntry : public UIComponentOf<ShopSectionEntryFlags> {
public:
    static constexpr const char* kSlot = "Prefabs/UI/Shop/Slots/Rows_1_Width_1_Slot";

    void OnInit() override;
    void SetIndex(int i) { index = i; }
    void SetEntryPressedCallback(std::function<void(int)> cb) { onPressed = std::move(cb); }
    // Sets or clears the expiry of the countdown.
    void SetExpireDate(const std::string& expiresAt);
    void SetPriceData(const std::optional<ShopEntryPriceData>& price);
    virtual void Render();

    int index = -1;
    bool canPurchase = false;
    bool usesExpireTime = false;
    std::string sku;
    std::string rarity;
    // The category of the catalogue item ("Cosmetic", "Pet", "Dance"); picks the game-data record.
    std::string category;
    engine::Ref<ui::Text> entryNameText;
    engine::Ref<ui::Text> rarityText;
    engine::Ref<ui::Image> rarityFlag;
    engine::Ref<ui::Image> entryImage;
    engine::Ref<HUDShopPriceController> priceController;
    engine::Ref<HUDTimerController> timerController;

protected:
    void OnUpdate() override;

private:
    std::function<void(int)> onPressed;
};
