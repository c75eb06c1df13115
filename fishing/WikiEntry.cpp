/*
 * Draws one wiki entry and refreshes it through dirty flags. The setters just store values;
 * OnUpdate calls Render when the Data flag is set, which happens at initialisation and on each
 * showing. A value changed while the entry is visible therefore needs the flag set again or a
 * direct Render. Render also reads the weight record that a click later sends with the popup
 * request.
 */
#include "fishing/WikiEntry.h"

#include "core/EventManager.h"
#include "fishing/FishingItemDisplay.h"
#include "match/GamePlayer.h"
#include "match/LocalPlayerView.h"
#include "platform/render/Sprite.h"
#include "ui/PopupRequests.h"

void WikiEntry::OnInit() {
    UIComponent::OnInit();
    MarkDirty(WikiEntryFlags::Data);
    engine::Transform& t = GetTransform();
    wikiItemImage = fishingdisplay::Part<ui::Image>(t, "WikiImage");
    wikiItemRarityImage = fishingdisplay::Part<ui::Image>(t, "RarityImage");
    hoverScaleAnimation = fishingdisplay::Part<ScaleAnimation>(t, "Hover");
    hoverFader = fishingdisplay::Part<CanvasGroupFader>(t, "Hover");
    hoverNameText = fishingdisplay::Part<ui::Text>(t, "HoverNameText");
    isNewGameObject = fishingdisplay::NamedObject(t, "IsNew");
    ribbonGameObject = fishingdisplay::NamedObject(t, "Ribbon");
    wikiButton = GetGameObject().GetComponent<ui::Button>();
    if (auto* b = wikiButton.Get()) {
        engine::Ref<WikiEntry> self(this);
        // The Ref keeps a click from reaching an entry that no longer exists.
        b->onClick.AddListener([self] {
            if (auto* e = self.Get()) e->OnWikiButtonClicked();
        });
    }
}

float WikiEntry::GetHighestWeight(uint8_t itemId) {
    const auto& collection = LocalPlayerView::Current().Fishing().fishingCollection;
    auto it = collection.find(itemId);
    return it == collection.end() ? 0 : it->second.highestWeight;
}

void WikiEntry::OnUpdate() {
    if (!IsDirty()) return;
    // Disable goes first: it clears the item, so with both flags set Render finds none and hides
    // too instead of drawing the old one.
    if (IsDirty(WikiEntryFlags::Disable)) DisbaleEntry();
    if (IsDirty(WikiEntryFlags::Data)) Render();
    MarkClean();
}

void WikiEntry::DisbaleEntry() {
    wikiItemData = nullptr;
    Hide(false);
}

void WikiEntry::Render() {
    const DataFishingItem* item = wikiItemData.get();
    if (!item) {
        Hide(false);
        return;
    }
    highestWeight = GetHighestWeight(item->id);
    // Puts the hover part in its hidden end state at once, so a redrawn entry doesn't keep an open
    // name.
    PlayHoverAnimation(false, true);
    fishingdisplay::SetActive(isNewGameObject, isNew);
    if (auto* b = wikiButton.Get()) b->interactable = hasInWiki;
    if (auto* image = wikiItemImage.Get()) {
        // If no sprite is found, the previous picture stays.
        if (auto sprite = fishingdisplay::ItemSprite(*item)) image->sprite = sprite;
        image->color = hasInWiki ? engine::Color::White() : engine::Color{0, 0, 0, 0.3f};
    }
    if (auto* rarity = wikiItemRarityImage.Get())
        rarity->color = hasInWiki ? fishingdisplay::RarityColor(item->rarity) : engine::Color::White();
    fishingdisplay::ShadowFont(hoverNameText.Get());
    fishingdisplay::SetText(hoverNameText.Get(), fishingdisplay::ItemName(*item));
    // The ribbon marks a record at or above the kind's maximum: with maxWeight 12, a record of
    // 12.0 shows it and 11.9 doesn't.
    fishingdisplay::SetActive(ribbonGameObject, highestWeight >= static_cast<float>(item->maxWeight));
}

// Appearing grows from 0 to full size; disappearing shrinks just to 0.7, because the fade to 0
// does the hiding. The two tweens belong together, so nothing plays if either is missing.
void WikiEntry::PlayHoverAnimation(bool show, bool skipAnimation) {
    ScaleAnimation* scale = hoverScaleAnimation.Get();
    CanvasGroupFader* fader = hoverFader.Get();
    if (!scale || !fader) return;
    scale->loop = false;
    fader->loop = false;
    scale->SetFrom(show ? engine::Vector3{0, 0, 0} : engine::Vector3{1, 1, 1});
    scale->SetTo(show ? engine::Vector3{1, 1, 1} : engine::Vector3{0.7f, 0.7f, 0.7f});
    fader->SetFrom(show ? 0.0f : 1.0f);
    fader->SetTo(show ? 1.0f : 0.0f);
    scale->StartTween(skipAnimation);
    fader->StartTween(skipAnimation);
}

void WikiEntry::OnWikiButtonClicked() {
    if (!wikiItemData) return;
    PopupFishingWikiItemEvent e;
    e.popupType = PopupType::FishingWikiItem;
    e.wikiItemData = wikiItemData;
    e.highestWeight = highestWeight;
    RaiseEvent(e);
}

void WikiEntry::OnPointerEnter(ui::PointerEventData&) {
    if (hasInWiki) PlayHoverAnimation(true, false);
}

void WikiEntry::OnPointerExit(ui::PointerEventData&) {
    if (hasInWiki) PlayHoverAnimation(false, false);
}
