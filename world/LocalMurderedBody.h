#pragma once
// The body a murdered player leaves on the map until the next meeting: the corpse in the
// victim's look and a ghost copy of it. Using it reports the body.
#include <cstdint>

#include "characters/CharacterBody.h"
#include "core/data/DataCosmeticGender.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "world/InteractableObject.h"

namespace engine {
class GameObject;
}
struct GameStateUpdatedEvent;
struct GameRoundEndedEvent;

class LocalMurderedBody : public InteractableObject {
 public:
  static constexpr float kReportRange = 4.0f;  // world units on the ground
  static constexpr const char* kCorpseName = "Corpse";
  static constexpr const char* kGhostName = "Ghost";

  LocalMurderedBody() { type = InteractableType::BodyReport; }

  // Euler angles (degrees) the corpse lies at.
  engine::Vector3 targetRotation;
  uint8_t playerId = 0;

  // Keeps the victim's look for Init.
  void SetBodyData(DataCosmeticGender gender, engine::Color color, const CharacterBody::Outfit& outfit);
  // Builds (or rebuilds) the corpse and the ghost copy from the kept look.
  void Init();

  DataCosmeticGender Gender() const { return gender_; }
  engine::Color Color() const { return color_; }
  const CharacterBody::Outfit& Outfit() const { return outfit_; }
  bool IsInitialized() const { return initialized_; }
  CharacterBody* Corpse() const { return corpse_.Get(); }
  CharacterBody* Ghost() const { return ghost_.Get(); }

  bool ContainsActor(const InteractableActor& actor) const override;
  void OnTriggerAction(InteractableActor& actor) override;

 protected:
  void OnDestroy() override;

 private:
  CharacterBody* BuildBody(const char* name, bool ghost);
  // The body leaves at a report or emergency meeting and at the round's end.
  void OnGameStateUpdated(const GameStateUpdatedEvent& e);
  void OnRoundEnded(const GameRoundEndedEvent& e);
  void Remove();
  bool listening_ = false;
  DataCosmeticGender gender_ = DataCosmeticGender::Male;
  engine::Color color_ = engine::Color::White();
  CharacterBody::Outfit outfit_;
  bool initialized_ = false;
  engine::Ref<CharacterBody> corpse_;
  engine::Ref<CharacterBody> ghost_;
};
