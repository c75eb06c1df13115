/*
 * Runs the cosmetics room: it lists items for the chosen tab and gender, dresses a preview
 * character and reports choices as events. playerEquipped is the shared record of what is worn;
 * user data is laid over its defaults, and rendering and equipping both read it. A tab, gender or
 * outfit change leads to RenderItems, which dresses the character, builds the item families for
 * the grid and then fills the variation strip from them. A tap on an entry goes through
 * OnCosmeticEntrySelected to TryEquipCosmetic, which either wears the item or shows the info panel
 * for a locked one.
 */
#include "meta/CosmeticRoomWidget.h"

#include <algorithm>

#include "frontend/MainMenuWidget.h"
#include "characters/BaseCharacterEquipment.h"
#include "match/LocalPlayerCosmeticEvents.h"
#include "core/EventManager.h"
#include "core/HapticsService.h"
#include "core/audio/AudioManager.h"
#include "core/data/DataService.h"
#include "core/input/InputEvents.h"
#include "core/input/InputService.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"
#include "meta/CosmeticPageEntriesManager.h"
#include "ui/CosmeticRoomClosedEvent.h"
#include "meta/CosmeticRoomEmotesController.h"
#include "ui/CosmeticRoomOpenedEvent.h"
#include "meta/CosmeticRoomPetsController.h"
#include "meta/CosmeticRoomTab.h"
#include "meta/CosmeticVariationPageManager.h"
#include "ui/Layout.h"
#include "online/LocalPlayerOutfitUpdatedEvent.h"
#include "online/UserService.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TransformTweens.h"
#include "ui/PopupEvents.h"

namespace {

// Holds the grid entry last highlighted as worn. It lives in a slot of the current engine rather
// than in the widget, so the static accessors below reach it without a widget and give null when
// there is no engine.
struct WornEntrySlot {
    engine::Ref<CosmeticRoomEntry> entry;
};

// Starting item for each type the room keeps a record of. SetPlayerEquipped only overwrites rows
// found here, so a type without a row, such as Arms or Emotes, reads back as -1 whatever is
// equipped.
constexpr std::pair<CosmeticRoomType, int32_t> kDefaultEquipped[] = {
    {CosmeticRoomType::Skin, 53},        {CosmeticRoomType::Hair, 461},   {CosmeticRoomType::Hat, 1000},
    {CosmeticRoomType::Torso, 2000},     {CosmeticRoomType::Pants, 4000}, {CosmeticRoomType::Shoes, 5000},
    {CosmeticRoomType::Backpack, 6000},  {CosmeticRoomType::Face, 7000},  {CosmeticRoomType::Mouth, 8000},
    {CosmeticRoomType::Eyebrows, 10000}, {CosmeticRoomType::Lips, 9500},  {CosmeticRoomType::Eyes, 9000},
};

void PlayEffect(const char* path, float volume) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(path, AudioType::Effect, volume);
}

// Sends an event if the bus exists. HasInstance is asked first so that Instance is not called when
// there is no bus, and the event is then dropped.
template <class E>
void Raise(E&& e) {
    if (!Singleton<EventManager>::HasInstance()) return;
    if (EventManager* bus = EventManager::Instance()) bus->Trigger(e);
}

// Entries can stay in the lists while their objects are switched off, so the equip loops use this
// to pass over null and inactive ones.
bool IsActive(const CosmeticRoomEntryBase* e) { return e && e->GetGameObject().ActiveInHierarchy(); }

}  // namespace

CosmeticRoomEntry* CosmeticRoomWidget::LastCosmeticSelected() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->Slot<WornEntrySlot>().entry.Get() : nullptr;
}

void CosmeticRoomWidget::SetLastCosmeticSelected(CosmeticRoomEntry* entry) {
    if (engine::Engine* e = engine::Engine::CurrentOrNull()) e->Slot<WornEntrySlot>().entry = entry;
}

