#include <gtest/gtest.h>

#include <array>

#include "characters/BaseCharacterEquipment.h"
#include "characters/CharacterBody.h"
#include "characters/LocalPlayerPet.h"
#include "platform/engine/Engine.h"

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

}  // namespace
