#pragma once
// One offer card of a shop section: picture, name, rarity, price and the expiry countdown. A
// press reports the card's position to its section. The cards of one section slide in from the
// right and fade in one after another on their first appearance.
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
#include "ui/tweens/AnchoredMovementAnimation.h"
#include "ui/tweens/CanvasGroupFader.h"

class ShopSectionEntry : public UIComponentOf<ShopSectionEntryFlags> {
public:
    static constexpr const char* kSlot = "Prefabs/UI/Shop/Slots/Rows_1_Width_1_Slot";
    static constexpr float kAppearanceStep = 0.22f;
    static constexpr float kSlideDistance = 35.0f;

    void OnInit() override;
    virtual void SetIndex(int i) { index = i; }
    virtual void SetEntryPressedCallback(std::function<void(int)> cb) { onEntryClicked = std::move(cb); }
    // Sets or clears the expiry of the countdown.
    void SetExpireDate(const std::string& expiresAt);
    void SetPriceData(const ShopEntryPriceData& price);
    void SetCanPurchase(bool v) { canPurchase = v; }
    void SetSku(const std::string& v) { sku = v; }
    void SetRarity(const std::string& v) { rarity = v; }
    void SetVisualOverrideData(const std::optional<VisualOverrideData>& v) { visualOverrideData = v; }
    void Show(bool skipAnimation) override;
    // The part every card draws: first appearance, button and purchased marker, rarity, price,
    // countdown, colours.
    virtual void Render();
    // The configuration's colours: the background and the name text.
    virtual void RenderWithVisualOverrides();
    // The card's own look (its sprites, when the resources have them).
    virtual void RenderWithoutVisualOverrides() = 0;

    engine::Ref<ui::Button> button;
    engine::Ref<ui::Image> entryImage;
    engine::Ref<ui::Text> entryNameText;
    engine::Ref<ui::Image> entryRarityImage;
    engine::Ref<ui::Text> entryRarityText;
    engine::Ref<ui::Image> entryBackground;
    engine::Ref<ui::Image> entryBackgroundTexture;
    engine::Ref<ui::Image> entryPriceBackground;
    engine::Ref<UIComponent> itemContainer;
    engine::Ref<UIComponent> currencyContainer;
    engine::Ref<UIComponent> packContainer;
    engine::Ref<engine::GameObject> purchasedContainer;
    engine::Ref<HUDShopPriceController> priceController;
    engine::Ref<HUDTimerController> timerController;
    engine::Ref<AnchoredMovementAnimation> movementAnimation;
    engine::Ref<CanvasGroupFader> fadeAnimation;
    bool initialAnimationStarted = false;
    int index = -1;
    std::string sku;
    std::string rarity;
    bool canPurchase = false;
    bool usesExpireTime = false;
    std::optional<VisualOverrideData> visualOverrideData;
    std::function<void(int)> onEntryClicked;

protected:
    void OnUpdate() override;
    // Shows the container's object at full alpha when the offer can be bought, 0.8 when not.
    void ActivateContainer(UIComponent* container) const;
    // The name text and the picture found under root (a container, or the card itself).
    void FindNameAndImage(engine::Transform* root, const char* nameText);
    // The sprite at path on the image, when the resources have it.
    static void SetSprite(ui::Image* image, const std::string& path);
    // The background, price background and background texture of the card's own look.
    void SetBackgrounds(const std::string& background, const std::string& priceBackground, const std::string& texture);
};