// Finds the parts on this object, connects their callbacks and loads the worn items. The table of
// defaults must be assigned before LoadPlayerEquipped, which can only change rows that are already
// there.
void CosmeticRoomWidget::OnInit() {
    UIWidget::OnInit();
    engine::GameObject& self = GetGameObject();
    cosmeticPageEntriesManager = self.GetComponent<CosmeticPageEntriesManager>();
    cosmeticVariationPageManager = self.GetComponent<CosmeticVariationPageManager>();
    if (engine::GameObject* info = layout::FindObject(GetTransform(), "ItemEntryInfo")) {
        entryInfo = info->GetComponent<CosmeticRoomEntryInfo>();
        if (CosmeticRoomEntryInfo* panel = entryInfo.Get()) {
            panel->Init();
            engine::GameObject* area = layout::FindObject(GetTransform(), "ItemsScrollSnap");
            panel->SetClickArea(area ? area->GetComponent<ui::RectTransform>() : nullptr);
        }
    }
    // The callbacks below capture this Ref instead of a raw pointer and test it on each call, so
    // they do nothing if the room can no longer be reached.
    engine::Ref<CosmeticRoomWidget> room(this);
    if (CosmeticPageEntriesManager* grid = cosmeticPageEntriesManager.Get())
        grid->SetOnPageChanged([room](int page) {
            if (CosmeticRoomWidget* r = room.Get()) r->OnPageChanged(page);
        });
    if (CharacterBody* body = fakeCharacterBody.Get()) body->Init();
    if (engine::GameObject* parent = fakeCharacterParent.Get()) parent->SetActive(false);
    petsController = self.GetComponent<CosmeticRoomPetsController>();
    if (CosmeticRoomPetsController* pets = petsController.Get()) pets->Initialize(this);
    emotesController = self.GetComponent<CosmeticRoomEmotesController>();
    if (CosmeticRoomEmotesController* emotes = emotesController.Get()) emotes->Initialize(this);
    currentType = CosmeticRoomType::Hair;
    currentGender = DataCosmeticGender::Male;
    tabs.clear();
    for (CosmeticRoomTab* tab : self.GetComponentsInChildren<CosmeticRoomTab>(true)) {
        tab->SetOnSelected([room](CosmeticRoomType type) {
            if (CosmeticRoomWidget* r = room.Get()) r->OnCosmeticTypeUpdated(type);
        });
        tabs.emplace_back(tab);
    }
    playerEquipped.assign(std::begin(kDefaultEquipped), std::end(kDefaultEquipped));
    LoadPlayerEquipped();
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(this, &CosmeticRoomWidget::OnOutfitUpdated);
        bus->AddListener(this, &CosmeticRoomWidget::OnGameStateUpdated);
        bus->AddListener(this, &CosmeticRoomWidget::OnInputBack);
        bus->AddListener(this, &CosmeticRoomWidget::OnGamePlayerConfig);
        bus->AddListener(this, &CosmeticRoomWidget::OnHideAllPopups);
        // Remembers that the listeners were added, so OnDestroy takes them off only after an
        // OnInit that found the bus.
        listening_ = true;
    }
}

void CosmeticRoomWidget::OnDestroy() {
    UIWidget::OnDestroy();
    if (listening_ && Singleton<EventManager>::HasInstance())
        if (EventManager* bus = EventManager::Instance()) {
            bus->RemoveListener(this, &CosmeticRoomWidget::OnOutfitUpdated);
            bus->RemoveListener(this, &CosmeticRoomWidget::OnGameStateUpdated);
            bus->RemoveListener(this, &CosmeticRoomWidget::OnInputBack);
            bus->RemoveListener(this, &CosmeticRoomWidget::OnGamePlayerConfig);
            bus->RemoveListener(this, &CosmeticRoomWidget::OnHideAllPopups);
        }
    // Hide is not called on this path, so the open flag is cleared here as well; otherwise input
    // would still count the room as open if it was destroyed while visible.
    if (Singleton<InputService>::HasInstance())
        if (InputService* input = InputService::Instance()) input->SetIsCosmeticRoomOpen(false);
}

// Looks the type up in a short list and gives -1 when it has no row. Callers compare the result
// with item ids, so -1 stands for nothing recorded.
int32_t CosmeticRoomWidget::GetPlayerEquipped(CosmeticRoomType type) const {
    for (const auto& [k, id] : playerEquipped)
        if (k == type) return id;
    return -1;
}

