/*
 * Deals matching codes to slots and cards on opening, then follows the drag of each card until it
 * meets a free slot. That slot takes the card over and reports back through callbacks: a right
 * card raises the count and shows its code picture, a wrong one is returned to the container for
 * another try. OnUpdate completes the task when the count reaches the number of slots. Cards
 * change parent between container and mask along the way, and a reset undoes this.
 */
#include "minigames/cardslots/InsertCardTaskWidget.h"

#include "core/HapticsService.h"
#include "core/IListExtensions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

void InsertCardTaskWidget::OnSetup() {
    engine::Ref<InsertCardTaskWidget> self(this);
    for (auto& ref : cards) {
        HUDCardEntry* card = ref.Get();
        if (!card) continue;
        const int id = card->AddOnDrag([self](HUDDraggeableItem& item) {
            if (auto* w = self.Get()) w->OnDragingCard(item);
        });
        // Slot and card bindings pair each Ref with its listener ids so that OnDestroy can detach
        // them.
        cardBindings_.push_back({ref, id});
        card->Initialize();
    }
    for (auto& ref : entryAreas) {
        HUDCardEntryArea* slot = ref.Get();
        if (!slot) continue;
        SlotBinding b{ref, 0, 0};
        b.right = slot->AddOnCorrectCardEntered([self](HUDCardEntry& c) {
            if (auto* w = self.Get()) w->OnCorrectCardEntered(&c);
        });
        // The handler is tied to the wrong card coming out again, not to its entry, so the card
        // becomes draggable only after the slot has let it go.
        b.out = slot->AddOnWrongCardOut([self](HUDCardEntry& c) {
            if (auto* w = self.Get()) w->OnWrongCardEntered(&c);
        });
        slotBindings_.push_back(b);
        slot->Initialize();
    }
}

void InsertCardTaskWidget::OnDestroy() {
    LocalTaskWidget::OnDestroy();
    for (auto& b : cardBindings_)
        if (auto* card = b.card.Get()) card->RemoveOnDrag(b.drag);
    for (auto& b : slotBindings_)
        if (auto* slot = b.slot.Get()) {
            slot->RemoveOnCorrectCardEntered(b.right);
            slot->RemoveOnWrongCardOut(b.out);
        }
    cardBindings_.clear();
    slotBindings_.clear();
}

// Shuffles codes, slots and cards separately, then pairs them by index. If IDS becomes 2, 0, 1,
// the first slot and the first card in the shuffled vectors both get code 2 along with the sprites
// and colour at index 2. As slots and cards are shuffled apart, matching ones need not share a
// column.
void InsertCardTaskWidget::OnOpen() {
    LocalTaskWidget::OnOpen();
    isComplete = false;
    correctCardsCount = 0;
    ResetCardsAndEntries();
    auto& random = GetEngine().GetRandom();
    IListExtensions::Shuffle(IDS, random);
    IListExtensions::Shuffle(entryAreas, random);
    IListExtensions::Shuffle(cards, random);
    for (size_t i = 0; i < IDS.size(); ++i) {
        const int code = IDS[i];
        // A negative code is still given out as an id but picks no sprite or colour.
        const bool known = code >= 0;
        const auto at = static_cast<size_t>(code);
        if (i < entryAreas.size())
            if (HUDCardEntryArea* slot = entryAreas[i].Get()) {
                slot->SetEntryId(code);
                if (known && at < arrowEntrySprites.size()) slot->SetArrowSprite(arrowEntrySprites[at]);
                if (known && at < ledEntrySprites.size()) slot->SetLedSprite(ledEntrySprites[at]);
            }
        if (i < cards.size())
            if (HUDCardEntry* card = cards[i].Get()) {
                card->SetCardId(code);
                if (known && at < colorCodes.size()) card->SetColorCode(colorCodes[at]);
            }
    }
    for (auto& ref : correctCodesDisplay)
        if (auto* image = ref.Get()) image->GetGameObject().SetActive(false);
}

void InsertCardTaskWidget::OnShown() {
    LocalTaskWidget::OnShown();
    CatchCorners();
}

void InsertCardTaskWidget::OnRectTransformDimensionsChange() {
    // A size change can arrive before setup, so initialisation is forced before the corners are
    // taken.
    if (!HasInitialized()) Init();
    CatchCorners();
}

// World corners shift with the layout, so they are taken again on showing and on each size change;
// stale ones would put the entry zones in the wrong place.
void InsertCardTaskWidget::CatchCorners() {
    for (auto& ref : cards)
        if (auto* card = ref.Get()) card->CatchBoundsWorldCorners();
    for (auto& ref : entryAreas)
        if (auto* slot = ref.Get()) slot->CatchWorldCorners();
}

// isComplete keeps CompletedTask from running again on later frames. Empty references in
// entryAreas count towards the target as well.
void InsertCardTaskWidget::OnUpdate() {
    LocalTaskWidget::OnUpdate();
    if (!isComplete && correctCardsCount >= static_cast<int>(entryAreas.size())) {
        CompletedTask();
        isComplete = true;
    }
}

void InsertCardTaskWidget::ResetCardsAndEntries() {
    for (auto& ref : cards)
        if (HUDCardEntry* card = ref.Get()) {
            // A card may still hang under the mask from the last run, so it goes back to its
            // container before its own reset.
            if (auto* container = cardsContainer.Get()) card->GetTransform().SetParent(container, false);
            card->ResetDraggeableItem();
            card->SetCanDrag(true);
        }
    for (auto& ref : entryAreas)
        if (auto* slot = ref.Get()) slot->ResetEntryArea();
}

// Takes the first unmatched slot whose entry zone holds the card and stops there, so one drag
// cannot fill two slots.
void InsertCardTaskWidget::OnDragingCard(HUDDraggeableItem& item) {
    auto* card = dynamic_cast<HUDCardEntry*>(&item);
    if (!card) return;
    for (auto& ref : entryAreas) {
        HUDCardEntryArea* slot = ref.Get();
        if (!slot || slot->GetIsMatched() || !slot->IsInEntryZone(card)) continue;
        // Locking, scaling and reparenting come before InsertCard, because a wrong card's callback
        // unlocks the card and moves it back; done afterwards, these steps could undo that.
        card->SetCanDrag(false);
        card->GetTransform().SetLocalScale({1, 1, 1});
        if (auto* mask = insertCardMask.Get()) card->GetTransform().SetParent(mask, true);
        slot->InsertCard(card);
        return;
    }
}

void InsertCardTaskWidget::OnCorrectCardEntered(HUDCardEntry* card) {
    if (!card) return;
    // The count before the increment is the display index, so pictures appear in the order of
    // insertion. A right card stays locked until the next reset.
    const auto at = static_cast<size_t>(correctCardsCount);
    if (at < correctCodesDisplay.size())
        if (auto* image = correctCodesDisplay[at].Get()) {
            image->GetGameObject().SetActive(true);
            image->sprite = card->GetCardCodeToDisplay();
        }
    ++correctCardsCount;
    PlayHaptic(haptics::HapticType::LightImpact);
}

// Reverses the lock and the move to the mask made in OnDragingCard; the count is left as it was.
void InsertCardTaskWidget::OnWrongCardEntered(HUDCardEntry* card) {
    if (!card) return;
    if (auto* container = cardsContainer.Get()) card->GetTransform().SetParent(container, true);
    card->SetCanDrag(true);
    PlayHaptic(haptics::HapticType::Failure);
}
