#pragma once
// The fishing rules of the stand-in server: casts, bites and hooks on a clock, catches and
// losses, the basket, credits, experience, the shop's buy and sell, equipping, releasing and
// the ranking by fish caught. Answers go out through the referee's sender.
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/net/WireTypes.h"

namespace standin {

struct StandinFishingItem {
  uint8_t id = 0;
  uint8_t type = 0;  // Fish 0, Rod 1, Backpack 2, Bait 3
  bool canBuy = false, canSell = false, canEquip = false;
  int32_t buyCredits = 0, buyRequiredLevel = 0, sellCredits = 0;
  int32_t minWeight = 0, maxWeight = 0, experienceGain = 0, backpackFishLimit = 0;
};

// The fishing items of the packaged game data ("fishingItems"); empty with an error when unreadable.
std::vector<StandinFishingItem> ReadFishingItems(const std::string& path, std::string& error);

class RefereeFishing {
 public:
  // Seconds of the clock, in ms.
  static constexpr uint64_t kBiteAfter = 1500;
  static constexpr uint64_t kHookAfter = 1000;
  static constexpr uint64_t kHookLasts = 60000;
  static constexpr uint64_t kStopAfterCatch = 2500;
  static constexpr int32_t kStartCredits = 100;
  static constexpr uint8_t kStartRod = 20, kStartBackpack = 30, kStartBait = 40;
  static constexpr uint8_t kFish = 0, kRod = 1, kBackpack = 2, kBait = 3;

  struct Stored {
    uint8_t itemId = 0;
    int32_t quantity = 0;
    float weight = 0;
  };
  struct Angler {
    int32_t experience = 0, credits = kStartCredits, fishCaught = 0;
    std::vector<Stored> inventory;
    std::map<uint8_t, uint8_t> equipped;                         // type -> item
    std::map<uint8_t, std::pair<int32_t, float>> collection;     // fish -> quantity, highest weight
    bool fishing = false;
    net::Vector3 rod{};
    uint64_t castAt = 0, next = 0;
    enum class Phase { Idle, Waiting, Baited, Hooked, Caught } phase = Phase::Idle;
    uint8_t fish = 0;
    float weight = 0;
  };

  // A call to every client on a player object, or on the runner when player is 0.
  using Sender = std::function<void(uint8_t player, std::string call, net::Values args)>;
  RefereeFishing(Sender send, uint32_t seed) : send_(std::move(send)), random_(seed) {}

  void SetItems(std::vector<StandinFishingItem> items) { items_ = std::move(items); }
  // The next fish and weight of every bite, in place of random ones (tests).
  void SetBites(std::vector<std::pair<uint8_t, float>> bites) { bites_ = std::move(bites); }

  void Join(uint8_t id, uint64_t now);
  void Leave(uint8_t id);
  // True when the call is a fishing call (handled or refused).
  bool OnCall(uint8_t from, const std::string& call, const net::Values& args, uint64_t now);
  void Tick(uint64_t now);
  const std::map<uint8_t, Angler>& Anglers() const { return anglers_; }

 private:
  const StandinFishingItem* Item(uint8_t id) const;
  int32_t FishInBasket(const Angler& a) const;
  int32_t BasketLimit(const Angler& a) const;
  int32_t Level(const Angler& a) const;
  void SendState(uint8_t id, const Angler& a);
  void SendData(uint8_t id, const Angler& a);
  void SendLeaderboard();
  void Stop(uint8_t id, Angler& a);
  void Catch(uint8_t id, Angler& a, uint64_t now);
  void Send(uint8_t player, std::string call, net::Values args);

  Sender send_;
  std::mt19937 random_;
  std::vector<StandinFishingItem> items_;
  std::vector<std::pair<uint8_t, float>> bites_;
  std::map<uint8_t, Angler> anglers_;
  std::vector<uint8_t> order_;
};

}  // namespace standin