// Changes an existing row and never adds one; an id for a type outside the defaults is dropped
// without notice.
void CosmeticRoomWidget::SetPlayerEquipped(CosmeticRoomType type, int32_t id) {
    for (auto& [k, worn] : playerEquipped)
        if (k == type) worn = id;
}

// Lays the user's gender and body items over the current record. Rows the user's list does not
// mention keep their value: on first load, a list holding only a hat with id 1003 turns Hat from
// 1000 to 1003 and leaves Pants at 4000. Ids the data service does not know are skipped, because
// their type cannot be told. Without a user service nothing changes.
void CosmeticRoomWidget::LoadPlayerEquipped() {
    UserService* users = UserService::Instance();
    if (!users) return;
    currentGender = users->GetBodyGender();
    DataService* data = DataService::Instance();
    for (int32_t id : users->GetBodyEquippment()) {
        Ptr c = data ? data->GetCosmeticById(id) : nullptr;
        if (c) SetPlayerEquipped(ToRoomType(c->type), id);
    }
}

void CosmeticRoomWidget::Show(bool skipAnimation) {
    // The room may only open in the lobby. If a runner is in another state, the request turns into
    // an immediate Hide, which does nothing more when the room is already closed.
    if (GameRunner::Exists())
        if (GameRunner* runner = GameRunner::Current(); runner && runner->CurrentState() != GameState::Lobby) {
            Hide(true);
            return;
        }
    UIWidget::Show(skipAnimation);
    // The catalogue is fetched on the first showing and kept; later showings ask again only while
    // the list is still empty.
    if (cosmetics.empty())
        if (DataService* data = DataService::Instance()) cosmetics = data->GetCosmeticsParent();
    if (InputService* input = InputService::Instance()) input->SetIsCosmeticRoomOpen(true);
    if (engine::GameObject* parent = fakeCharacterParent.Get()) parent->SetActive(true);
    if (CosmeticRoomEntryInfo* info = entryInfo.Get()) info->Hide(true);
    RenderItems();
    UpdateCosmeticTabsState();
    UpdateGenderTabState();
    PlayEffect("Sounds/UI/UISFX_EnterWardrobe", 0.25f);
    PlayHaptic(haptics::HapticType::LightImpact);
    if (CosmeticRoomPetsController* pets = petsController.Get()) pets->SetPetRenderer();
    // Turns the preview body to 180 degrees around the vertical axis over half a second each time
    // the room opens.
    if (CharacterBody* character = fakeCharacterBody.Get())
        if (BaseCharacterEquipment* body = character->CurrentBody())
            tween::Rotate(&body->GetTransform(), {0, 180, 0}, 0.5f);
    Raise(CosmeticRoomOpenedEvent{});
}

// Closes the room once. Init runs first if needed, so the references used below have been looked
// up, and a room that is not visible returns before the sound, the haptic and the closed event.
// Callers can therefore ask for it at any time without raising a second event.
void CosmeticRoomWidget::Hide(bool skipAnimation) {
    if (!HasInitialized()) Init();
    if (!IsVisible()) return;
    UIWidget::Hide(skipAnimation);
    if (InputService* input = InputService::Instance()) input->SetIsCosmeticRoomOpen(false);
    if (engine::GameObject* parent = fakeCharacterParent.Get()) parent->SetActive(false);
    if (CosmeticRoomEntryInfo* info = entryInfo.Get()) info->Hide(true);
    PlayEffect("Sounds/UI/UISFX_ExitPanel", 0.25f);
    PlayHaptic(haptics::HapticType::LightImpact);
    Raise(CosmeticRoomClosedEvent{});
}

void CosmeticRoomWidget::UpdateCosmeticTabsState() {
    // Tabs are given the current type rather than a yes or no, so each one is told on every
    // change, including the tab that was just left.
    for (auto& tab : tabs)
        if (CosmeticRoomTab* t = tab.Get()) t->SetHighlighted(currentType);
}

void CosmeticRoomWidget::UpdateGenderTabState() {
    if (engine::GameObject* m = maleButton.Get()) m->SetActive(currentGender == DataCosmeticGender::Male);
    if (engine::GameObject* f = femaleButton.Get()) f->SetActive(currentGender == DataCosmeticGender::Female);
}

