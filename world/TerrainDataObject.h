#pragma once
// The terrain data of the current map: which map it is and the ground it covers.
#include <cstdint>
#include <string>

#include "core/Singleton.h"
#include "platform/engine/Rect.h"

struct GameMapUpdatedEvent;

class TerrainDataObject : public Singleton<TerrainDataObject> {
 public:
  int32_t mapId = 0;  // 0: no map yet
  std::string mapSku;
  // The walkable ground on the x/z plane; empty until known.
  engine::Rect bounds{};

  bool HasMap() const { return mapId != 0; }
  void SetBounds(engine::Rect value) { bounds = value; }

 protected:
  // Listens from creation on, whether placed with the map or made on first use.
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnMapUpdated(const GameMapUpdatedEvent& e);
  bool listening_ = false;
};
