/*
 * Binds the emote list to grid entries and the entries to the slots. Initialize must come first,
 * since it finds the grid and builds the sorted list. RenderEmotesItems then empties the slots and
 * refills them from the equipped ids while the grid hands out its entries. After that, taps in
 * OnEntrySelected change the slots, mark the entries for redrawing and announce the result. The
 * slots hold entries rather than ids, so they are valid only for the grid as it was last filled.
 */
#include "meta/CosmeticRoomEmotesController.h"

#include <algorithm>

#include "match/LocalPlayerCosmeticEvents.h"
#include "core/EventManager.h"
#include "core/audio/AudioManager.h"
#include "core/data/DataService.h"
#include "meta/CosmeticPageEntriesManager.h"
#include "meta/CosmeticRoomTabKit.h"
#include "meta/CosmeticRoomWidget.h"
#include "meta/CosmeticVariationPageManager.h"
#include "online/UserService.h"

CosmeticRoomEmotesController::CosmeticRoomEmotesController() {
    // The keys 0 to 3 exist from the start, so loops over the map visit four slots even while they
    // are empty.
    for (int slot = 0; slot < kSlotCount; ++slot) slotToEmoteId[slot] = nullptr;
}

void CosmeticRoomEmotesController::Initialize(CosmeticRoomWidget* widget) {
    cosmeticRoomWidget = widget;
    entryInfo = widget ? widget->GetEntryInfo() : nullptr;
    cosmeticPageEntriesManager = GetGameObject().GetComponent<CosmeticPageEntriesManager>();
    cosmeticVariationPageManager = GetGameObject().GetComponent<CosmeticVariationPageManager>();
    emotes.clear();
    if (DataService* data = DataService::Instance())
        if (const auto* all = data->GetEmoteDances()) emotes.assign(all->begin(), all->end());
    // Null dances go before the sort and the grid fill, as the fill reads the id of each dance
    // without a check.
    emotes.erase(std::remove(emotes.begin(), emotes.end(), nullptr), emotes.end());
    cosmeticroom::SortByLockAndRarity(emotes);
}

bool CosmeticRoomEmotesController::IsEmoteSelected(int32_t id) const {
    return emotesEquipped && std::find(emotesEquipped->begin(), emotesEquipped->end(), id) != emotesEquipped->end();
}

std::vector<int32_t> CosmeticRoomEmotesController::GetSelectedEmotesIds() const {
    std::vector<int32_t> ids;
    for (const auto& [slot, entry] : slotToEmoteId) {
        CosmeticRoomEmoteEntry* e = entry.Get();
        // The position in the result is the slot: dances 7 and 9 in slots 0 and 2 give 7, -1, 9,
        // -1.
        ids.push_back(e && e->GetDataEmote() ? e->GetDataEmote()->id : -1);
    }
    return ids;
}

bool CosmeticRoomEmotesController::CheckIfCanSetSlot(CosmeticRoomEmoteEntry* entry, int& slotNumber) {
    slotNumber = -1;
    // The map iterates in key order, so the lowest free slot wins, even one freed between two
    // taken ones.
    for (auto& [slot, held] : slotToEmoteId)
        if (!held.Get()) {
            held = entry;
            slotNumber = slot;
            return true;
        }
    return false;
}

