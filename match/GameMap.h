#pragma once
// The map's networked object (identity 1): its id and the server's map calls.
#include <cstdint>

#include "match/GameMapNetworkObject.h"
#include "platform/engine/Component.h"
#include "platform/net/NetworkBehavior.h"

class GameMap : public engine::Component, public net::NetworkBehavior {
 public:
  GameMap();
  GameMapNetworkObject networkObject;
  int32_t id = 0;
  bool hasInitialized = false;

  void OnMapId(int32_t mapId);
  void Reset();
  void OnRoundStarted();

  net::NetworkObject& GetNetworkObject() override { return networkObject; }
  void NetworkDestroyed() override;

 private:
  bool gone_ = false;
};
