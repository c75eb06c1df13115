/*
 * Presses entries on the hair, emote and pet tabs of a complete cosmetic room and compares the
 * announced events, the highlights, the preview and the info panel with what the ownership rules
 * call for. The fixture stores four emotes, wraps the existing lock provider and shows the room; a
 * test then switches tabs, lets some frames pass and presses entries found by data id. The press
 * tables are running sequences on one room, so their rows depend on the rows before them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "characters/CharacterTemplates.h"
#include "match/LocalPlayerCosmeticEvents.h"
#include "core/StorageKeys.h"
#include "core/StorageManager.h"
#include "core/data/DataService.h"
#include "meta/CosmeticRoomEmoteEntry.h"
#include "meta/CosmeticRoomEmotesController.h"
#include "meta/CosmeticRoomPetEntry.h"
#include "meta/CosmeticRoomPetsController.h"
#include "meta/CosmeticRoomWidget.h"
#include "meta/CosmeticVariationPageManager.h"
#include "online/UserService.h"
#include "tests/meta/MetaShopBed.h"
#include "tests/meta/MetaTestKit.h"

using metatest::MetaShopBed;
using metatest::Recorder;

namespace {

// Emotes 1 to 6 and pets 1 and 3 owned; the rest locked.
struct Owned : DataLockProvider {
    // Cosmetics keep the locks of the provider that was in place before; with no base they count
    // as owned.
    bool IsDataCosmeticLocked(const DataCosmetic& c) const override { return base && base->IsDataCosmeticLocked(c); }
    // The pet named None is an exception to the id rule: it counts as owned whatever its id.
    bool IsDataPetLocked(const DataPet& p) const override { return p.id != 1 && p.id != 3 && p.internalName != "None"; }
    bool IsDataEmoteDanceLocked(const DataEmoteDance& d) const override { return d.id > 6; }
    bool IsDataAvatarLocked(const DataAvatar&) const override { return false; }
    const DataLockProvider* base = nullptr;
};

// The room over the packaged game data and the stand-in's catalogue, with stored emotes 4, 3, 2, 1.
class CosmeticRoomTabsTest : public MetaShopBed {
protected:
    // The order matters: the emotes are stored before the fetch that reads them, and the room is
    // instantiated after both that and the change of locks, so it starts from the stored choices
    // under the test's ownership.
    void SetUp() override {
        MetaShopBed::SetUp();
        CharacterTemplates::Register(e);
        for (int slot = 1; slot <= 4; ++slot) StorageManager::Instance()->SetInt(StorageKeys::Emote(slot), 5 - slot);
        UserService::Instance()->FetchUserBodyEquippment();
        // Read before the source is replaced. Afterwards the service would hand back owned itself,
        // and its cosmetic check would call itself without end.
        owned.base = DataService::Instance()->GetLockProvider();
        DataService::Instance()->SetLockProviderSource([this] { return &owned; });
        e.Build(
            [&] { room = e.Instantiate<CosmeticRoomWidget>(CosmeticRoomWidget::kTemplate, &canvas->GetTransform()); });
        ASSERT_TRUE(room);
        room->GetTransform().SetSiblingIndex(0);
        Frames(2);
        room->Show(true);
        Frames(5);
    }
    // Finds an entry by the id of its emote, passing over dead references and cells without data.
    // Null means that no cell shows the emote, so the press loop asserts the result before using
    // it.
    CosmeticRoomEmoteEntry* Emote(int32_t id) const {
        for (auto& ref : room->emotesController->entries)
            if (ref.Get() && ref->GetDataEmote() && ref->GetDataEmote()->id == id) return ref.Get();
        return nullptr;
    }
    CosmeticRoomPetEntry* Pet(int32_t id) const {
        for (auto& ref : room->petsController->entries)
            if (ref.Get() && ref->GetDataPet() && ref->GetDataPet()->id == id) return ref.Get();
        return nullptr;
    }
    Owned owned;
    CosmeticRoomWidget* room = nullptr;
};

TEST_F(CosmeticRoomTabsTest, TheHairTabShowsTheGridAndThePreviewCharacter) {
    ASSERT_TRUE(room->IsVisible());
    EXPECT_FALSE(room->entries.empty());
    ASSERT_TRUE(room->GetFakeCharacterBody() && room->GetFakeCharacterBody()->CurrentBody());
    const int32_t worn = room->GetPlayerEquipped(CosmeticRoomType::Hair);
    int highlighted = 0;
    for (auto& ref : room->entries)
        if (ref.Get() && ref->isHighlighted) {
            ++highlighted;
            auto c = ref->GetDataCosmetic();
            // The lit cell belongs to the worn hair itself or, when a variant is worn, to the
            // parent that stands for its family in the grid.
            EXPECT_TRUE(c->id == worn || DataService::Instance()->GetCosmeticById(worn)->parentId == c->id) << c->id;
        }
    // The stored outfit may hold a hair of the other body type; the tab shows this body's hairs.
    auto wornHair = DataService::Instance()->GetCosmeticById(worn);
    ASSERT_TRUE(wornHair);
    const bool shown = wornHair->gender == room->currentGender || wornHair->gender == DataCosmeticGender::Any;
    EXPECT_EQ(highlighted, shown ? 1 : 0) << "the worn hair's family, worn " << worn;
    metatest::Screenshot("cosmetics_room_hair");
}

TEST_F(CosmeticRoomTabsTest, EmoteSlotsFollowDisplayOrderThenThePresses) {
    ASSERT_EQ(UserService::Instance()->GetEmotesEquipped(), (std::vector<int32_t>{4, 3, 2, 1}));
    // Opening the tab keeps the four ids but changes their slots: the stored 4, 3, 2, 1 become 1,
    // 2, 3, 4. The table below starts from that second order.
    room->OnCosmeticTypeUpdated(CosmeticRoomType::Emotes);
    Frames(3);
    CosmeticRoomEmotesController* emotes = room->emotesController.Get();
    ASSERT_TRUE(emotes);
    EXPECT_EQ(emotes->GetSelectedEmotesIds(), (std::vector<int32_t>{1, 2, 3, 4})) << "slots taken in display order";

    Recorder<LocalPlayerEmotesUpdatedEvent> announced;
    CosmeticRoomEntryInfo* info = room->GetEntryInfo();
    struct Step {
        const char* name;
        int32_t press;
        std::vector<int32_t> slots;  // announced; empty: nothing announced
        bool panelOpen;
    };
    // Each row starts from the slots the row before left. From {1, 2, 3, 4}, pressing 5 replaces
    // 4, and 6 then replaces 5. Pressing 2 empties its slot to -1 and 5 fills the gap, which makes
    // 5 the one put in last; so 4, and after it 2, land in the second slot and 6 keeps the fourth.
    const Step steps[] = {
        {"full, nothing put in since the render: the last slot", 5, {1, 2, 3, 5}, false},
        {"full: the slot of the emote put in last", 6, {1, 2, 3, 6}, false},
        {"a held emote leaves its slot, the others stay", 2, {1, -1, 3, 6}, false},
        {"the free slot", 5, {1, 5, 3, 6}, false},
        {"full: the last one put in is in slot 1", 4, {1, 4, 3, 6}, false},
        {"slot 1 again, the new one now being the last", 2, {1, 2, 3, 6}, false},
        {"a locked emote only opens the panel", 7, {}, true},
        {"and closes it again", 7, {}, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        announced.seen.clear();
        CosmeticRoomEmoteEntry* entry = Emote(s.press);
        ASSERT_TRUE(entry);
        entry->OnTriggerSelected();
        Frames(2);
        if (s.slots.empty()) {
            EXPECT_TRUE(announced.seen.empty());
        } else {
            ASSERT_EQ(announced.seen.size(), 1u);
            EXPECT_EQ(announced.seen[0].emotesIds, s.slots);
        }
        EXPECT_EQ(info->IsVisible(), s.panelOpen);
        if (s.panelOpen) {
            Frames(30);  // the panel's pop-in and its preview
            metatest::Screenshot("cosmetics_room_emotes_locked");
        }
    }
    // The sequence ends with {1, 2, 3, 6}, as the two presses on locked emote 7 changed no slot.
    // The displaced 5 must have lost its highlight.
    EXPECT_TRUE(Emote(6)->isHighlighted);
    EXPECT_FALSE(Emote(5)->isHighlighted);
    EXPECT_TRUE(room->cosmeticVariationPageManager->pagesInScroll.empty()) << "no colour strip on the emote tab";
}

TEST_F(CosmeticRoomTabsTest, PetChoicesAnnounceOnlyOwnedPets) {
    room->OnCosmeticTypeUpdated(CosmeticRoomType::Pets);
    Frames(3);
    CosmeticRoomPetsController* pets = room->petsController.Get();
    ASSERT_TRUE(pets && pets->fakePlayerPet);
    EXPECT_EQ(pets->petSelected, 1) << "the stored pet, pet 1 when none";
    EXPECT_EQ(pets->fakePlayerPet->GetPetId(), 1);
    ASSERT_TRUE(Pet(1) && Pet(2) && Pet(3));
    EXPECT_TRUE(Pet(1)->isHighlighted);

    Recorder<LocalPlayerPetUpdatedEvent> announced;
    CosmeticRoomEntryInfo* info = room->GetEntryInfo();
    struct Step {
        const char* name;
        int32_t press;
        std::vector<int32_t> announced;
        bool panelOpen;
        int32_t worn;  // the preview's pet afterwards
        int32_t highlighted;
    };
    // Another running sequence. Pressing locked pet 2 moves neither the preview nor the highlight,
    // yet it counts as the latest press: pet 1, worn all along, is announced again when pressed
    // after it, while a second press in a row stays silent.
    const Step steps[] = {
        {"a locked pet opens the panel", 2, {}, true, 1, 1},
        {"pressed again it closes it", 2, {}, false, 1, 1},
        {"the chosen pet after a locked one counts as a new choice", 1, {1}, false, 1, 1},
        {"the chosen pet again does nothing", 1, {}, false, 1, 1},
        {"another owned pet", 3, {3}, false, 3, 3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        announced.seen.clear();
        Pet(s.press)->OnTriggerSelected();
        Frames(2);
        // Comparing the list of ids checks in one step that the right pet was announced and that
        // no second event came with it.
        std::vector<int32_t> ids;
        for (const auto& ev : announced.seen) ids.push_back(ev.petId);
        EXPECT_EQ(ids, s.announced);
        EXPECT_EQ(info->IsVisible(), s.panelOpen);
        EXPECT_EQ(pets->fakePlayerPet->GetPetId(), s.worn);
        // Inactive cells are skipped. Among the active ones that hold a pet, the highlight must be
        // on for the row's pet and off for the others, which also catches a mark left on the
        // previous choice.
        for (auto& ref : pets->entries)
            if (ref.Get() && ref->GetDataPet() && ref->GetGameObject().ActiveSelf())
                EXPECT_EQ(ref->isHighlighted, ref->GetDataPet()->id == s.highlighted) << ref->GetDataPet()->id;
        if (s.panelOpen) {
            Frames(30);
            metatest::Screenshot("cosmetics_room_pets_locked");
        }
    }
}

}  // namespace