// Redraws the room for the current tab and gender. Emotes and pets are drawn by their own
// controllers, and those branches return before the cosmetic families are rebuilt, so
// cosmeticsDataVariations keeps what the last ordinary tab put there.
void CosmeticRoomWidget::RenderItems() {
    SetFakeCharacterRender();
    if (currentType == CosmeticRoomType::Emotes) {
        if (CosmeticRoomEmotesController* emotes = emotesController.Get()) {
            emotes->RenderEmotesItems();
            emotes->RenderVariationItems();
        }
        return;
    }
    if (currentType == CosmeticRoomType::Pets) {
        if (CosmeticRoomPetsController* pets = petsController.Get()) {
            pets->RenderPetItems();
            pets->RenderVariationItems();
        }
        return;
    }
    // The lock states are read from the body that SetFakeCharacterRender has just dressed. A type
    // missing from the map counts as unlocked, as does a character with no body or no states.
    bool sectionLocked = false;
    if (CharacterBody* character = fakeCharacterBody.Get())
        if (BaseCharacterEquipment* body = character->CurrentBody())
            if (auto states = body->GetTypesLockState()) {
                auto it = states->find(ToCosmeticType(currentType));
                sectionLocked = it != states->end() && it->second;
            }
    // The grid must come before the strip: RenderCosmeticItems builds the families in which
    // RenderVariations then looks for the worn item.
    RenderCosmeticItems(sectionLocked);
    RenderVariations(GetPlayerEquipped(currentType));
}

// Dresses the preview from playerEquipped. The gender is set first because the items go onto
// whichever body is current at that moment.
void CosmeticRoomWidget::SetFakeCharacterRender() {
    CharacterBody* character = fakeCharacterBody.Get();
    if (!character) return;
    character->SetGendre(currentGender, false, false);
    DataService* data = DataService::Instance();
    for (const auto& [type, id] : playerEquipped) {
        if (type == CosmeticRoomType::Pets) continue;
        character->EquipCosmeticItemToCurrentBody(data ? data->GetCosmeticById(id) : nullptr);
    }
    character->SetOutlineState(false);
}

CosmeticRoomDataVariations CosmeticRoomWidget::SetCosmeticLockedByVariation(const Ptr& head) const {
    CosmeticRoomDataVariations family;
    family.data = head;
    if (DataService* data = DataService::Instance(); data && head)
        family.variations = data->GetCosmeticsWithParentId(head->id, true);
    // A family is open as soon as one member is unlocked: locked, unlocked, locked gives false.
    // Null members do not count, and an empty list gives true, since none_of holds on an empty
    // range. The head's own lock is not asked for separately.
    family.isLocked = std::none_of(family.variations.begin(), family.variations.end(),
                                   [](const Ptr& m) { return m && !m->IsLocked(); });
    return family;
}

std::vector<CosmeticRoomDataVariations> CosmeticRoomWidget::GetCosmeticDataLockByVariation(
    const std::vector<Ptr>& heads) const {
    std::vector<CosmeticRoomDataVariations> out;
    out.reserve(heads.size());
    for (const Ptr& head : heads) out.push_back(SetCosmeticLockedByVariation(head));
    return out;
}

