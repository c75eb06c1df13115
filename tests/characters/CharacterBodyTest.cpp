#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>

#include "characters/BaseCharacterEquipment.h"
#include "characters/BodyAnimator.h"
#include "characters/CharacterBody.h"
#include "characters/FadeableRenderer.h"
#include "characters/HumanoidCharacterEquipment.h"
#include "characters/LocalPlayerPet.h"
#include "characters/MonsterUnleashVisuals.h"
#include "core/data/DataService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Renderer.h"

namespace {

TEST(BaseCharacterEquipment, DefaultCosmeticPerSlot) {
  using T = DataCosmeticType;
  using G = DataCosmeticGender;
  struct Case {
    T type;
    G gender;
    int32_t id;
  };
  const Case cases[] = {
      {T::Skin, G::Male, 53},       {T::Hat, G::Female, 1000},   {T::Hair, G::Female, 100},
      {T::Hair, G::Male, 461},      {T::Hair, G::Monster, 461},  {T::Hair, G::Any, 461},
      {T::Torso, G::Male, 2000},    {T::Pants, G::Male, 4000},   {T::Shoes, G::Male, 5000},
      {T::Backpack, G::Male, 6000}, {T::Face, G::Male, 7000},    {T::Mouth, G::Male, 8000},
      {T::Eyes, G::Male, -1},       {T::Lips, G::Female, -1},    {T::Eyebrows, G::Male, -1},
      {T::None, G::Male, -1},       {T::Scarf, G::Male, -1},     {static_cast<T>(99), G::Male, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BaseCharacterEquipment::GetDefaultCosmetic(c.type, c.gender), c.id)
        << static_cast<int>(c.type) << "/" << static_cast<int>(c.gender);
}

TEST(CharacterBody, EmoteSlotsFillPlayAndClamp) {
  engine::Engine e;
  auto* body = e.CreateObject("Body")->AddComponent<CharacterBody>();
  body->Init();
  EXPECT_EQ(body->CurrentType(), DataCosmeticGender::Any) << "no body yet";
  body->SetGendre(DataCosmeticGender::Female, true, false);
  EXPECT_EQ(body->CurrentType(), DataCosmeticGender::Female);

  DataEmoteDance wave;
  wave.id = 42;
  body->SetEmoteDance(&wave, 2);
  body->SetEmoteDance(&wave, 4);   // no such slot
  body->SetEmoteDance(&wave, -1);  // no such slot
  EXPECT_EQ(body->emotesEquipped, (std::array<int32_t, 4>{-1, -1, 42, -1}));
  EXPECT_EQ(body->TriggerEmote(42), 2) << "the slot holding it";
  EXPECT_EQ(body->GetEmoteDanceIdAtIndex(2), 42);
  EXPECT_EQ(body->GetEmoteDanceIdAtIndex(9), -1) << "clamped to slot 3";
  EXPECT_EQ(body->GetEmoteDanceIdAtIndex(-5), -1) << "clamped to slot 0";

  const int slot = body->TriggerEmote(7);  // not equipped: lands in some slot
  ASSERT_GE(slot, 0);
  ASSERT_LT(slot, 4);
  EXPECT_EQ(body->emotesEquipped[static_cast<size_t>(slot)], 7);
  EXPECT_EQ(body->LastPlayedSlot(), slot);
  EXPECT_EQ(body->TriggerEmote(7), slot) << "found again, not moved";

  body->SetEmoteDance(nullptr, slot);
  EXPECT_EQ(body->GetEmoteDanceIdAtIndex(slot), -1);
}

TEST(LocalPlayerPet, SetPetSkipsEmptyAndRepeatsAndClearsOnNone) {
  engine::Engine e;
  auto* pet = e.CreateObject("Pet")->AddComponent<LocalPlayerPet>();
  struct Case {
    int32_t id;
    const char* internalName;
    int32_t petId;
    const char* built;
  };
  const Case cases[] = {
      {3, "Cat", 3, "Prefabs/Character/Pets/Cat"},
      {4, "", 3, "Prefabs/Character/Pets/Cat"},     // no internal name
      {3, "Dog", 3, "Prefabs/Character/Pets/Cat"},  // same pet id
      {5, "Dog", 5, "Prefabs/Character/Pets/Dog"},
      {1, "None", 5, ""},
  };
  for (const Case& c : cases) {
    DataPet data;
    data.id = c.id;
    data.internalName = c.internalName;
    pet->SetPet(data);
    EXPECT_EQ(pet->petId, c.petId) << c.id << c.internalName;
    EXPECT_EQ(pet->PetTemplate(), c.built) << c.id << c.internalName;
  }
}

std::shared_ptr<DataCosmetic> Cosmetic(int32_t id, DataCosmeticType type) {
  auto c = std::make_shared<DataCosmetic>();
  c->id = id;
  c->type = type;
  return c;
}

// Ids of an outfit, slot by slot.
std::map<DataCosmeticType, int32_t> Ids(const CharacterBody::Outfit& outfit) {
  std::map<DataCosmeticType, int32_t> ids;
  for (const auto& [slot, c] : outfit) ids[slot] = c ? c->id : -1;
  return ids;
}

TEST(CharacterBody, GenderChangeRebuildsTheBodyAndKeepsOrClearsTheOutfit) {
  using T = DataCosmeticType;
  using G = DataCosmeticGender;
  engine::Engine e;
  GameDataDocument doc;  // defaults: skin 53 and the female hair 100 exist, the male hair 461 does not
  doc.cosmetics = {Cosmetic(53, T::Skin), Cosmetic(100, T::Hair)};
  DataService::Instance()->TakeIn(doc);
  const CharacterBody::Outfit worn = {{T::Hat, Cosmetic(1234, T::Hat)}, {T::Torso, Cosmetic(2345, T::Torso)}};
  const std::map<T, int32_t> wornIds = {{T::Hat, 1234}, {T::Torso, 2345}};

  struct Case {
    G to;
    bool setToDefault;
    bool updateEquip;
    std::map<T, int32_t> outfit;
  };
  const Case cases[] = {
      {G::Female, false, true, wornIds},
      {G::Monster, false, true, wornIds},
      {G::Female, true, false, {{T::Skin, 53}, {T::Hair, 100}}},
      {G::Female, true, true, {{T::Skin, 53}, {T::Hair, 100}}},  // defaults win
      {G::Monster, true, false, {{T::Skin, 53}}},                 // hair 461 unknown: left out
      {G::Female, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.to) * 100 + c.setToDefault * 10 + c.updateEquip);
    auto* body = e.CreateObject("Body")->AddComponent<CharacterBody>();
    body->Init();
    EXPECT_EQ(body->GetAnimator(), nullptr) << "no body, no animator";
    EXPECT_TRUE(body->GetCosmeticEquipped().empty());
    body->SetGendreWithOutfit(G::Male, worn);
    BaseCharacterEquipment* male = body->CurrentBody();
    ASSERT_NE(male, nullptr);
    BodyAnimator* maleAnimator = body->GetAnimator();
    ASSERT_NE(maleAnimator, nullptr);

    body->SetGendre(G::Male, true, false);
    EXPECT_EQ(body->CurrentBody(), male) << "already that type: nothing changes";
    EXPECT_EQ(Ids(body->GetCosmeticEquipped()), wornIds);

    body->SetGendre(c.to, c.setToDefault, c.updateEquip);
    EXPECT_EQ(body->CurrentType(), c.to);
    EXPECT_NE(body->CurrentBody(), male);
    EXPECT_FALSE(male->IsAlive()) << "the old body goes";
    ASSERT_NE(body->GetAnimator(), nullptr);
    EXPECT_NE(body->GetAnimator(), maleAnimator);
    EXPECT_EQ(Ids(body->GetCosmeticEquipped()), c.outfit);
  }
}

TEST(CharacterBody, ABodyTypeThatIsNoBodyKeepsTheCurrentOne) {
  engine::Engine e;
  engine::LogCapture log;
  auto* body = e.CreateObject("Body")->AddComponent<CharacterBody>();
  body->SetGendreWithOutfit(DataCosmeticGender::Female, {{DataCosmeticType::Hat, Cosmetic(7, DataCosmeticType::Hat)}});
  BaseCharacterEquipment* female = body->CurrentBody();
  for (auto type : {DataCosmeticGender::Any, static_cast<DataCosmeticGender>(42)}) {
    body->SetGendre(type, true, false);
    body->SetGendreWithOutfit(type, CharacterBody::Outfit{});
    EXPECT_EQ(body->CurrentBody(), female);
    EXPECT_EQ(body->GetCosmeticEquipped().size(), 1u);
  }
  EXPECT_TRUE(log.Contains("Unable to build a body of type 42"));
}

TEST(CharacterBody, TheRoundsMapDecidesTheVentBroom) {
  engine::Engine e;
  auto* body = e.CreateObject("Body")->AddComponent<CharacterBody>();
  body->SetGendre(DataCosmeticGender::Female, true, false);
  DataMap map;
  for (int32_t mapId : {1, 2}) {
    SCOPED_TRACE(mapId);
    map.id = mapId;
    body->OnRoundStarted(GameMode::Core, &map);
    auto* humanoid = dynamic_cast<HumanoidCharacterEquipment*>(body->CurrentBody());
    ASSERT_NE(humanoid, nullptr);
    humanoid->OnTriggerVentAnimation();
    EXPECT_EQ(humanoid->IsBroomShown(), mapId == 2);
    e.StepFrames(20, 0.05f);  // 1 s
    EXPECT_FALSE(humanoid->IsBroomShown()) << "put away after 0.6 s";
  }
  body->SetGendre(DataCosmeticGender::Male, false, true);
  auto* rebuilt = dynamic_cast<HumanoidCharacterEquipment*>(body->CurrentBody());
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_EQ(rebuilt->mapId, 2) << "a body built mid-round knows the round's map";
  body->OnRoundStarted(GameMode::Fishing, nullptr);
  EXPECT_EQ(rebuilt->mapId, 0);
  EXPECT_TRUE(body->RoundVentAnimations().empty());
}

TEST(FadeableRenderer, ReCollectsTheRenderersOfANewBodyAndKeepsItsAlpha) {
  engine::Engine e;
  auto* root = e.CreateObject("State(Predicted)");
  auto* fade = root->AddComponent<FadeableRenderer>();
  auto* body = engine::GameObject::Create("CharacterBody", &root->GetTransform())->AddComponent<CharacterBody>();
  body->SetGendre(DataCosmeticGender::Male, true, false);
  fade->SetAlpha(0.25f);
  EXPECT_EQ(fade->RendererCount(), 0u) << "not collected before MarkAsDirty";
  fade->MarkAsDirty();
  const size_t humanoid = fade->RendererCount();
  EXPECT_GE(humanoid, 2u) << "body and its inactive broom";

  body->SetGendre(DataCosmeticGender::Monster, false, true);
  EXPECT_EQ(fade->RendererCount(), 0u) << "the old body's renderers are gone";
  fade->MarkAsDirty();
  auto renderers = body->CurrentBody()->GetGameObject().GetComponentsInChildren<render::Renderer>(true);
  ASSERT_EQ(fade->RendererCount(), renderers.size());
  for (auto* r : renderers) EXPECT_FLOAT_EQ(r->EffectiveProperties().GetFloat("_Alpha", 1), 0.25f);

  for (float alpha : {-2.0f, 3.0f}) fade->SetAlpha(alpha);
  EXPECT_FLOAT_EQ(fade->Alpha(), 1.0f);
  for (auto* r : renderers) EXPECT_FLOAT_EQ(r->EffectiveProperties().GetFloat("_Alpha", 0), 1.0f);
}

TEST(MonsterUnleashVisuals, OnStartsTheIdleEffectAndABurstOffRemovesTheIdleEffect) {
  engine::Engine e;
  auto* go = e.CreateObject("Monster");
  auto* visuals = go->AddComponent<MonsterUnleashVisuals>();
  visuals->TriggerMonsterEffects(true);
  EXPECT_TRUE(visuals->IsOn());
  EXPECT_TRUE(visuals->HasIdleEffect());
  EXPECT_NE(go->GetTransform().Find("UnleashBurstEffect"), nullptr);
  e.StepFrames(50, 0.05f);
  EXPECT_TRUE(visuals->HasIdleEffect()) << "the idle effect stays";
  visuals->TriggerMonsterEffects(false);
  e.Step(0.02f);
  EXPECT_FALSE(visuals->IsOn());
  EXPECT_FALSE(visuals->HasIdleEffect());
  EXPECT_EQ(go->GetTransform().ChildCount(), 0) << "burst gone after its time, idle effect removed";
}

}  // namespace
