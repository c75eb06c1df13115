/*
 * Checks which cosmetics a character body ends up wearing, which slots get locked or hidden, and
 * how a garment's bones are bound to the body's. The fixture loads the packaged catalogue, adds a
 * few records of its own and hands the whole back to DataService, so lookups by id find both
 * kinds. Tests then build a body, equip items through its HumanoidCharacterEquipment or as a whole
 * outfit, and read back the slots or the stored ids. After direct equips, StorageEquippedItems is
 * called before the stored ids are read. The bone test needs no catalogue and builds its two
 * skeletons by hand.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "characters/CharacterBody.h"
#include "characters/CharacterEquipmentItem.h"
#include "characters/CharacterTemplates.h"
#include "characters/ExpressionStateMachine.h"
#include "characters/HumanoidCharacterEquipment.h"
#include "characters/MeshEquipmentizer.h"
#include "core/data/DataService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

using T = DataCosmeticType;
using G = DataCosmeticGender;
using Ids = std::map<T, int32_t>;

// Records added to the packaged catalogue for rules its own items do not exercise.
constexpr int32_t kHairLockingHat = 99001;  // extra: hide the equipped hair and lock its slot
constexpr int32_t kBareTorso = 99002;       // a torso that leaves the naked torso shown
constexpr int32_t kResetAll = 99003;        // a record of type None
constexpr int32_t kMaleOnlyHat = 99004;
// Eyes have no slot default, so this record shows a different fallback from the one kMaleOnlyHat
// shows.
constexpr int32_t kMaleOnlyEyes = 99005;

// Sets just the fields the rules need; the rest keep DataCosmetic's defaults. The result is still
// mutable, so a caller can add extras or flags before the record goes into the catalogue.
std::shared_ptr<DataCosmetic> Record(int32_t id, T type, const char* model, G gender = G::Any) {
    auto c = std::make_shared<DataCosmetic>();
    c->id = id;
    c->type = type;
    c->internalName = model;
    c->gender = gender;
    return c;
}

// Each test gets a new engine, but the catalogue sits in DataService, which is reached through
// Instance() and outlives the fixture. That is why SetUp loads and extends it again every time.
class EquipmentRules : public ::testing::Test {
protected:
    void SetUp() override {
        CharacterTemplates::Register(e);
        auto* data = DataService::Instance();
        data->FetchGameData();  // the packaged catalogue
        ASSERT_TRUE(data->IsDataLoaded());
        // The document starts from the lists already loaded, so the catalogue passed to TakeIn
        // holds the packaged items as well as the added ones. With the added records alone, ids
        // such as 1000 or 461 would be missing from it.
        GameDataDocument doc;
        doc.cosmetics = *data->GetCosmetics();
        doc.emoteDances = *data->GetEmoteDances();
        doc.pets = *data->GetPets();
        doc.maps = *data->GetMaps();
        doc.ventsAnimations = *data->GetVentAnimations();
        auto locking = Record(kHairLockingHat, T::Hat, "HatCrown");
        DataCosmeticExtra extra;
        extra.id = 0;
        // The extra names the Hair slot although its record is a hat, so equipping this one item
        // affects two slots.
        extra.type = T::Hair;
        extra.hideEquippedSkinMesh = true;
        extra.lockItem = true;
        locking->extras = {extra};
        auto bare = Record(kBareTorso, T::Torso, "TorsoHoodie");
        bare->hideBaseSkinMesh = false;
        doc.cosmetics.insert(doc.cosmetics.end(), {locking, bare, Record(kResetAll, T::None, "Reset"),
                                                   Record(kMaleOnlyHat, T::Hat, "HatCrown", G::Male),
                                                   Record(kMaleOnlyEyes, T::Eyes, "EyesRound_V2", G::Male)});
        data->TakeIn(doc);
    }

    // Init comes before SetGendre, which picks the body; asking for G::Any gives a male one. The
    // object belongs to the fixture's engine, so callers do not delete it.
    CharacterBody* Body(G type) {
        auto* body = e.CreateObject("CharacterBody")->AddComponent<CharacterBody>();
        body->Init();
        body->SetGendre(type, true, false);
        return body;
    }
    // Gives null when the current body is of another class, so tests use it on male and female
    // bodies.
    static HumanoidCharacterEquipment* Humanoid(CharacterBody* body) {
        return dynamic_cast<HumanoidCharacterEquipment*>(body->CurrentBody());
    }
    static std::shared_ptr<const DataCosmetic> Cosmetic(int32_t id) {
        return DataService::Instance()->GetCosmeticById(id);
    }
    // A slot that is reported but empty becomes -1, while a type the body does not report has no
    // entry at all. Comparing two of these maps therefore checks the set of slots too.
    static Ids Worn(CharacterBody* body) {
        Ids ids;
        for (const auto& [type, c] : body->GetCosmeticEquipped()) ids[type] = c ? c->id : -1;
        return ids;
    }

    engine::Engine e;
};

TEST_F(EquipmentRules, DefaultsOfEachBodyTypeFromThePackagedCatalogue) {
    // All 15 slots are listed, the empty ones as -1. Since whole maps are compared, a slot that is
    // added or dropped fails the test just as a wrong id does.
    const Ids male = {{T::Hat, 1000},      {T::Hair, 461},  {T::Head, -1},   {T::Face, 7000},  {T::Mouth, 8000},
                      {T::Torso, 2000},    {T::Hands, -1},  {T::Arms, -1},   {T::Pants, 4000}, {T::Shoes, 5000},
                      {T::Backpack, 6000}, {T::Eyes, 9000}, {T::Lips, 9500}, {T::Scarf, -1},   {T::Eyebrows, 10000}};
    // The two human bodies differ in one default, the hair: 461 for male and 100 for female.
    Ids female = male;
    female[T::Hair] = 100;
    struct Case {
        G type;
        G built;
        Ids worn;
    };
    for (const Case& c : {Case{G::Male, G::Male, male}, Case{G::Female, G::Female, female}, Case{G::Any, G::Male, male},
                          Case{G::Monster, G::Monster, {}}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        CharacterBody* body = Body(c.type);
        EXPECT_EQ(body->CurrentType(), c.built);
        EXPECT_EQ(Worn(body), c.worn);
        auto locks = body->CurrentBody()->GetTypesLockState();
        ASSERT_TRUE(locks.has_value());
        if (c.type == G::Monster) {
            EXPECT_EQ(locks->size(), 18u) << "every type is locked on the monster";
            for (const auto& [type, locked] : *locks) EXPECT_TRUE(locked);
            // The male and female bodies accept hat 1001 in the tests below, so here the refusal
            // comes from the monster body and not from the item.
            body->EquipCosmeticItemToCurrentBody(Cosmetic(1001));
            EXPECT_TRUE(body->GetCosmeticEquipped().empty()) << "the monster ignores every equip";
        } else {
            for (const auto& [type, locked] : *locks) EXPECT_FALSE(locked) << static_cast<int>(type);
        }
    }
}

TEST_F(EquipmentRules, EquipItemRulesOnMaleAndFemaleBodies) {
    struct Step {
        int32_t equip;
        bool lockItem;
    };
    // One row of the table. Steps run in order on one new body, so a later step meets the slots
    // and locks an earlier one left. Only the slots named in expected and locked are checked.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Ids expected;  // slots checked after the steps
        std::map<T, bool> locked;
    };
    const Case cases[] = {
        {"a hat goes into the hat slot", {{1001, false}}, {{T::Hat, 1001}}, {{T::Hat, false}}},
        {"a colour variant is worn as itself", {{1001, false}, {1002, false}}, {{T::Hat, 1002}}, {}},
        {"the other gender's hair is ignored", {{470, false}, {110, false}}, {}, {}},
        {"a skin is a colour, not a slot", {{51, false}}, {{T::Skin, 51}}, {}},
        {"the backpack None record is worn without a model", {{6001, false}, {6000, false}}, {{T::Backpack, 6000}}, {}},
        {"lockItem locks the slot even when the item is already worn",
         {{2010, false}, {2010, true}},
         {{T::Torso, 2010}},
         {{T::Torso, true}}},
        {"a locked slot refuses another item", {{2010, true}, {2020, false}}, {{T::Torso, 2010}}, {{T::Torso, true}}},
        {"an extra hides the hair and locks its slot",
         {{kHairLockingHat, false}},
         {{T::Hat, kHairLockingHat}},
         {{T::Hair, true}}},
        {"a record of type None resets the body",
         {{1001, false}, {2010, false}, {kResetAll, false}},
         {{T::Hat, 1000}, {T::Torso, 2000}},
         {}},
        {"unknown parents are skipped", {{1001, false}}, {{T::Hat, 1001}}, {}},
    };
    for (G type : {G::Male, G::Female}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (type == G::Male ? " (male)" : " (female)"));
            CharacterBody* body = Body(type);
            auto* h = Humanoid(body);
            ASSERT_NE(h, nullptr);
            // For the locked slot case, 2010 goes on and locks the torso, then 2020 arrives
            // without a lock request and is refused, so the slot still holds 2010 and stays
            // locked.
            for (const Step& s : c.steps) h->EquipItem(Cosmetic(s.equip), true, false, s.lockItem);
            body->StorageEquippedItems();
            // The map is a mutable copy because operator[] adds 0 for a missing slot. No expected
            // id is 0, so a missing slot shows up as a failed comparison instead of an exception.
            Ids worn = Worn(body);
            for (const auto& [slot, id] : c.expected) EXPECT_EQ(worn[slot], id) << static_cast<int>(slot);
            for (const auto& [slot, locked] : c.locked)
                EXPECT_EQ(h->Slot(slot)->IsLocked(), locked) << static_cast<int>(slot);
        }
    }
}

TEST_F(EquipmentRules, HairOfTheOtherGenderKeepsTheBodysOwn) {
    for (G type : {G::Male, G::Female}) {
        CharacterBody* body = Body(type);
        const int32_t own = type == G::Male ? 461 : 100;
        // Each body is offered a hair made for the other: 110 for the male, 470 for the female.
        // The id read back must be the default it started with.
        Humanoid(body)->EquipItem(Cosmetic(type == G::Male ? 110 : 470), true, false, false);
        body->StorageEquippedItems();
        EXPECT_EQ(Worn(body)[T::Hair], own);
    }
}

TEST_F(EquipmentRules, OutfitOfTheOtherGenderFallsBackToTheSlotDefaults) {
    CharacterBody* body = Body(G::Female);
    // A whole outfit is applied at once here, and all three pieces are male on a female body.
    // Unlike the tests that call EquipItem, this one reads the ids without a StorageEquippedItems
    // call in between.
    body->SetItemsToCurrentBody(
        {{T::Hair, Cosmetic(461)}, {T::Hat, Cosmetic(kMaleOnlyHat)}, {T::Eyes, Cosmetic(kMaleOnlyEyes)}});
    const Ids worn = Worn(body);
    EXPECT_EQ(worn.at(T::Hair), 100) << "female default hair";
    EXPECT_EQ(worn.at(T::Hat), 1000) << "default hat";
    EXPECT_EQ(worn.at(T::Eyes), 9000) << "eyes have no default: the current eyes stay";
}

TEST_F(EquipmentRules, HidingExtraAndItsUndo) {
    CharacterBody* body = Body(G::Male);
    auto* h = Humanoid(body);
    CharacterEquipmentItem* hair = h->Slot(T::Hair);
    ASSERT_TRUE(hair->Equipped());
    h->EquipItem(Cosmetic(kHairLockingHat), true, false, false);
    // Hiding only deactivates the hair object. The slot goes on holding it, which is what lets the
    // same hair come back once the hat is replaced.
    EXPECT_FALSE(hair->Equipped()->ActiveSelf()) << "the equipped hair is hidden";
    EXPECT_TRUE(hair->IsLocked());
    // 470 is a hair for male bodies, so its gender is no obstacle here and the refusal tests the
    // lock alone.
    h->EquipItem(Cosmetic(470), true, false, false);
    EXPECT_EQ(hair->GetDataCosmetic()->id, 461) << "a locked slot refuses a hair";
    h->EquipItem(Cosmetic(1001), true, false, false);
    EXPECT_TRUE(hair->Equipped()->ActiveSelf()) << "replacing the hat undoes its extra";
    EXPECT_FALSE(hair->IsLocked());
}

TEST_F(EquipmentRules, BaseMeshesVariantsAndHeadModels) {
    CharacterBody* body = Body(G::Male);
    auto* h = Humanoid(body);
    CharacterEquipmentItem* torso = h->Slot(T::Torso);
    EXPECT_FALSE(torso->BaseMesh()->GetGameObject().ActiveSelf()) << "the default t-shirt hides the naked torso";
    // This record has hideBaseSkinMesh set to false, so wearing it must switch the naked torso
    // mesh back on after the t-shirt had switched it off.
    h->EquipItem(Cosmetic(kBareTorso), true, false, false);
    EXPECT_TRUE(torso->BaseMesh()->GetGameObject().ActiveSelf());

    CharacterEquipmentItem* hat = h->Slot(T::Hat);
    h->EquipItem(Cosmetic(1001), true, false, false);
    engine::GameObject* cowboy = hat->Equipped();
    ASSERT_NE(cowboy, nullptr);
    h->EquipItem(Cosmetic(1001), true, false, false);
    // The pointers are compared, not the ids: a model that was destroyed and built again would
    // carry the same id but be another object.
    EXPECT_EQ(hat->Equipped(), cowboy) << "the same cosmetic twice changes nothing";

    // A head model moves the eye and mouth faces onto its own parts; "None" brings them back.
    auto* face = body->CurrentBody()->GetExpressionStateMachine();
    ASSERT_NE(face, nullptr);
    // Kept from before the head model goes on, so the test can tell whether the driver later
    // returns to this very object and whether it is hidden meanwhile.
    render::SkinnedMeshRenderer* baseEyes = h->eyesSkinRenderer.Get();
    EXPECT_EQ(&face->GetEyeExpressionDriver()->GetGameObject(), &baseEyes->GetGameObject());
    h->EquipItem(Cosmetic(11001), true, false, false);
    engine::GameObject* headModel = h->Slot(T::Head)->Equipped();
    ASSERT_NE(headModel, nullptr);
    EXPECT_EQ(face->GetEyeExpressionDriver()->GetGameObject().Name(), "skin_head_eyes");
    EXPECT_EQ(face->GetMouthExpressionDriver()->GetGameObject().Name(), "skin_head_mouth");
    EXPECT_FALSE(baseEyes->GetGameObject().ActiveSelf());
    h->EquipItem(Cosmetic(11000), true, false, false);
    EXPECT_TRUE(baseEyes->GetGameObject().ActiveSelf());
    EXPECT_EQ(&face->GetEyeExpressionDriver()->GetGameObject(), &baseEyes->GetGameObject());
}

TEST_F(EquipmentRules, MissingModelsAndSetsAreReportedAndKeepTheSlot) {
    engine::LogCapture log;
    CharacterBody* body = Body(G::Male);
    auto* h = Humanoid(body);
    // The record goes straight to EquipItem and never enters the catalogue. Its path is made of
    // the type's folder and the model name, and as nothing is registered there, the default hat
    // 1000 must stay.
    auto ghost = Record(99100, T::Hat, "HatThatDoesNotExist");
    h->EquipItem(ghost, true, false, false);
    EXPECT_TRUE(log.Contains("Equippement object not found: Prefabs/Character/Hat/HatThatDoesNotExist"));
    EXPECT_EQ(h->Slot(T::Hat)->GetDataCosmetic()->id, 1000);
    // Eyes are looked up as an expression set under Data/Expressions and not as a prefab, so they
    // fail with a message of their own.
    h->EquipItem(Record(99101, T::Eyes, "EyesThatDoNotExist"), true, false, false);
    EXPECT_TRUE(log.Contains("Expression set not found: Data/Expressions/Eyes/EyesThatDoNotExist"));
    EXPECT_EQ(h->Slot(T::Eyes)->GetDataCosmetic()->id, 9000);
}

TEST(MeshEquipmentizer, RebindsBonesByNameAndLeavesMissingOnesNull) {
    engine::Engine e;
    auto* bodyRoot = e.CreateObject("Body");
    auto* spine = engine::GameObject::Create("Spine", &bodyRoot->GetTransform());
    auto* head = engine::GameObject::Create("Head", &bodyRoot->GetTransform());
    auto* target = bodyRoot->AddComponent<render::SkinnedMeshRenderer>();
    target->bones = {engine::Ref<engine::Transform>(&spine->GetTransform()),
                     engine::Ref<engine::Transform>(&head->GetTransform())};

    auto* model = e.CreateObject("Model");
    auto* ownHead = engine::GameObject::Create("Head", &model->GetTransform());
    auto* ownTail = engine::GameObject::Create("Tail", &model->GetTransform());
    auto* mesh =
        engine::GameObject::Create("mesh", &model->GetTransform())->AddComponent<render::SkinnedMeshRenderer>();
    // The three entries cover the three outcomes: a bone whose name the body has, an entry that
    // was null already, and a bone whose name the body lacks.
    mesh->bones = {engine::Ref<engine::Transform>(&ownHead->GetTransform()), engine::Ref<engine::Transform>(),
                   engine::Ref<engine::Transform>(&ownTail->GetTransform())};
    mesh->rootBone = &ownHead->GetTransform();
    auto* equipmentizer = model->AddComponent<MeshEquipmentizer>();
    // The target renderer must be set before Execute, since its bones are the ones the garment's
    // are matched against by name.
    equipmentizer->SetTargetSkinRenderer(target);
    equipmentizer->Execute();
    // The list keeps its length and order even where no match exists, because skin weights refer
    // to bones by index; dropping an entry would shift the ones after it.
    ASSERT_EQ(mesh->bones.size(), 3u);
    EXPECT_EQ(mesh->bones[0].Get(), &head->GetTransform());
    EXPECT_EQ(mesh->bones[1].Get(), nullptr);
    EXPECT_EQ(mesh->bones[2].Get(), nullptr) << "the body has no tail";
    EXPECT_EQ(mesh->rootBone.Get(), &ownHead->GetTransform()) << "the root bone is kept";
}

}  // namespace