// Picks the catalogue items that fit the tab and gender, groups each with its variations, sorts
// the families and hands them to the grid. The grid calls back per slot, and the callback finds
// its family by index, so the sorted list has to stay in place while pages are being filled.
void CosmeticRoomWidget::RenderCosmeticItems(bool sectionLocked) {
    std::vector<Ptr> heads;
    const DataCosmeticType type = ToCosmeticType(currentType);
    for (const Ptr& c : cosmetics)
        if (c && c->type == type && (c->gender == currentGender || c->gender == DataCosmeticGender::Any))
            heads.push_back(c);
    cosmeticsDataVariations = GetCosmeticDataLockByVariation(heads);
    // Open families come first, then lower rarity, and ties keep catalogue order. A locked family
    // of rarity 1, an open one of rarity 3 and an open one of rarity 1 end up as open 1, open 3,
    // locked 1. Null items were dropped above, so data can be read here.
    std::stable_sort(cosmeticsDataVariations.begin(), cosmeticsDataVariations.end(),
                     [](const CosmeticRoomDataVariations& a, const CosmeticRoomDataVariations& b) {
                         if (a.isLocked != b.isLocked) return !a.isLocked;
                         return a.data->rarity < b.data->rarity;
                     });
    DataService* data = DataService::Instance();
    Ptr selected = data ? data->GetCosmeticById(GetPlayerEquipped(currentType)) : nullptr;
    // Emptied before the pages are drawn, because the slot callback adds the entries again one by
    // one.
    entries.clear();
    CosmeticPageEntriesManager* grid = cosmeticPageEntriesManager.Get();
    if (!grid) return;
    engine::Ref<CosmeticRoomWidget> room(this);
    grid->RenderPages(
        CosmeticRoomPageEntryType::Cosmetic, static_cast<int>(cosmeticsDataVariations.size()), kEntriesPerPage,
        [room, sectionLocked, selected](int p, int i, CosmeticRoomEntryBase* base) {
            CosmeticRoomWidget* self = room.Get();
            auto* entry = dynamic_cast<CosmeticRoomEntry*>(base);
            if (!self || !entry) return;
            self->entries.emplace_back(entry);
            // Turns page and slot into a position in the sorted list. If a page held 8 entries,
            // slot 3 of page 2 would be 2 * 8 + 3 = 19.
            const size_t k = static_cast<size_t>(p) * kEntriesPerPage + static_cast<size_t>(i);
            using F = CosmeticRoomEntryFlags;
            // Slots past the last family fill up the final page; they are marked Empty and get
            // neither data nor a tap handler here.
            if (k >= self->cosmeticsDataVariations.size()) {
                entry->MarkClean();
                entry->MarkDirty(F::Empty);
                return;
            }
            const CosmeticRoomDataVariations& family = self->cosmeticsDataVariations[k];
            entry->SetOnSelected([room](const Ptr& c) {
                if (CosmeticRoomWidget* r = room.Get()) r->OnCosmeticEntrySelected(c);
            });
            entry->SetDataCosmetic(family.data);
            entry->SetIsLocked(family.isLocked);
            // Old marks are cleared before the new ones are set; clearing later would drop the
            // Data mark and the highlight chosen below.
            entry->MarkClean();
            entry->MarkDirty(F::Data);
            // A locked section disables the entries and highlights none. Otherwise a head is
            // highlighted when it is worn itself or when one of its colours is: wearing 2003 with
            // parent 2000 lights up head 2000.
            if (sectionLocked) {
                entry->MarkDirty(F::Disabled);
            } else if (selected && (selected->id == family.data->id || selected->parentId == family.data->id)) {
                entry->MarkDirty(F::Highlighted);
                // Kept so that TryEquipCosmetic can put the highlight back here after a locked
                // item is tapped.
                SetLastCosmeticSelected(entry);
            } else {
                entry->MarkDirty(F::UnHighlighted);
            }
            entry->Show(false);
        });
}

