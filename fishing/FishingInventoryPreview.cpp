/*
 * Fills the detail panel from the inventory entry it is handed and turns its two buttons into
 * callbacks. Both show methods initialize the panel first if needed, so they work before it has
 * ever been on screen. The shared state is selectedEntry: the show methods set or clear it and the
 * button handlers read it back, so a press acts on the entry last shown. The handlers change no
 * player data themselves; they call onEquipItem or onReleaseFish, and an unset callback makes the
 * press do nothing.
 */
#include "fishing/FishingInventoryPreview.h"

#include "core/CompositeFormat.h"
#include "core/assets/AssetManager.h"
#include "core/localization/LocalizationService.h"
#include "core/serialization/JsonEnum.h"
#include "fishing/FishingInventoryEntry.h"
#include "fishing/FishingItemDisplay.h"
#include "match/GamePlayer.h"
#include "platform/render/Sprite.h"

namespace {
// Switches the whole object on or off, not just the component. A null component is skipped, since
// a part looked up by name may be absent.
void ShowObject(engine::Component* c, bool on) {
    if (c) c->GetGameObject().SetActive(on);
}
}  // namespace

void FishingInventoryPreview::OnInit() {
    UIComponent::OnInit();
    engine::Transform& t = GetTransform();
    nameText = fishingdisplay::Part<ui::Text>(t, "Name");
    rarityText = fishingdisplay::Part<ui::Text>(t, "Rarity");
    quantityText = fishingdisplay::Part<ui::Text>(t, "Quantity");
    weightText = fishingdisplay::Part<ui::Text>(t, "Weight");
    image = fishingdisplay::Part<ui::Image>(t, "Image");
    selectItemText = fishingdisplay::NamedObject(t, "SelectItem");
    maxWeightRibbon = fishingdisplay::NamedObject(t, "MaxWeightRibbon");
    releaseButton = fishingdisplay::Part<ui::Button>(t, "ReleaseButton");
    equipButton = fishingdisplay::Part<ui::Button>(t, "EquipButton");
    if (auto* b = equipButton.Get()) equippedButtonText = b->GetGameObject().GetComponentInChildren<ui::Text>(true);
    // The listeners hold a Ref and look it up on each click, so a click that comes after the panel
    // is gone does nothing.
    engine::Ref<FishingInventoryPreview> self(this);
    if (auto* b = releaseButton.Get())
        b->onClick.AddListener([self] {
            if (auto* p = self.Get()) p->OnTriggerReleaseButton();
        });
    if (auto* b = equipButton.Get())
        b->onClick.AddListener([self] {
            if (auto* p = self.Get()) p->OnTriggerEquipButton();
        });
}

void FishingInventoryPreview::EnsureInitialized() {
    // OnInit adds click listeners, so running it twice would make one press call its handler
    // twice.
    if (!HasInitialized()) Init();
}

void FishingInventoryPreview::ShowItemPreview(FishingInventoryEntry* entry) {
    EnsureInitialized();
    if (!entry) return;
    selectedEntry = entry;
    for (auto* text :
         {nameText.Get(), rarityText.Get(), quantityText.Get(), weightText.Get(), equippedButtonText.Get()})
        fishingdisplay::ShadowFont(text);
    fishingdisplay::SetActive(selectItemText, false);
    const DataFishingItem* item = entry->GetData();
    if (!item) return;
    fishingdisplay::SetText(nameText.Get(), fishingdisplay::ItemNameWithLimit(*item, FISH_LIMIT_NAME_FORMAT));
    if (auto* rarity = rarityText.Get()) {
        rarity->SetText(TranslateOrKey(EnumName(item->rarity)));
        rarity->color = fishingdisplay::RarityColor(item->rarity);
    }
    fishingdisplay::SetText(quantityText.Get(), FishingInventoryEntry::QuantityText(entry->GetQuantity()));
    fishingdisplay::SetText(weightText.Get(), FishingInventoryEntry::WeightText(*item, entry->GetWeight()));
    if (auto* img = image.Get()) {
        fishingdisplay::ShowItemPicture(img, *item);
        img->GetGameObject().SetActive(true);
    }
    const bool equipped = entry->IsEquipped();
    if (auto* b = equipButton.Get()) {
        b->interactable = !equipped;
        if (auto* look = b->GetGameObject().GetComponent<ui::Image>()) {
            auto& sprite = equipped ? offButtonSprite : onButtonSprite;
            // Without a sprite for this state the button keeps the look it has.
            if (sprite) look->sprite = sprite;
        }
    }
    fishingdisplay::SetText(equippedButtonText.Get(), TranslateOrKey(equipped ? "equipped" : "equip"));
    // A fish can be released but not equipped, and for other types it is the reverse, so one of
    // the two buttons shows at a time.
    ShowObject(releaseButton.Get(), item->type == DataFishingType::Fish);
    ShowObject(equipButton.Get(), item->type != DataFishingType::Fish);
    fishingdisplay::SetActive(maxWeightRibbon, FishingInventoryEntry::AtMaxWeight(*item, entry->GetWeight()));
}

void FishingInventoryPreview::ShowDefaultPreview() {
    EnsureInitialized();
    // With no selected entry both button handlers return early and IsShowingPreviewOf is false for
    // every entry.
    selectedEntry = nullptr;
    fishingdisplay::SetActive(selectItemText, true);
    if (auto* img = image.Get()) {
        img->GetGameObject().SetActive(false);
        if (auto* assets = AssetManager::Instance())
            if (auto sprite = assets->GetAsset<render::Sprite>(kDefaultSprite)) img->sprite = sprite;
    }
    for (auto* text : {nameText.Get(), rarityText.Get(), quantityText.Get(), weightText.Get()})
        fishingdisplay::SetText(text, "");
    ShowObject(releaseButton.Get(), false);
    ShowObject(equipButton.Get(), false);
}

void FishingInventoryPreview::OnTriggerEquipButton() {
    GamePlayer* local = fishingdisplay::LocalPlayer();
    FishingInventoryEntry* entry = selectedEntry.Get();
    if (!local || !entry || !entry->GetData()) return;
    const DataFishingItem& item = *entry->GetData();
    // The limit is compared with the number of fish stacks, not with the sum of their quantities.
    // With 10 stacks held, a limit of 10 passes and a limit of 9 is refused with a toast.
    if (item.type == DataFishingType::Backpack &&
        item.backpackFishLimit < static_cast<int>(local->fishing.fishingInventory.GetFishItems().size())) {
        fishingdisplay::Toast(TranslateOrKey("fishing_equip_smaller_basket"));
        return;
    }
    if (onEquipItem) onEquipItem(item.id);
}

void FishingInventoryPreview::OnTriggerReleaseButton() {
    FishingInventoryEntry* entry = selectedEntry.Get();
    if (!fishingdisplay::LocalPlayer() || !entry || !entry->GetData()) return;
    // The weight goes along with the id because fish of one kind are stacked by weight, so the id
    // alone does not tell which stack is meant.
    if (onReleaseFish) onReleaseFish(entry->GetData()->id, entry->GetWeight());
}
