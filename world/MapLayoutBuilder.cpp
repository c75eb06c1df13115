#include "world/MapLayoutBuilder.h"

#include <map>
#include <string>

#include "core/audio/emitters/SFXAudioZone.h"
#include "fishing/LocalMapLake.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/engine/Transform.h"
#include "world/CamerasRoomCamera.h"
#include "world/CamerasRoomCameraNetwork.h"
#include "world/DoorFadeable.h"
#include "world/DoorSlidable.h"
#include "world/FogRevealer.h"
#include "world/LocalMapAdminMinimapTrigger.h"
#include "world/LocalMapCamerasRoomTrigger.h"
#include "world/LocalMapDoor.h"
#include "world/LocalMapDoorTrigger.h"
#include "world/LocalMapMeetingTrigger.h"
#include "world/LocalMapRoom.h"
#include "world/LocalMapSabotage.h"
#include "world/LocalMapTaskTrigger.h"
#include "world/LocalMapTeleporter.h"
#include "world/LocalMapVent.h"
#include "world/LocalMapVitalsMachineTrigger.h"
#include "world/MapFootprint.h"

namespace MapLayoutBuilder {

namespace {

// Size of the usable spot of a console, machine, vent or button.
constexpr engine::Vector2 kSpotSize{1.2f, 1.2f};
constexpr engine::Vector2 kButtonSize{1.0f, 1.0f};
// The trigger volume around a usable spot.
constexpr engine::Vector2 kVolumeSize{2.0f, 2.0f};

engine::Vector3 Ground(engine::Vector2 p) { return {p.x, 0, p.y}; }

MapFootprint& Footprint(engine::GameObject& go, MapLayoutKind kind, engine::Vector2 size, bool movement, bool vision) {
  auto* f = go.AddComponent<MapFootprint>();
  f->kind = kind;
  f->size = size;
  f->blocksMovement = movement;
  f->blocksVision = vision;
  return *f;
}

// A solid box on the obstacle layer: stops walking and the field of view.
physics::BoxCollider& Solid(engine::GameObject& go, engine::Vector2 size, int layer = physics::layer::Obstacles) {
  go.SetLayer(layer);
  auto* box = go.AddComponent<physics::BoxCollider>();
  box->size = {size.x, 1, size.y};
  return *box;
}

// The trigger volume an object is used or entered through.
physics::BoxCollider& Volume(engine::GameObject& go, engine::Vector2 size) {
  auto* box = go.AddComponent<physics::BoxCollider>();
  box->size = {size.x, 1, size.y};
  box->SetIsTrigger(true);
  return *box;
}

engine::GameObject& Child(engine::Transform& parent, const std::string& name, engine::Vector2 at) {
  auto* go = engine::GameObject::Create(name, &parent);
  go->GetTransform().SetPosition(Ground(at));
  return *go;
}

void BuildRoom(const MapLayoutObject& o, engine::GameObject& go) {
  Footprint(go, o.kind, o.size, false, false);
  if (!o.roomType) return;
  auto& spawns = Child(go.GetTransform(), kSpawnsName, o.at);
  for (size_t i = 0; i < o.spawns.size(); ++i) Child(spawns.GetTransform(), "Spawn" + std::to_string(i + 1), o.spawns[i]);
  auto& revealer = Child(go.GetTransform(), kFogRevealerName, o.at);
  revealer.AddComponent<FogRevealer>()->radius = 0.5f * std::max(o.size.x, o.size.y) + 1.0f;
  revealer.SetActive(false);
  auto* room = go.AddComponent<LocalMapRoom>();
  room->roomType = *o.roomType;
  room->spawnsTransform = &spawns.GetTransform();
  room->fogRevealers.emplace_back(&revealer);
}

void BuildDoor(const MapLayoutObject& o, engine::GameObject& go) {
  Footprint(go, o.kind, o.size, true, true);
  Solid(go, o.size);
  auto& leafObject = Child(go.GetTransform(), kDoorLeafName, o.at);
  if (o.look == DoorLook::Slide)
    leafObject.AddComponent<DoorSlidable>()->openingDirection = o.openingDirection;
  else
    leafObject.AddComponent<DoorFadeable>();
  if (o.manual && o.trigger) {
    auto& trigger = Child(go.GetTransform(), kDoorTriggerName, *o.trigger);
    Volume(trigger, kVolumeSize);
    trigger.AddComponent<LocalMapDoorTrigger>();
    Footprint(trigger, o.kind, kSpotSize, false, false);
  }
  // The door's state goes last: the leaves and trigger are in place when it starts.
  auto* door = go.AddComponent<LocalMapDoor>();
  door->isManualDoor = o.manual;
  door->targetTaskActionId = o.taskAction;
  door->state = o.start;
  door->defaultState = o.start;
}

void BuildCameras(const MapLayoutObject& o, engine::GameObject& go) {
  for (size_t i = 0; i < o.cameras.size(); ++i) {
    const MapLayoutCamera& c = o.cameras[i];
    auto& cam = Child(go.GetTransform(), "Camera" + std::to_string(i + 1), c.at);
    cam.GetTransform().SetEulerAngles({0, c.facing, 0});
    cam.AddComponent<CamerasRoomCamera>()->cameraName = c.name;
    Footprint(cam, MapLayoutKind::CameraNetwork, {0.6f, 0.6f}, false, false);
    auto& revealer = Child(cam.GetTransform(), kFogRevealerName, c.at);
    revealer.AddComponent<FogRevealer>();
    revealer.SetActive(false);
  }
  go.AddComponent<CamerasRoomCameraNetwork>()->networkId = o.network;
}

void BuildSoundZone(const MapLayoutObject& o, engine::GameObject& go) {
  Footprint(go, o.kind, o.size, false, false);
  auto& volume = Volume(go, o.size);
  auto* zone = go.AddComponent<SFXAudioZone>();
  engine::Ref<SFXAudioZone> ref(zone);
  volume.onTriggerEnter = [ref](physics::Collider& other) {
    if (auto* z = ref.Get()) z->OnTriggerEnter(other.GetGameObject());
  };
  volume.onTriggerExit = [ref](physics::Collider& other) {
    if (auto* z = ref.Get()) z->OnTriggerExit(other.GetGameObject());
  };
  for (size_t i = 0; i < o.sounds.size(); ++i) {
    SFXToPlayData data;
    data.sfxName = o.sounds[i].path;
    data.sfxVolumeScale = o.sounds[i].volume;
    data.loopSfx = o.sounds[i].loop;
    zone->sfxDatas.push_back(data);
    zone->sfxIndexToPlayOnEntered.push_back(static_cast<int32_t>(i));
  }
}

void BuildLake(const MapLayoutObject& o, engine::GameObject& go) {
  // Water stops walking, not sight: its solid box is on the default layer, below the lake.
  Footprint(go, o.kind, o.size, true, false);
  Solid(Child(go.GetTransform(), "Water", o.at), o.size, physics::layer::Default);
  auto* lake = go.AddComponent<LocalMapLake>();
  lake->collider = LocalMapLake::Collider{{0, 0, 0}, {o.size.x, 1, o.size.y}};
  lake->swimZoneHalfExtents = {std::max(0.5f, o.size.x / 2 - 1), 0, std::max(0.5f, o.size.y / 2 - 1)};
}

}  // namespace

static void BuildObjects(const std::vector<MapLayoutObject>& objects, engine::GameObject& root) {
  auto& parent = root.GetTransform();
  std::map<std::string, engine::GameObject*> built;
  uint8_t teleporters = 0;
  for (const MapLayoutObject& o : objects) {
    auto& go = Child(parent, o.id, o.at);
    built[o.id] = &go;
    switch (o.kind) {
      case MapLayoutKind::Wall:
      case MapLayoutKind::Obstacle:
        Footprint(go, o.kind, o.size, true, true);
        Solid(go, o.size);
        break;
      case MapLayoutKind::Room:
        BuildRoom(o, go);
        break;
      case MapLayoutKind::EmergencyButton: {
        // The button stops walking but not sight; its trigger is the spot in front of it.
        Footprint(go, o.kind, kButtonSize, true, false);
        Solid(go, kButtonSize, physics::layer::Default);
        auto& trigger = Child(go.GetTransform(), kMeetingTriggerName, o.at);
        Footprint(trigger, o.kind, {2.0f, 2.0f}, false, false);
        Volume(trigger, {2.5f, 2.5f});
        trigger.AddComponent<LocalMapMeetingTrigger>();
        break;
      }
      case MapLayoutKind::Door:
        BuildDoor(o, go);
        break;
      case MapLayoutKind::Vent:
        Footprint(go, o.kind, kSpotSize, false, false);
        Volume(go, kVolumeSize);
        go.AddComponent<LocalMapVent>()->network = o.network;
        break;
      case MapLayoutKind::Sabotage: {
        auto* s = go.AddComponent<LocalMapSabotage>();
        s->sabotageType = o.sabotage;
        s->cooldownDuration = o.cooldown;
        s->targetTaskIds = o.tasks;
        break;
      }
      case MapLayoutKind::Console: {
        Footprint(go, o.kind, kSpotSize, false, false);
        Volume(go, kVolumeSize);
        auto* t = go.AddComponent<LocalMapTaskTrigger>();
        t->id = o.id;
        break;
      }
      case MapLayoutKind::CameraNetwork:
        BuildCameras(o, go);
        break;
      case MapLayoutKind::CamerasRoom:
        Footprint(go, o.kind, kSpotSize, false, false);
        Volume(go, kVolumeSize);
        go.AddComponent<LocalMapCamerasRoomTrigger>()->widgetToLoad = LocalMapCamerasRoomTrigger::kDefaultWidget;
        break;
      case MapLayoutKind::Vitals:
        Footprint(go, o.kind, kSpotSize, false, false);
        Volume(go, kVolumeSize);
        go.AddComponent<LocalMapVitalsMachineTrigger>();
        break;
      case MapLayoutKind::Admin:
        Footprint(go, o.kind, kSpotSize, false, false);
        Volume(go, kVolumeSize);
        go.AddComponent<LocalMapAdminMinimapTrigger>();
        break;
      case MapLayoutKind::Teleporter: {
        Footprint(go, o.kind, o.size, false, false);
        Volume(go, o.size);
        auto* t = go.AddComponent<LocalMapTeleporter>();
        t->id = ++teleporters;
        t->direction = o.direction;
        t->boxSize = {o.size.x, 1, o.size.y};
        break;
      }
      case MapLayoutKind::SoundZone:
        BuildSoundZone(o, go);
        break;
      case MapLayoutKind::Lake:
        BuildLake(o, go);
        break;
    }
  }
  // References, now that every object exists.
  for (const MapLayoutObject& o : objects) {
    engine::GameObject* go = built[o.id];
    if (auto* vent = go->GetComponent<LocalMapVent>())
      for (const auto& id : o.connections) vent->connections.emplace_back(built[id]->GetComponent<LocalMapVent>());
    if (auto* sabotage = go->GetComponent<LocalMapSabotage>())
      for (const auto& id : o.doors) sabotage->targetDoors.emplace_back(built[id]->GetComponent<LocalMapDoor>());
    if (auto* teleporter = go->GetComponent<LocalMapTeleporter>())
      teleporter->target = built[o.target]->GetComponent<LocalMapTeleporter>();
  }
}

void Build(const MapLayout& layout, engine::GameObject& root) { BuildObjects(layout.objects, root); }

void BuildLobby(const MapLayout& layout, engine::GameObject& root) { BuildObjects(layout.lobby, root); }

}  // namespace MapLayoutBuilder