// Fills the strip with the colours of one family. The argument may be a head or one of its
// variations, since RenderItems passes the id that is worn.
void CosmeticRoomWidget::RenderVariations(int32_t parentId) {
    DataService* data = DataService::Instance();
    int32_t head = parentId;
    // A parentId of 1 or more leads up to the head; a smaller one means the item is its own head.
    // Worn item 2003 with parent 2000 gives head 2000.
    if (Ptr worn = data ? data->GetCosmeticById(parentId) : nullptr; worn && worn->parentId >= 1) head = worn->parentId;
    const CosmeticRoomDataVariations* family = nullptr;
    for (const auto& f : cosmeticsDataVariations)
        if (f.data && f.data->id == head) family = &f;
    CosmeticVariationPageManager* strip = cosmeticVariationPageManager.Get();
    int pageCount = 0;
    // One colour leaves nothing to choose, so the strip is filled only from two members up. With
    // fewer, or with no family found, the old swatches are hidden instead.
    if (family && family->variations.size() >= 2) {
        // The callbacks share their own sorted copy. They do not hold the family pointer, because
        // it points into a vector that the next RenderCosmeticItems replaces.
        auto members = std::make_shared<std::vector<Ptr>>(family->variations);
        std::stable_sort(members->begin(), members->end(),
                         [](const Ptr& a, const Ptr& b) { return !a->IsLocked() && b->IsLocked(); });
        varaitionEntries.clear();
        // Division rounded up, so a partly filled page still counts: with 5 swatches to a page, 7
        // members give (7 + 4) / 5 = 2 pages.
        pageCount = static_cast<int>((members->size() + kVariationsPerPage - 1) / kVariationsPerPage);
        engine::Ref<CosmeticRoomWidget> room(this);
        for (int p = 0; p < pageCount && strip; ++p)
            strip->GetOrCreatePage(p, kVariationsPerPage, [room, members, p](int i, CosmeticRoomEntryBase* base) {
                CosmeticRoomWidget* self = room.Get();
                auto* entry = dynamic_cast<CosmeticRoomEntry*>(base);
                if (!self || !entry) return;
                self->varaitionEntries.emplace_back(entry);
                const size_t k = static_cast<size_t>(p) * kVariationsPerPage + static_cast<size_t>(i);
                entry->MarkClean();
                // Surplus slots on the last page are hidden outright, unlike those of the grid,
                // which stay and are marked Empty.
                if (k >= members->size()) {
                    entry->Hide(true);
                    return;
                }
                const Ptr& member = (*members)[k];
                entry->SetOnSelected([room](const Ptr& c) {
                    if (CosmeticRoomWidget* r = room.Get()) r->OnCosmeticEntrySelected(c);
                });
                entry->SetDataCosmetic(member);
                entry->SetIsLocked(member->IsLocked());
                entry->MarkDirty(CosmeticRoomEntryFlags::Data);
                // Only the exact colour worn is highlighted here, whereas the grid also accepts
                // the parent.
                entry->MarkDirty(self->GetPlayerEquipped(self->currentType) == member->id
                                     ? CosmeticRoomEntryFlags::Highlighted
                                     : CosmeticRoomEntryFlags::UnHighlighted);
                entry->Show(true);
            });
    } else {
        for (auto& e : varaitionEntries)
            if (CosmeticRoomEntry* entry = e.Get()) entry->Hide(true);
    }
    // Runs on both paths. pageCount is still 0 when there was nothing to choose from, so pages
    // left by an earlier family are not kept.
    if (strip) {
        strip->HidePages(pageCount);
        strip->UpdateLayout();
    }
}

// Tapping what is already worn does nothing. The sound depends on the result, so a locked item
// that only opens the panel stays silent.
void CosmeticRoomWidget::OnCosmeticEntrySelected(const Ptr& c) {
    if (!c || GetPlayerEquipped(ToRoomType(c->type)) == c->id) return;
    if (TryEquipCosmetic(c)) PlayEffect("Sounds/UI/UISFX_PickCosmetic", 0.7f);
}

// Asks the data service for the form of c that goes with the colour now worn in the same slot. An
// item already worn comes back unchanged, and so does c when there is no data service.
CosmeticRoomWidget::Ptr CosmeticRoomWidget::MatchCurrentColorVariation(const Ptr& c) const {
    if (!c) return nullptr;
    const int32_t wornId = GetPlayerEquipped(ToRoomType(c->type));
    if (wornId == c->id) return c;
    DataService* data = DataService::Instance();
    if (!data) return c;
    Ptr prev = data->GetCosmeticById(wornId);
    // Eyebrows and mouth follow their own worn piece only if it has a variation; with an empty
    // one, the worn hair supplies the colour instead.
    if (c->type == DataCosmeticType::Eyebrows || c->type == DataCosmeticType::Mouth) {
        if (prev && !prev->variation.empty()) return data->MatchCosmeticColorVariation(prev, c);
        prev = data->GetCosmeticById(GetPlayerEquipped(CosmeticRoomType::Hair));
    }
    return data->MatchCosmeticColorVariation(prev, c);
}

// Finds the family whose head is either the item or its parent. The list covers only the type last
// drawn in the grid, so eyebrows changed from the Hair tab find nothing. The pointer is good until
// the list is rebuilt.
const CosmeticRoomDataVariations* CosmeticRoomWidget::FamilyOf(int32_t id, int32_t parentId) const {
    const CosmeticRoomDataVariations* found = nullptr;
    for (const auto& f : cosmeticsDataVariations)
        if (f.data && (f.data->id == id || f.data->id == parentId)) found = &f;
    return found;
}

