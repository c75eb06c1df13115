#pragma once
// One offer card of a shop section: picture, name, rarity, price and the expiry countdown. A
// press reports the card's position to its section.
#include <functional>
#include <optional>
#include <string>

#include "meta/HUDShopPriceController.h"
#include "meta/HUDTimerController.h"
#include "meta/ShopSectionFlags.h"
#include "online/ShopConfiguration.h"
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
    // The configuration's colours: the background and the name text.
    virtual void RenderWithVisualOverrides();
    // The card's own look (its sprites, when the resources have them).
    virtual void RenderWithoutVisualOverrides() {}

    int index = -1;
    bool canPurchase = false;
    bool usesExpireTime = false;
    std::string sku;
    std::string rarity;
    // The category of the catalogue item ("Cosmetic", "Pet", "Dance"); picks the game-data record.
    std::string category;
    std::optional<VisualOverrideData> visualOverrideData;
    engine::Ref<ui::Button> button;
    engine::Ref<ui::Image> entryBackground;
    engine::Ref<ui::Image> entryPriceBackground;
    engine::Ref<engine::GameObject> purchasedContainer;
    engine::Ref<ui::Text> entryNameText;
    engine::Ref<ui::Text> rarityText;
    engine::Ref<ui::Image> rarityFlag;
    engine::Ref<ui::Image> entryImage;
    engine::Ref<HUDShopPriceController> priceController;
    engine::Ref<HUDTimerController> timerController;

protected:
    void OnUpdate() override;
    // The part every card draws: button and purchased marker, rarity, price, countdown, colours.
    void RenderBase();
    // The sprite at path on the image, when the resources have it.
    static void SetSprite(ui::Image* image, const std::string& path);

private:
    std::function<void(int)> onPressed;
};
