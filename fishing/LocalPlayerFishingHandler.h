#pragma once
// Client-side fishing of one player, owned by its game player: the rod and the caught fish it
// holds, the bite, hook, catch and loss reactions, and the cast and pull of the fishing button.
#include <cstdint>
#include <memory>

#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

class GamePlayer;
class LocalPlayerAnimationHook;
struct GamePlayerFishLostEvent;
struct GamePlayerGoneEvent;
struct FishingButtonPressed;
struct FishingButtonRelease;

namespace engine {
class GameObject;
class Transform;
}

class LocalPlayerFishingHandler {
 public:
  static constexpr float CAST_DISTANCE = 6.0f;
  static constexpr float MIN_CAST_HOLD = 0.2f;
  static constexpr float MAX_CAST_HOLD = 1.0f;
  // A caught fish is held up this long, then dropped.
  static constexpr float CAUGHT_FISH_SECONDS = 5.0f;
  static constexpr int CAUGHT_FISH_STATE_DURATION = 3;
  static constexpr float CAUGHT_FISH_DELAY = 1.9f;
  static constexpr float LOST_FISH_STATE_DURATION = 1.8f;
  static constexpr float LOST_FISH_DELAY = 1.3f;
  // The catch popup follows the catch after this long.
  static constexpr float CATCH_POPUP_DELAY = 1.2f;
  static constexpr uint8_t DEFAULT_ROD_ID = 1;

  enum class Reaction : uint8_t { None, Bite, Hook, Catch, Loss };

  explicit LocalPlayerFishingHandler(GamePlayer& player);
  ~LocalPlayerFishingHandler();
  LocalPlayerFishingHandler(const LocalPlayerFishingHandler&) = delete;
  LocalPlayerFishingHandler& operator=(const LocalPlayerFishingHandler&) = delete;

  // Never set by the rod cycle; read by the click-to-move rules.
  bool isFishingRodTriggered = false;
  // Seconds before a press or release is accepted; counts down while a rod is attached (local
  // player only) and may go negative.
  float fishingDelay = 0;

  void NetworkStart() {}
  void FixedStep() {}
  // Outside mode Fishing: no rod, no fish. In it: the rod follows the player, a caught fish is
  // dropped after 5 s, the fishing delay counts down.
  void FrameStep(float deltaTime);

  // The body's fishing properties and the rod, at the end of the frame, in mode Fishing only.
  void OnPlayerConfigUpdated();
  // Rod out while the player fishes, idle otherwise.
  void OnPlayerFishingUpdated();
  // The rod rebuilt from the equipped rod item, in mode Fishing.
  void OnPlayerInventoryUpdated();
  void OnFishBaited();
  // Hook reaction; the player's fish in the lakes is hooked.
  void OnFishHooked();
  // Catch reaction and the held fish; for the local player also the catch popup.
  void OnFishCaught(uint8_t fishId, float weight);

  // Subscribes to / leaves the hook's caught-fish animation end, which ends the catch reaction.
  void SetAnimationCallback(LocalPlayerAnimationHook* hook);
  void UnSetAnimationCallback(LocalPlayerAnimationHook* hook);

  // Fishing button of the local player: the press starts the hold; the release casts when not
  // fishing and pulls when fishing without a hooked fish.
  void OnFishingButtonPressed();
  void OnFishingButtonReleased();

  // A catch or loss reaction runs.
  bool IsRunningCustomState() const;
  bool HasFishingRodEquipped() const { return bool(rod_); }
  bool IsRodOut() const { return rodOut_; }
  bool HasCaughtFish() const { return bool(caughtFish_); }
  Reaction LastReaction() const { return lastReaction_; }
  uint8_t RodItemId() const { return rodItemId_; }
  engine::GameObject* Rod() const { return rod_.Get(); }

  // Where a cast lands: in front of the player, farther the longer the button was held.
  static engine::Vector3 CastTarget(const engine::Vector3& position, const engine::Vector3& forward, float holdSeconds);

 private:
  void OnFishLost(const GamePlayerFishLostEvent& e);
  void OnButtonPressed(const FishingButtonPressed&) { OnFishingButtonPressed(); }
  void OnButtonReleased(const FishingButtonRelease&) { OnFishingButtonReleased(); }
  static float Now();
  void OnPlayerGone(const GamePlayerGoneEvent& e);
  bool InFishingMode() const;
  engine::Transform& PlayerTransform() const;
  void BuildRod();
  void RemoveRodAndFish();
  void ShowCatchPopup(uint8_t fishId, float weight) const;

  GamePlayer& player_;
  engine::Ref<engine::GameObject> rod_;
  engine::Ref<engine::GameObject> caughtFish_;
  engine::Ref<LocalPlayerAnimationHook> hook_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  uint8_t rodItemId_ = 0;
  bool rodOut_ = false;
  float caughtFishLeft_ = 0;
  float runningCustomStateExpiresAt_ = 0;
  float interactHeldAt_ = 0;
  Reaction lastReaction_ = Reaction::None;
};
