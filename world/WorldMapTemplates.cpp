#include "world/WorldMapTemplates.h"

#include <cmath>
#include <set>

#include "core/data/DataService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "world/LocalMapMeetingTrigger.h"
#include "world/LocalMapRoom.h"
#include "world/LocalMapTaskTrigger.h"

namespace WorldMapTemplates {

namespace {

constexpr const char* kPackagedMaps[] = {"map-spaceship", "map-hauntedmansion", "map-hangout", "map-fishing"};
constexpr int kSpawnPoints = 10;

void AddRoom(engine::Transform& parent, const char* name, GameRoomType type, engine::Vector3 at) {
  auto* go = engine::GameObject::Create(name, &parent);
  go->GetTransform().SetLocalPosition(at);
  auto* spawns = engine::GameObject::Create(LocalMapRoom::kSpawnsName, &go->GetTransform());
  for (int i = 0; i < kSpawnPoints; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / kSpawnPoints;
    auto* point = engine::GameObject::Create("Spawn" + std::to_string(i), &spawns->GetTransform());
    point->GetTransform().SetLocalPosition({3.0f * std::cos(angle), 0, 3.0f * std::sin(angle)});
  }
  go->AddComponent<LocalMapRoom>()->roomType = type;
}

// The trigger volume a console is used through.
void AddVolume(engine::GameObject& go) {
  auto* volume = go.AddComponent<physics::BoxCollider>();
  volume->size = {2, 1, 2};
  volume->SetIsTrigger(true);
}

void AddMeetingButton(engine::Transform& parent, engine::Vector3 at) {
  auto* go = engine::GameObject::Create("MeetingButton", &parent);
  go->GetTransform().SetLocalPosition(at);
  AddVolume(*go);
  go->AddComponent<LocalMapMeetingTrigger>();
}

// The task consoles the tasks of the map with that sku attach to, in the order the data names them.
void AddTaskTriggers(engine::Transform& parent, const std::string& sku) {
  auto* data = DataService::Instance();
  const auto* maps = data ? data->GetMaps() : nullptr;
  const auto* tasks = data ? data->GetTasks() : nullptr;
  if (!maps || !tasks) return;
  int32_t mapId = -1;
  for (const auto& map : *maps)
    if (map && map->sku == sku) mapId = map->id;
  if (mapId < 0) return;
  auto* triggers = engine::GameObject::Create("TaskTriggers", &parent);
  std::set<std::string> seen;
  int n = 0;
  for (const auto& task : *tasks) {
    if (!task || task->mapId != mapId) continue;
    for (const auto& action : task->actions) {
      if (action.attachTo.empty() || !seen.insert(action.attachTo).second) continue;
      auto* go = engine::GameObject::Create(action.attachTo, &triggers->GetTransform());
      go->GetTransform().SetLocalPosition({static_cast<float>(n % 6) * 6.0f - 15.0f, 0, static_cast<float>(n / 6) * 6.0f + 8.0f});
      AddVolume(*go);
      go->AddComponent<LocalMapTaskTrigger>()->id = action.attachTo;
      ++n;
    }
  }
}

}  // namespace

void RegisterMap(engine::Engine& engine, const std::string& sku) {
  const std::string path = kFolder + sku;
  if (engine.HasTemplate(path)) return;
  engine.RegisterTemplate(path, [sku](engine::GameObject& root) {
    auto& t = root.GetTransform();
    // Hangout and fishing use their spawn room as the lobby.
    if (sku != "map-hangout" && sku != "map-fishing") AddRoom(t, "Lobby", GameRoomType::Lobby, {0, 0, -30});
    AddRoom(t, "Spawn", GameRoomType::Spawn, {0, 0, 0});
    AddRoom(t, "Meeting", GameRoomType::Meeting, {0, 0, 30});
    if (sku != "map-hangout" && sku != "map-fishing") AddMeetingButton(t, {0, 0, 30});
    AddTaskTriggers(t, sku);
  });
}

void Register(engine::Engine& engine) {
  for (const char* sku : kPackagedMaps) RegisterMap(engine, sku);
}

}  // namespace WorldMapTemplates