void CosmeticRoomWidget::PlaceEntryInfo(CosmeticRoomEntryInfo* info, CosmeticRoomEntryBase* entry) {
    if (!info || !entry) return;
    ui::RectTransform* rt = entry->GetRectTransform();
    if (!rt) return;
    const float a = rt->AnchoredPosition().x;
    const float w = rt->GetRect().width;
    float m = 0;
    if (engine::Transform* parent = entry->GetTransform().Parent())
        if (auto* prt = parent->GetGameObject().GetComponent<ui::RectTransform>()) m = prt->GetRect().Center().x;
    // The side depends on where the entry lies relative to its parent's centre. With width 80 and
    // centre 300, an entry at 100 gives d = 1 and x = 100 + 40 - 40 = 100; one at 500 gives d = -1
    // and x = 500 - 40 - 40 = 420. An entry exactly on the centre counts as left of it.
    const float d = m - a >= 0 ? 1.0f : -1.0f;
    info->SetPosition(a + d * w * 0.5f - w * 0.5f, d);
}

// Tries to wear an item and returns true only if it was put on. The item may change on the way:
// first to the matching colour, then to an unlocked member of its family. If it is still locked,
// the panel is shown or closed, the worn record stays as it was and no event is raised.
bool CosmeticRoomWidget::TryEquipCosmetic(Ptr c) {
    if (!c || GetPlayerEquipped(ToRoomType(c->type)) == c->id) return false;
    if (c->type != DataCosmeticType::Skin) c = MatchCurrentColorVariation(c);
    if (!c) return false;
    // The matched colour may be locked while another one is owned. The first unlocked member in
    // family order is taken, so the panel appears only when the family offers none, or when no
    // family is found in the list.
    if (c->IsLocked())
        if (const CosmeticRoomDataVariations* family = FamilyOf(c->id, c->parentId))
            for (const Ptr& member : family->variations)
                if (member && !member->IsLocked()) {
                    c = member;
                    break;
                }
    const bool locked = c->IsLocked();
    CosmeticRoomEntryInfo* info = entryInfo.Get();
    if (locked) {
        if (info) {
            // A second tap on the same locked item closes its panel; a tap on a different one
            // replaces the content.
            if (info->IsVisible() && info->GetCurrentItemSku() == c->sku) {
                info->Hide(false);
            } else {
                info->SetData(c);
                info->Show(false);
            }
        }
    } else {
        if (info) info->Hide(false);
        // Recorded before the event and before the eyebrows follow, because matching them may read
        // the worn hair from this record and would otherwise get the old colour.
        SetPlayerEquipped(ToRoomType(c->type), c->id);
    }
    using F = CosmeticRoomEntryFlags;
    for (auto& ref : entries) {
        CosmeticRoomEntry* entry = ref.Get();
        if (!IsActive(entry) || !entry->GetDataCosmetic()) continue;
        const int32_t id = entry->GetDataCosmetic()->id;
        // The grid shows heads, so a chosen variation is found through its parentId. With a locked
        // choice the matching entry is not highlighted; it only serves to position the panel.
        if (id != c->id && id != c->parentId) {
            entry->MarkDirty(F::UnHighlighted);
        } else if (!locked) {
            entry->MarkDirty(F::Highlighted);
            SetLastCosmeticSelected(entry);
        } else {
            PlaceEntryInfo(info, entry);
        }
    }
    // The loop above has marked the other entries as unhighlighted, the worn one among them. Its
    // marks are cleared and the highlight is set again, since nothing was taken off.
    if (locked) {
        if (CosmeticRoomEntry* worn = LastCosmeticSelected()) {
            worn->MarkClean();
            worn->MarkDirty(F::Highlighted);
        }
        return false;
    }
    for (auto& ref : varaitionEntries) {
        CosmeticRoomEntry* entry = ref.Get();
        if (!IsActive(entry) || !entry->GetDataCosmetic()) continue;
        const int32_t id = entry->GetDataCosmetic()->id;
        entry->MarkDirty(id == c->id || id == c->parentId ? F::Highlighted : F::UnHighlighted);
    }
    if (CharacterBody* character = fakeCharacterBody.Get()) {
        character->EquipCosmeticItemToCurrentBody(c);
        character->SetOutlineState(false);
    }
    LocalPlayerCosmeticEquippedEvent e;
    e.gender = currentGender;
    e.id = c->id;
    Raise(e);
    // Comes last, so the hair's own event goes out before the one for the eyebrows.
    TryPropagateColorVariation(c);
    return true;
}

