/*
 * Turns a won item or a wardrobe choice into an equip event and checks what that event carries.
 * The reward tests set a data object on a bare component, ask it to equip and read the events a
 * Recorder caught. The room tests drive a widget whose drawing is replaced by a counter, so they
 * see choices, body type changes and redraws without a grid. Recorders are created before the
 * action they watch, and the services behind Instance() are shared state that a test prepares
 * first.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "match/LocalPlayerCosmeticEvents.h"
#include "core/data/DataService.h"
#include "meta/CosmeticRoomWidget.h"
#include "meta/HUDCosmeticReward.h"
#include "meta/HUDEmoteReward.h"
#include "meta/HUDPetReward.h"
#include "online/UserService.h"
#include "platform/ui/RectTransform.h"
#include "tests/meta/MetaTestKit.h"

using metatest::Recorder;

namespace {

// Adds the RectTransform ahead of T, then steps 0.02 s so that the component has been through a
// frame before a test uses it. The result is a plain pointer to a component of an object in e.
template <class T>
T* Make(engine::Engine& e, const char* name) {
    T* c = nullptr;
    e.Build([&] {
        auto* g = e.CreateObject(name);
        g->AddComponent<ui::RectTransform>();
        c = g->AddComponent<T>();
    });
    e.Step(0.02f);
    return c;
}

struct NothingLocked : DataLockProvider {
    bool IsDataCosmeticLocked(const DataCosmetic&) const override { return false; }
    bool IsDataPetLocked(const DataPet&) const override { return false; }
    bool IsDataEmoteDanceLocked(const DataEmoteDance&) const override { return false; }
    bool IsDataAvatarLocked(const DataAvatar&) const override { return false; }
};

std::shared_ptr<DataCosmetic> Cosmetic(int32_t id, DataCosmeticType type) {
    auto c = std::make_shared<DataCosmetic>();
    c->id = id;
    c->sku = "cosmetic-" + std::to_string(id);
    c->type = type;
    return c;
}

TEST(HUDRewards, EquippingAWonItemRaisesTheMatchingEvent) {
    engine::Engine e;
    Recorder<LocalPlayerCosmeticEquippedEvent> cosmetics;
    Recorder<LocalPlayerPetUpdatedEvent> pets;
    Recorder<LocalPlayerEmotesUpdatedEvent> emotes;

    auto* cosmetic = Make<HUDCosmeticReward>(e, "Cosmetic");
    auto* pet = Make<HUDPetReward>(e, "Pet");
    auto* emote = Make<HUDEmoteReward>(e, "Emote");
    // Nothing to equip: no event.
    EXPECT_FALSE(cosmetic->TryEquipReward());
    EXPECT_FALSE(pet->TryEquipReward());
    EXPECT_FALSE(emote->TryEquipReward());
    EXPECT_TRUE(cosmetics.seen.empty() && pets.seen.empty() && emotes.seen.empty());

    // The gender in the event is that of the player's body in UserService; the won item has none
    // set here.
    cosmetic->dataCosmetic = Cosmetic(2042, DataCosmeticType::Torso);
    EXPECT_TRUE(cosmetic->TryEquipReward());
    ASSERT_EQ(cosmetics.seen.size(), 1u);
    EXPECT_EQ(cosmetics.seen[0].id, 2042);
    EXPECT_EQ(cosmetics.seen[0].gender, UserService::Instance()->GetBodyGender());

    auto p = std::make_shared<DataPet>();
    p->id = 6;
    pet->dataPet = p;
    EXPECT_TRUE(pet->TryEquipReward());
    ASSERT_EQ(pets.seen.size(), 1u);
    EXPECT_EQ(pets.seen[0].petId, 6);

    auto d = std::make_shared<DataEmoteDance>();
    d->id = 31;
    emote->dataEmote = d;
    EXPECT_FALSE(emote->TryEquipReward()) << "no emote slots loaded yet";
    EXPECT_TRUE(emotes.seen.empty());
    // The slots are loaded between the two attempts because the refused one above needs them
    // absent. The copy is taken before the second attempt: the last of its four ids becomes 31 and
    // the others must stay, so {a, b, c, d} is announced as {a, b, c, 31}.
    UserService::Instance()->FetchUserBodyEquippment();
    std::vector<int32_t> expected = UserService::Instance()->GetEmotesEquipped();
    ASSERT_EQ(expected.size(), 4u);
    expected.back() = 31;
    EXPECT_TRUE(emote->TryEquipReward());
    ASSERT_EQ(emotes.seen.size(), 1u);
    EXPECT_EQ(emotes.seen[0].emotesIds, expected);
}

// A room that counts its redraws.
class CountingRoom : public CosmeticRoomWidget {
public:
    void RenderItems() override { ++renders; }
    int renders = 0;
};

TEST(CosmeticRoomWidget, AnnouncesChoicesWithTheCurrentBodyType) {
    engine::Engine e;
    auto* room = Make<CountingRoom>(e, "Room");
    NothingLocked unlocked;
    DataService::Instance()->SetLockProviderSource([&unlocked] { return &unlocked; });
    GameDataDocument doc;
    doc.cosmetics = {Cosmetic(1001, DataCosmeticType::Hat), Cosmetic(1002, DataCosmeticType::Hat),
                     Cosmetic(2001, DataCosmeticType::Torso), Cosmetic(3001, DataCosmeticType::Hands)};
    DataService::Instance()->TakeIn(doc);

    room->currentGender = DataCosmeticGender::Male;
    Recorder<LocalPlayerCosmeticEquippedEvent> equipped;
    Recorder<LocalPlayerOutfitEquippedEvent> outfits;

    // Four calls, four events in this order: a choice carries its id and the current body type, a
    // body type change carries id -1 and the new body type. Male turns to Female; Monster, set by
    // hand, turns to Male.
    room->OnCosmeticEntrySelected(Cosmetic(2001, DataCosmeticType::Torso));
    room->OnGenderTypeUpdated();
    room->OnCosmeticEntrySelected(Cosmetic(1002, DataCosmeticType::Hat));
    room->currentGender = DataCosmeticGender::Monster;
    room->OnGenderTypeUpdated();
    ASSERT_EQ(equipped.seen.size(), 4u);
    EXPECT_EQ(equipped.seen[0].gender, DataCosmeticGender::Male);
    EXPECT_EQ(equipped.seen[0].id, 2001);
    EXPECT_EQ(equipped.seen[1].gender, DataCosmeticGender::Female);
    EXPECT_EQ(equipped.seen[1].id, -1);
    EXPECT_EQ(equipped.seen[2].gender, DataCosmeticGender::Female);
    EXPECT_EQ(equipped.seen[2].id, 1002);
    EXPECT_EQ(equipped.seen[3].gender, DataCosmeticGender::Male);
    EXPECT_EQ(equipped.seen[3].id, -1);

    room->OnSetRandomOutfit();
    ASSERT_EQ(outfits.seen.size(), 1u);
    const auto& outfit = outfits.seen[0].outfit;
    ASSERT_EQ(outfit.size(), 2u);  // one hat, one torso, never hands
    // Either hat may be drawn, so its type is checked; the single torso can be named by id.
    EXPECT_EQ(outfit[0]->type, DataCosmeticType::Hat);
    EXPECT_EQ(outfit[1]->id, 2001);
}

TEST(CosmeticRoomWidget, RedrawsOnTheLocalPlayersConfigWhileVisible) {
    engine::Engine e;
    auto* room = Make<CountingRoom>(e, "Room");
    GamePlayerConfigEvent config;
    config.id = 3;
    room->Show(true);
    const int shown = room->renders;  // showing draws once
    EventManager::Instance()->Trigger(config);
    EXPECT_EQ(room->renders, shown) << "no match";

    metatest::Match match(e);
    match.runner->OnStateUpdated(0, 1, 0, 0, 0);  // the lobby
    match.AddLocalPlayer(e, 3);
    // The match setup may have hidden the room. The count is read after this, since showing draws
    // too and would spoil the +1 below.
    if (!room->IsVisible()) room->Show(true);
    ASSERT_TRUE(room->IsVisible());
    const int before = room->renders;
    EventManager::Instance()->Trigger(config);
    EXPECT_EQ(room->renders, before + 1);
    config.id = 4;
    EventManager::Instance()->Trigger(config);
    EXPECT_EQ(room->renders, before + 1) << "another player";
    config.id = 3;
    room->Hide(true);
    EventManager::Instance()->Trigger(config);
    EXPECT_EQ(room->renders, before + 1) << "hidden";
}

}  // namespace
