/*
 * Sorts the pets into a list, lays them out over the grid's pages and reacts to a pick. Initialize
 * has to run first, since it finds the page managers, the preview pet and the list that the other
 * methods work on. petSelected holds the last pick, locked or not, while lastPetSelected holds the
 * entry last highlighted as the choice, so the highlight can return there after a locked pet is
 * viewed. Only an owned pick reaches the preview and goes out as an event.
 */
#include "meta/CosmeticRoomPetsController.h"

#include <algorithm>

#include "characters/CharacterBody.h"
#include "match/LocalPlayerCosmeticEvents.h"
#include "core/EventManager.h"
#include "core/audio/AudioManager.h"
#include "core/data/DataService.h"
#include "meta/CosmeticPageEntriesManager.h"
#include "meta/CosmeticRoomTabKit.h"
#include "meta/CosmeticRoomWidget.h"
#include "meta/CosmeticVariationPageManager.h"
#include "online/UserService.h"

// A missing user service reads the same as no stored pet: both give -1 here and so pet 1, while a
// stored 7 stays 7.
int32_t CosmeticRoomPetsController::ChosenPetId() {
    UserService* users = UserService::Instance();
    const int32_t stored = users ? users->GetPetId() : -1;
    return stored == -1 ? 1 : stored;
}

void CosmeticRoomPetsController::Initialize(CosmeticRoomWidget* widget) {
    cosmeticRoomWidget = widget;
    entryInfo = widget ? widget->GetEntryInfo() : nullptr;
    cosmeticPageEntriesManager = GetGameObject().GetComponent<CosmeticPageEntriesManager>();
    cosmeticVariationPageManager = GetGameObject().GetComponent<CosmeticVariationPageManager>();
    // Without a preview body no pet holder is looked up, and the later steps check for one before
    // they use it.
    if (CharacterBody* body = widget ? widget->GetFakeCharacterBody() : nullptr) {
        fakePlayerPet = body->GetGameObject().GetComponent<LocalPlayerPet>();
        if (LocalPlayerPet* pet = fakePlayerPet.Get()) {
            pet->SetPlayer(&body->GetTransform());
            pet->SetPlayerBody(&body->GetTransform());
            pet->SetIsCosmeticPet();
        }
    }
    pets.clear();
    if (DataService* data = DataService::Instance())
        if (const auto* all = data->GetPets()) pets.assign(all->begin(), all->end());
    // Null pets have to go before the sort, whose comparison dereferences both items.
    pets.erase(std::remove(pets.begin(), pets.end(), nullptr), pets.end());
    cosmeticroom::SortByLockAndRarity(pets);
}

void CosmeticRoomPetsController::SetPetRenderer() {
    DataService* data = DataService::Instance();
    Ptr pet = data ? data->GetPetById(ChosenPetId()) : nullptr;
    LocalPlayerPet* holder = fakePlayerPet.Get();
    if (!pet || !holder) return;
    holder->SetPet(*pet);
    holder->ToggleOutline(false);
}

