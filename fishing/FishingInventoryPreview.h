#pragma once
// The detail panel of the fishing inventory: the selected item with its equip or release button.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIComponent.h"

namespace render {
class Sprite;
}
class FishingInventoryEntry;

class FishingInventoryPreview : public UIComponent {
public:
    static constexpr const char* FISH_LIMIT_NAME_FORMAT =
        "<line-height=100%>{0}\n<line-height=100%><size=12><sprite=0><color=#FFFFFF> {1}</color></size>";
    static constexpr const char* kDefaultSprite = "Textures/Cosmetic/Hat/Hat_Fisherman";

    engine::Ref<ui::Image> image;
    engine::Ref<ui::Text> nameText, rarityText, quantityText, equippedButtonText, weightText;
    engine::Ref<ui::Button> releaseButton, equipButton;
    engine::Ref<engine::GameObject> selectItemText, maxWeightRibbon;
    std::function<void(uint8_t)> onEquipItem;
    std::function<void(uint8_t, float)> onReleaseFish;
    engine::Ref<FishingInventoryEntry> selectedEntry;
    std::shared_ptr<render::Sprite> onButtonSprite, offButtonSprite;

    void OnInit() override;
    void ShowItemPreview(FishingInventoryEntry* entry);
    void ShowDefaultPreview();
    bool IsShowingPreviewOf(const FishingInventoryEntry* entry) const { return entry && selectedEntry.Get() == entry; }
    // Refuses a basket smaller than the fish stacks held; otherwise asks for the item.
    void OnTriggerEquipButton();
    void OnTriggerReleaseButton();

private:
    void EnsureInitialized();
};
