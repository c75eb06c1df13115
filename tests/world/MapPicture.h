#pragma once
// Test equipment: a top-down picture of a built map, one colour per kind of object, +z up.
#include <algorithm>
#include <cfloat>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Painter.h"
#include "world/LocalMapRoom.h"
#include "world/MapFootprint.h"

namespace mappicture {

inline render::PaintColor ColourOf(const MapFootprint& f) {
  switch (f.kind) {
    case MapLayoutKind::Wall: return {0.15f, 0.15f, 0.2f, 1};
    case MapLayoutKind::Obstacle: return {0.55f, 0.4f, 0.25f, 1};
    case MapLayoutKind::Room: {
      auto* room = f.GetGameObject().GetComponent<LocalMapRoom>();
      if (!room) return {0.85f, 0.85f, 0.82f, 1};
      if (room->roomType == GameRoomType::Spawn) return {0.75f, 0.9f, 0.75f, 1};
      if (room->roomType == GameRoomType::Meeting) return {0.75f, 0.8f, 0.95f, 1};
      return {0.95f, 0.85f, 0.7f, 1};
    }
    case MapLayoutKind::EmergencyButton: return {0.9f, 0.1f, 0.1f, 1};
    case MapLayoutKind::Door: return {0.95f, 0.55f, 0.1f, 1};
    case MapLayoutKind::Vent: return {0.1f, 0.6f, 0.2f, 1};
    case MapLayoutKind::Sabotage: return {0.6f, 0, 0.6f, 1};
    case MapLayoutKind::Console: return {0.95f, 0.85f, 0.1f, 1};
    case MapLayoutKind::CameraNetwork: return {0.1f, 0.3f, 0.9f, 1};
    case MapLayoutKind::CamerasRoom: return {0.2f, 0.8f, 0.9f, 1};
    case MapLayoutKind::Vitals: return {0.9f, 0.3f, 0.6f, 1};
    case MapLayoutKind::Admin: return {0.5f, 0.9f, 0.3f, 1};
    case MapLayoutKind::Teleporter: return {0.6f, 0.2f, 0.95f, 1};
    case MapLayoutKind::SoundZone: return {0.2f, 0.6f, 0.9f, 0.18f};
    case MapLayoutKind::Lake: return {0.2f, 0.45f, 0.85f, 1};
  }
  return {1, 1, 1, 1};
}

// Draw order: floors, zones, water, then solid objects, then usable spots on top.
inline int LayerOf(MapLayoutKind k) {
  switch (k) {
    case MapLayoutKind::Room: return 0;
    case MapLayoutKind::SoundZone: return 1;
    case MapLayoutKind::Lake: return 2;
    case MapLayoutKind::Wall:
    case MapLayoutKind::Obstacle: return 3;
    case MapLayoutKind::Door: return 4;
    default: return 5;
  }
}

inline bool Write(const engine::GameObject& root, const std::string& path, float pixelsPerUnit, std::string* error) {
  auto all = root.GetComponentsInChildren<MapFootprint>(true);
  float x0 = FLT_MAX, z0 = FLT_MAX, x1 = -FLT_MAX, z1 = -FLT_MAX;
  for (auto* f : all) {
    const auto p = f->GetTransform().Position();
    x0 = std::min(x0, p.x - f->size.x / 2);
    x1 = std::max(x1, p.x + f->size.x / 2);
    z0 = std::min(z0, p.z - f->size.y / 2);
    z1 = std::max(z1, p.z + f->size.y / 2);
  }
  if (all.empty()) return false;
  const float margin = 2;
  x0 -= margin, z0 -= margin, x1 += margin, z1 += margin;
  render::Texture image(static_cast<int>((x1 - x0) * pixelsPerUnit), static_cast<int>((z1 - z0) * pixelsPerUnit));
  render::Painter painter(image);
  painter.Clear({0.3f, 0.32f, 0.3f, 1});
  for (int layer = 0; layer <= 5; ++layer)
    for (auto* f : all) {
      if (LayerOf(f->kind) != layer) continue;
      const auto p = f->GetTransform().Position();
      const float ax = (p.x - f->size.x / 2 - x0) * pixelsPerUnit, bx = (p.x + f->size.x / 2 - x0) * pixelsPerUnit;
      const float az = (p.z - f->size.y / 2 - z0) * pixelsPerUnit, bz = (p.z + f->size.y / 2 - z0) * pixelsPerUnit;
      if (layer == 5)
        painter.FillEllipse({(ax + bx) / 2, (az + bz) / 2}, (bx - ax) / 2, (bz - az) / 2, ColourOf(*f));
      else
        painter.FillRect(ax, az, bx, bz, ColourOf(*f));
    }
  return render::ImageFile::WritePng(image, path, error);
}

}  // namespace mappicture