void CosmeticRoomEmotesController::RenderEmotesItems() {
    UserService* users = UserService::Instance();
    // This points into the service's list and is not a copy; when it is null, IsEmoteSelected
    // answers false for each id.
    emotesEquipped = users ? &users->GetEmotesEquipped() : nullptr;
    // Slots must be empty before the fill, because the callback claims them again in grid order
    // and old holders would count as taken.
    for (auto& [slot, held] : slotToEmoteId) held = nullptr;
    entries.clear();
    CosmeticPageEntriesManager* grid = cosmeticPageEntriesManager.Get();
    if (!grid) return;
    engine::Ref<CosmeticRoomEmotesController> self(this);
    grid->RenderPages(CosmeticRoomPageEntryType::Emote, static_cast<int>(emotes.size()), kEntriesPerPage,
                      [self](int p, int i, CosmeticRoomEntryBase* base) {
                          CosmeticRoomEmotesController* c = self.Get();
                          auto* entry = dynamic_cast<CosmeticRoomEmoteEntry*>(base);
                          if (!c || !entry) return;
                          c->entries.emplace_back(entry);
                          // The index runs through the pages: page 2, slot 3 gives 2 * 15 + 3 =
                          // 33.
                          const size_t k = static_cast<size_t>(p) * kEntriesPerPage + static_cast<size_t>(i);
                          using F = CosmeticRoomEntryFlags;
                          // A reused entry may carry flags from its former content, so they are
                          // dropped before new ones are marked.
                          entry->MarkClean();
                          // The last page can be partly filled: with 20 dances, slots 5 to 14 of
                          // the second page become empty ones.
                          if (k >= c->emotes.size()) {
                              entry->MarkDirty(F::Empty);
                              return;
                          }
                          entry->SetOnSelected([self](CosmeticRoomEmoteEntry* e) {
                              if (CosmeticRoomEmotesController* ctl = self.Get()) ctl->OnEntrySelected(e);
                          });
                          entry->SetDataEmote(c->emotes[k]);
                          entry->MarkDirty(F::Data);
                          int slot = -1;
                          if (!c->IsEmoteSelected(c->emotes[k]->id))
                              entry->MarkDirty(F::UnHighlighted);
                          else if (c->CheckIfCanSetSlot(entry, slot))
                              entry->MarkDirty(F::Highlighted);
                          entry->Show(false);
                      });
}

void CosmeticRoomEmotesController::RenderVariationItems() {
    cosmeticroom::ClearVariationStrip(variationEntries, cosmeticVariationPageManager.Get());
}

void CosmeticRoomEmotesController::OnEntrySelected(CosmeticRoomEmoteEntry* entry) {
    if (!entry || !entry->GetDataEmote()) return;
    const auto& dance = entry->GetDataEmote();
    CosmeticRoomEntryInfo* info = entryInfo.Get();
    if (dance->IsLocked()) {
        // Read before the toggle, which can change what the panel shows. The panel is placed again
        // only if it was not already showing this dance.
        const bool wasShowing = info && info->IsVisible() && info->GetCurrentItemSku() == dance->sku;
        cosmeticroom::ToggleInfo(info, dance);
        if (!wasShowing) CosmeticRoomWidget::PlaceEntryInfo(info, entry);
        return;
    }
    if (info) info->Hide(false);
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play("Sounds/UI/UISFX_PickCosmetic", AudioType::Effect, 0.7f);
    using F = CosmeticRoomEntryFlags;
    // A tap on a dance that holds a slot frees the slot and stops there, so the change is
    // announced but the character does not dance.
    for (auto& [slot, held] : slotToEmoteId)
        if (held.Get() == entry) {
            entry->MarkDirty(F::UnHighlighted);
            held = nullptr;
            Announce();
            return;
        }
    int slot = -1;
    if (CheckIfCanSetSlot(entry, slot)) {
        entry->MarkDirty(F::Highlighted);
        lastEmoteSelected = entry;
    } else {
        // With the slots full, the new dance replaces the one picked last, or slot 3 if that pick
        // no longer holds a slot. If the last pick sits in slot 1, the new dance goes there and
        // slots 0, 2 and 3 are kept.
        int target = kSlotCount - 1;
        for (const auto& [s, held] : slotToEmoteId)
            if (lastEmoteSelected.Get() && held.Get() == lastEmoteSelected.Get()) {
                target = s;
                break;
            }
        // The old holder must be unmarked before the slot is overwritten, or its frame would stay
        // lit.
        if (CosmeticRoomEmoteEntry* old = slotToEmoteId[target].Get()) old->MarkDirty(F::UnHighlighted);
        slotToEmoteId[target] = entry;
        entry->MarkDirty(F::Highlighted);
        lastEmoteSelected = entry;
    }
    Announce();
    // Both branches above have stored the tapped entry here, so the preview character performs the
    // dance just picked.
    if (CosmeticRoomEmoteEntry* last = lastEmoteSelected.Get())
        if (CosmeticRoomWidget* room = cosmeticRoomWidget.Get())
            if (CharacterBody* body = room->GetFakeCharacterBody()) body->TriggerEmote(last->GetDataEmote()->id);
}

void CosmeticRoomEmotesController::Announce() const {
    if (!Singleton<EventManager>::HasInstance()) return;
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    LocalPlayerEmotesUpdatedEvent e;
    e.emotesIds = GetSelectedEmotesIds();
    bus->Trigger(e);
}
