#pragma once
// A player's pet holder: which pet follows the player and how it is shown.
#include <cstdint>
#include <string>

#include "core/data/DataPet.h"
#include "platform/engine/Component.h"

namespace engine {
class Transform;
}

class LocalPlayerPet : public engine::Component {
 public:
  static constexpr const char* kPetTemplate = "Prefabs/Character/Pets/{0}";

  engine::Transform* player = nullptr;      // the owner
  engine::Transform* playerBody = nullptr;  // the owner's body
  int32_t petId = 0;

  // Nothing for an empty internal name or the same pet; "None" clears the pet.
  void SetPet(const DataPet& pet);
  bool HasPet() const { return !petTemplate_.empty(); }
  // The template path of the pet built last; empty without a pet.
  const std::string& PetTemplate() const { return petTemplate_; }

  void Show() { isShown_ = true; }
  void Hide() { isShown_ = false; }
  bool IsShown() const { return isShown_; }
  void SetIsPlayerDeath(bool isDead) { isPlayerDead_ = isDead; }
  bool IsPlayerDead() const { return isPlayerDead_; }
  void SetAlpha(float alpha) { alpha_ = alpha; }
  float Alpha() const { return alpha_; }

 private:
  std::string petTemplate_;
  bool isShown_ = true;
  bool isPlayerDead_ = false;
  float alpha_ = 1.0f;
};