// Lets the eyebrows take the colour of newly worn hair. It calls back into TryEquipCosmetic, but
// only hair passes the first check, so the eyebrows end the chain after one step. If the match is
// worn already, that call returns at once.
void CosmeticRoomWidget::TryPropagateColorVariation(const Ptr& c) {
    if (!c || c->type != DataCosmeticType::Hair) return;
    DataService* data = DataService::Instance();
    if (!data) return;
    Ptr eyebrows =
        data->MatchCosmeticColorVariation(c, data->GetCosmeticById(GetPlayerEquipped(CosmeticRoomType::Eyebrows)));
    // Only an owned colour follows the hair: a locked one would open the panel for an item the
    // player never chose.
    if (eyebrows && !eyebrows->IsLocked()) TryEquipCosmetic(eyebrows);
}

// The type is stored first because the tabs and RenderItems both read it. The grid goes back to
// its first page before drawing, as the page number belonged to the previous list.
void CosmeticRoomWidget::OnCosmeticTypeUpdated(CosmeticRoomType type) {
    currentType = type;
    UpdateCosmeticTabsState();
    if (CosmeticPageEntriesManager* grid = cosmeticPageEntriesManager.Get()) grid->ReturnToFirstPage();
    RenderItems();
    if (CosmeticRoomEntryInfo* info = entryInfo.Get()) info->Hide(true);
}

// The panel is positioned next to an entry of the page just left, so it closes when the page
// turns.
void CosmeticRoomWidget::OnPageChanged(int) {
    if (CosmeticRoomEntryInfo* info = entryInfo.Get()) info->Hide(false);
}

void CosmeticRoomWidget::OnGenderTypeUpdated() {
    // Male becomes Female, and any other value becomes Male.
    currentGender = currentGender == DataCosmeticGender::Male ? DataCosmeticGender::Female : DataCosmeticGender::Male;
    RenderItems();
    if (CosmeticRoomEntryInfo* info = entryInfo.Get()) info->Hide(true);
    UpdateGenderTabState();
    LocalPlayerCosmeticEquippedEvent e;
    e.gender = currentGender;
    // No item goes with a change of gender, so the same event is sent with -1 as its id.
    e.id = -1;
    Raise(e);
}

// Only sends the outfit out; playerEquipped and the preview stay as they are until OnOutfitUpdated
// reloads them. Without a data service the event still goes out with its default outfit.
void CosmeticRoomWidget::OnSetRandomOutfit() {
    LocalPlayerOutfitEquippedEvent e;
    if (DataService* data = DataService::Instance()) e.outfit = data->GetRandomOutfit(true);
    Raise(e);
}

// The record is reloaded even while the room is closed, but drawing can wait, since Show renders
// the items anyway.
void CosmeticRoomWidget::OnOutfitUpdated(const LocalPlayerOutfitUpdatedEvent&) {
    LoadPlayerEquipped();
    if (IsVisible()) RenderItems();
}

void CosmeticRoomWidget::OnGameStateUpdated(const GameStateUpdatedEvent& e) {
    if (e.current != GameState::Lobby) Hide(true);
}

// Back is acted on only while the room is visible, because the listener stays registered when it
// is closed.
void CosmeticRoomWidget::OnInputBack(const InputBackEvent&) {
    if (IsVisible()) LeaveMainMenuScreen(*this);
}

// Redraws only for the local player's configuration; those of other players leave the room alone.
// The runner's existence is checked before Current is used.
void CosmeticRoomWidget::OnGamePlayerConfig(const GamePlayerConfigEvent& e) {
    if (!GameRunner::Exists() || !IsVisible()) return;
    GamePlayer* local = GameRunner::Current()->LocalPlayer();
    if (local && local->id == e.id) RenderItems();
}