void CosmeticRoomPetsController::RenderPetItems() {
    DataService* data = DataService::Instance();
    const Ptr selected = data ? data->GetPetById(ChosenPetId()) : nullptr;
    // The callback below adds each entry back as its slot is filled.
    entries.clear();
    CosmeticPageEntriesManager* grid = cosmeticPageEntriesManager.Get();
    if (!grid) return;
    engine::Ref<CosmeticRoomPetsController> self(this);
    grid->RenderPages(CosmeticRoomPageEntryType::Pet, static_cast<int>(pets.size()), kEntriesPerPage,
                      [self, selected](int p, int i, CosmeticRoomEntryBase* base) {
                          CosmeticRoomPetsController* c = self.Get();
                          auto* entry = dynamic_cast<CosmeticRoomPetEntry*>(base);
                          if (!c || !entry) return;
                          c->entries.emplace_back(entry);
                          // Page and slot give the index in pets: page 2, slot 3 is 2 * 15 + 3 =
                          // 33. With 20 pets, page 1 uses slots 0 to 4 for pets 15 to 19, and its
                          // slots from 5 on are empty.
                          const size_t k = static_cast<size_t>(p) * kEntriesPerPage + static_cast<size_t>(i);
                          using F = CosmeticRoomEntryFlags;
                          // An entry can be reused from an earlier fill, so its old flags are
                          // dropped before new ones are set.
                          entry->MarkClean();
                          if (k >= c->pets.size()) {
                              entry->MarkDirty(F::Empty);
                              return;
                          }
                          const Ptr& pet = c->pets[k];
                          entry->SetOnSelected([self](const Ptr& chosen) {
                              if (CosmeticRoomPetsController* ctl = self.Get()) ctl->OnPetEntrySelected(chosen);
                          });
                          entry->SetDataPet(pet);
                          entry->MarkDirty(F::Data);
                          if (selected && selected->id == pet->id) {
                              entry->MarkDirty(F::Highlighted);
                              c->lastPetSelected = entry;
                              // Makes a click on the pet already chosen count as a repeat in
                              // OnPetEntrySelected.
                              c->petSelected = pet->id;
                              if (LocalPlayerPet* holder = c->fakePlayerPet.Get()) holder->SetPet(*pet);
                          } else {
                              entry->MarkDirty(F::UnHighlighted);
                          }
                          entry->Show(false);
                      });
}

void CosmeticRoomPetsController::RenderVariationItems() {
    // This class puts no variations in the strip, so rendering them means clearing it.
    cosmeticroom::ClearVariationStrip(variationEntries, cosmeticVariationPageManager.Get());
}

void CosmeticRoomPetsController::OnPetEntrySelected(const Ptr& pet) {
    if (!pet) return;
    CosmeticRoomEntryInfo* info = entryInfo.Get();
    // A repeat click only works the panel: it closes when it shows this pet, and otherwise opens
    // if the pet is locked. Nothing is equipped or announced again.
    if (pet->id == petSelected) {
        if (info && info->IsVisible() && info->GetCurrentItemSku() == pet->sku)
            info->Hide(false);
        else if (info && pet->IsLocked())
            info->Show(false);
        return;
    }
    // Set for a locked pet too, so that a second click on it takes the branch above.
    petSelected = pet->id;
    const bool locked = pet->IsLocked();
    LocalPlayerPet* holder = fakePlayerPet.Get();
    if (locked) {
        if (info) {
            info->SetData(pet);
            info->Show(false);
        }
    } else {
        if (info) info->Hide(false);
        if (holder) {
            holder->SetPet(*pet);
            holder->ToggleOutline(false);
        }
    }
    using F = CosmeticRoomEntryFlags;
    for (auto& ref : entries) {
        CosmeticRoomPetEntry* entry = ref.Get();
        // Entries that are inactive or hold no pet keep the flags they have.
        if (!entry || !entry->GetGameObject().ActiveInHierarchy() || !entry->GetDataPet()) continue;
        if (entry->GetDataPet()->id != petSelected) {
            entry->MarkDirty(F::UnHighlighted);
        } else if (!locked) {
            entry->MarkDirty(F::Highlighted);
            lastPetSelected = entry;
        } else {
            CosmeticRoomWidget::PlaceEntryInfo(info, entry);
        }
    }
    // The loop has marked the entry of the last choice UnHighlighted, so that mark is cleared
    // before the highlight is set again. With pet 3 chosen and locked pet 8 clicked, the panel
    // opens beside 8 and the outline stays on 3.
    if (locked) {
        if (CosmeticRoomPetEntry* last = lastPetSelected.Get()) {
            last->MarkClean();
            last->MarkDirty(F::Highlighted);
        }
        return;
    }
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play("Sounds/UI/UISFX_PickCosmetic", AudioType::Effect, 0.7f);
    // A locked pick has returned above, so listeners hear of owned pets only.
    if (!Singleton<EventManager>::HasInstance()) return;
    if (EventManager* bus = EventManager::Instance()) {
        LocalPlayerPetUpdatedEvent e;
        e.petId = petSelected;
        bus->Trigger(e);
    }
}
