#include "world/MapLayoutBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/audio/emitters/SFXAudioZone.h"
#include "fishing/FishShopCounter.h"
#include "fishing/LocalMapLake.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "core/localization/LocalizationService.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextRenderer.h"
#include "world/Highlighter.h"
#include "world/MenuInteractableBuilder.h"
#include "world/MenuInteractableObject.h"
#include "world/MenuInteractableShowWidget.h"
#include "world/developer/DeveloperTools.h"
#include "world/HologramHighlighter.h"
#include "core/animation/MaterialValueAnim.h"
#include "core/animation/ShadowData.h"
#include "world/GameSettingsInteractableHandler.h"
#include "world/InteractableDoor.h"
#include "world/LedPattern.h"
#include "world/LocalPlayerNameStatus.h"
#include "world/PlayerTargeter.h"
#include "world/InteractableObject.h"
#include "world/LightController.h"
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
#include "world/MapDressing.h"
#include "world/MapFootprint.h"
#include "world/WorldTemplates.h"

namespace MapLayoutBuilder {

namespace {

// The map whose developer tools include the fishing benches.
constexpr const char* kFishingMapSku = "map-fishing";
// Size of the usable spot of a console, machine, vent or button.
constexpr engine::Vector2 kSpotSize{1.2f, 1.2f};
constexpr engine::Vector2 kButtonSize{1.0f, 1.0f};
// The trigger volume around a usable spot.
constexpr engine::Vector2 kVolumeSize{WorldTemplates::kUseVolumeSide, WorldTemplates::kUseVolumeSide};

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

// Stand-in colours of the usable spots.
constexpr engine::Color kConsoleColor{0.95f, 0.78f, 0.25f};
constexpr engine::Color kButtonColor{0.85f, 0.18f, 0.16f};
constexpr engine::Color kDeskColor{0.3f, 0.55f, 0.95f};
constexpr engine::Color kVitalsColor{0.3f, 0.85f, 0.45f};
constexpr engine::Color kAdminColor{0.2f, 0.35f, 0.4f};
constexpr engine::Color kHologramColor{0.35f, 0.9f, 1.0f, 0.6f};
constexpr engine::Color kHologramLitColor{0.75f, 1.0f, 1.0f};
constexpr engine::Color kHologramRimColor{0.15f, 0.45f, 0.55f};
constexpr float kHologramRim = 0.08f;
constexpr engine::Color kDoorColor{0.55f, 0.58f, 0.65f};
constexpr engine::Color kWallColor{0.16f, 0.18f, 0.24f};
constexpr engine::Color kObstacleColor{0.36f, 0.33f, 0.3f};
constexpr engine::Color kFloorColor{0.62f, 0.66f, 0.7f};
constexpr engine::Color kInteractableDoorColor{0.72f, 0.56f, 0.32f};
constexpr engine::Color kGlowColor{0.55f, 0.85f, 1.0f, 0.8f};
constexpr engine::Color kSettingsDeskColor{0.35f, 0.42f, 0.62f};
constexpr const char* kSettingsPrompt = "lobby_settings_prompt";
constexpr const char* kSettingsTitle = "lobby_settings_title";
constexpr engine::Color kWardrobeColor{0.54f, 0.37f, 0.82f};
constexpr const char* kWardrobePrompt = "menu_room_cosmetics";
// Floors under walls under everything else.
constexpr int kFloorOrder = -20;
constexpr int kWallOrder = -10;
// Texts lying on the floor: over the floor and walls, under the characters walking on them.
constexpr int kFloorTextOrder = kWallOrder + 1;
// The lobby's settings title: its line height, and its gap from the desk.
constexpr float kTitleLine = 0.7f;
constexpr float kTitleGap = 0.3f;
constexpr float kFloorTextMargin = 0.3f;
constexpr engine::Color kWaterColor{0.22f, 0.45f, 0.7f, 1};
// A security camera's picture: from this height, this many units either side.
constexpr float kCameraViewHeight = 20;
constexpr float kCameraViewSize = 6;
// The light's two orientations (Euler degrees).
constexpr engine::Vector3 kGameLight{50, -30, 0};
constexpr engine::Vector3 kCosmeticRoomLight{30, 150, 0};

// A sprite renderer lying on the ground of the object (its local XY plane turned onto XZ).
render::SpriteRenderer& FlatSprite(engine::GameObject& go, engine::Vector2 size, engine::Color color) {
    auto* sprite = go.AddComponent<render::SpriteRenderer>();
    sprite->size = size;
    sprite->color = color;
    return *sprite;
}

// Shows the picture on the renderer in place of its flat colour, when there is one.
render::SpriteRenderer& Dressed(render::SpriteRenderer& renderer, std::shared_ptr<render::Sprite> picture) {
    if (!picture) return renderer;
    renderer.sprite = std::move(picture);
    renderer.color = engine::Color::White();
    return renderer;
}

// The south-west corner of a footprint around at.
engine::Vector2 Corner(engine::Vector2 at, engine::Vector2 size) { return {at.x - size.x / 2, at.y - size.y / 2}; }

// A flat child sprite covering the object's footprint.
void Flat(engine::GameObject& go, engine::Vector2 size, engine::Color color, int order,
          std::shared_ptr<render::Sprite> picture = nullptr) {
    auto* look = engine::GameObject::Create(kLookName, &go.GetTransform());
    look->GetTransform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    Dressed(FlatSprite(*look, size, color), std::move(picture)).sortingOrder = order;
}

// The object's look: a flat child sprite and the highlighter beside it.
Highlighter& Look(engine::GameObject& go, engine::Vector2 size, engine::Color color,
                  std::shared_ptr<render::Sprite> picture = nullptr) {
    auto* look = engine::GameObject::Create(kLookName, &go.GetTransform());
    look->GetTransform().SetLocalPosition({0, 0.01f, 0});
    look->GetTransform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    Dressed(FlatSprite(*look, size, color), std::move(picture));
    return *look->AddComponent<Highlighter>();
}

// A holographic console: the table, and over it the hologram whose colours the highlight swaps.
HologramHighlighter& HologramLook(engine::GameObject& go, engine::Vector2 size) {
    auto* look = engine::GameObject::Create(kLookName, &go.GetTransform());
    look->GetTransform().SetLocalPosition({0, 0.01f, 0});
    look->GetTransform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    FlatSprite(*look, size, kAdminColor);
    auto* hologram = engine::GameObject::Create(kHologramName, &look->GetTransform());
    hologram->GetTransform().SetLocalPosition({0, 0, -0.02f});
    auto& sprite = FlatSprite(*hologram, {size.x * 0.8f, size.y * 0.8f}, kHologramColor);
    render::MaterialPropertyBlock rim;
    rim.SetFloat(Highlighter::kBorderThickness, kHologramRim);
    rim.SetFloat(Highlighter::kBorderIntensity, 1);
    rim.SetColor(Highlighter::kBorderColor, kHologramRimColor);
    sprite.SetPropertyBlock(rim);
    auto* h = look->AddComponent<HologramHighlighter>();
    h->hologramRenderer = &sprite;
    h->borderColor = kHologramRimColor;
    h->hihglithgBorderColor = engine::Color::White();
    h->highlightColor = kHologramLitColor;
    return *h;
}

template <class Trigger>
Trigger& WithLook(engine::GameObject& go, Trigger& trigger, engine::Vector2 size, engine::Color color,
                  std::shared_ptr<render::Sprite> picture = nullptr) {
    trigger.highlighter = &Look(go, size, color, std::move(picture));
    return trigger;
}

// The grille of a closed vent and the dark duct of an open one.
std::shared_ptr<render::Sprite> VentSprite(bool open) {
    constexpr int kSide = 12;
    auto texture = std::make_shared<render::Texture>(kSide, kSide, render::Pixel{40, 42, 46, 255});
    if (!open)
        for (int row = 1; row < kSide; row += 3)
            for (int x = 1; x < kSide - 1; ++x) texture->Set(x, row, render::Pixel{150, 155, 165, 255});
    auto sprite = render::Sprite::Create(texture, {0, 0, kSide, kSide}, {0.5f, 0.5f}, kSide / kSpotSize.x,
                                         open ? "VentOpen" : "VentClosed");
    return sprite;
}

// The in-map look of a security camera: a red lamp while watched, a dark one otherwise.
std::shared_ptr<render::Sprite> CameraSprite(bool watched) {
    constexpr int kSide = 6;
    auto texture = std::make_shared<render::Texture>(kSide, kSide, render::Pixel{70, 72, 80, 255});
    const render::Pixel lamp = watched ? render::Pixel{230, 40, 40, 255} : render::Pixel{30, 30, 34, 255};
    for (int row = 2; row < 4; ++row)
        for (int x = 2; x < 4; ++x) texture->Set(x, row, lamp);
    return render::Sprite::Create(texture, {0, 0, kSide, kSide}, {0.5f, 0.5f}, kSide / 0.6f,
                                  watched ? "CameraWatched" : "CameraUnwatched");
}

void BuildVent(const MapLayoutObject& o, engine::GameObject& go, const std::string& sku) {
    Footprint(go, o.kind, kSpotSize, false, false);
    Volume(go, kVolumeSize);
    auto* vent = go.AddComponent<LocalMapVent>();
    vent->network = o.network;
    const engine::Vector2 corner = Corner(o.at, kSpotSize);
    vent->openVent = MapDressing::Dress(sku, MapDressing::Picture::VentOpen, corner, kSpotSize);
    vent->closeVent = MapDressing::Dress(sku, MapDressing::Picture::VentClosed, corner, kSpotSize);
    if (!vent->openVent || !vent->closeVent) {
        vent->openVent = VentSprite(true);
        vent->closeVent = VentSprite(false);
    }
    Highlighter& highlighter = Look(go, kSpotSize, engine::Color::White());
    auto* renderer = highlighter.GetGameObject().GetComponent<render::SpriteRenderer>();
    renderer->sprite = vent->closeVent;
    vent->highlighter = &highlighter;
    vent->rendererComponent = renderer;
}

void BuildRoom(const MapLayoutObject& o, engine::GameObject& go, const std::string& sku) {
    Footprint(go, o.kind, o.size, false, false);
    Flat(go, o.size, kFloorColor, kFloorOrder,
         MapDressing::Dress(sku, MapDressing::Picture::Floor, Corner(o.at, o.size), o.size));
    if (!o.roomType) return;
    auto& spawns = Child(go.GetTransform(), kSpawnsName, o.at);
    for (size_t i = 0; i < o.spawns.size(); ++i)
        Child(spawns.GetTransform(), "Spawn" + std::to_string(i + 1), o.spawns[i]);
    auto& revealer = Child(go.GetTransform(), kFogRevealerName, o.at);
    revealer.AddComponent<FogRevealer>()->radius = 0.5f * std::max(o.size.x, o.size.y) + 1.0f;
    revealer.SetActive(false);
    auto* room = go.AddComponent<LocalMapRoom>();
    room->roomType = *o.roomType;
    room->spawnsTransform = &spawns.GetTransform();
    room->fogRevealers.emplace_back(&revealer);
}

void BuildDoor(const MapLayoutObject& o, engine::GameObject& go, const std::string& sku) {
    Footprint(go, o.kind, o.size, true, true);
    Solid(go, o.size);
    auto& leafObject = Child(go.GetTransform(), kDoorLeafName, o.at);
    // The part's renderer goes first: the part reads its block when created.
    leafObject.GetTransform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    Dressed(FlatSprite(leafObject, o.size, kDoorColor),
            MapDressing::Dress(sku, MapDressing::Picture::Door, Corner(o.at, o.size), o.size));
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
        auto* camera = cam.AddComponent<CamerasRoomCamera>();
        camera->cameraName = c.name;
        Footprint(cam, MapLayoutKind::CameraNetwork, {0.6f, 0.6f}, false, false);
        auto& revealer = Child(cam.GetTransform(), kFogRevealerName, c.at);
        revealer.AddComponent<FogRevealer>();
        revealer.SetActive(false);
        // The picture: a camera looking down on the spot, off until its network is shown.
        auto& view = Child(cam.GetTransform(), kCameraViewName, c.at);
        view.GetTransform().SetPosition({c.at.x, kCameraViewHeight, c.at.y});
        view.GetTransform().SetRotation(engine::Quaternion::Euler(90, c.facing, 0));
        auto* lens = view.AddComponent<render::Camera>();
        lens->orthographic = true;
        lens->orthographicSize = kCameraViewSize;
        view.SetActive(false);
        camera->cameraReference = lens;
        // The in-map look: lit while someone watches the network.
        auto& look = Child(cam.GetTransform(), kLookName, c.at);
        look.GetTransform().SetLocalPosition({0, 0.02f, 0});
        look.GetTransform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
        CameraInMap inMap{&FlatSprite(look, {0.6f, 0.6f}, engine::Color::White()), CameraSprite(true),
                          CameraSprite(false)};
        inMap.cameraInMap->sprite = inMap.cameraOffSprite;
        camera->camerasInMap.push_back(inMap);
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
    // Water stops walking, not sight: its solid box is on the lake layer, under the lake object and
    // over the same area.
    Footprint(go, o.kind, o.size, true, false);
    Solid(Child(go.GetTransform(), "Water", o.at), o.size, physics::layer::Lake);
    Flat(go, o.size, kWaterColor, kFloorOrder + 1);
    auto* lake = go.AddComponent<LocalMapLake>();
    lake->collider = LocalMapLake::Collider{{0, 0, 0}, {o.size.x, 1, o.size.y}};
    lake->spawnFishes = o.lake.spawnFishes;
    lake->preWarm = o.lake.preWarm;
    lake->startFishCount = o.lake.startFishCount;
    lake->maxFish = o.lake.maxFish;
    lake->frequencyPerMinute = o.lake.frequencyPerMinute;
    lake->spawnOffset = {o.lake.spawnOffset.x, 0, o.lake.spawnOffset.y};
    lake->spawnZone = o.lake.spawnZone;
    lake->validSwimingZone = o.lake.validSwimingZone;
}

// A decorative door: a leaf that folds away, and a glow that fades in, while the player uses it.
void BuildInteractableDoor(const MapLayoutObject& o, engine::GameObject& go, const std::string& sku) {
    Footprint(go, o.kind, o.size, false, false);
    go.SetLayer(physics::layer::Interactuable);
    Volume(go, {o.size.x + 1.5f, o.size.y + 2.0f});
    go.AddComponent<InteractableObject>();
    auto* door = go.AddComponent<InteractableDoor>();
    auto* leaf = engine::GameObject::Create(kLookName, &go.GetTransform());
    leaf->GetTransform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    door->doorSprite = &Dressed(FlatSprite(*leaf, o.size, kInteractableDoorColor),
                                MapDressing::Dress(sku, MapDressing::Picture::Door, Corner(o.at, o.size), o.size));
    auto* glow = engine::GameObject::Create(kGlowName, &go.GetTransform());
    glow->GetTransform().SetLocalPosition({0, -0.01f, 0});
    glow->GetTransform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    FlatSprite(*glow, {o.size.x, o.size.y + 0.6f}, kGlowColor);
    auto* anim = glow->AddComponent<MaterialValueAnim>();
    anim->materialPropertyName = "_Alpha";
    anim->SetEffectLifetime(InteractableDoor::kScaleSeconds);
    door->doorVFXAnim = anim;
    door->doorVFXObj = glow;
}

// A lobby object the waiting players walk up to: solid, lit when in reach, its prompt lying on
// the floor beyond it (the match camera looks down).
MenuInteractableObject& BuildLobbyInteractable(const MapLayoutObject& o, engine::GameObject& go, engine::Color color,
                                               const char* prompt, std::shared_ptr<render::Sprite> picture) {
    Footprint(go, o.kind, o.size, true, true);
    Solid(Child(go.GetTransform(), kSolidName, o.at), o.size);
    go.SetLayer(physics::layer::Interactuable);
    Volume(go, {o.size.x + 2.0f, o.size.y + 2.0f});
    auto* look = engine::GameObject::Create(kLookName, &go.GetTransform());
    look->GetTransform().SetLocalPosition({0, 0.01f, 0});
    look->GetTransform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    Dressed(FlatSprite(*look, o.size, color), std::move(picture));
    MenuInteractableObject& interactable = MenuInteractableBuilder::Build(go, *look, prompt);
    if (engine::Transform* text = go.GetTransform().Find(MenuInteractableBuilder::kPromptName)) {
        text->SetLocalPosition({0, 0.05f, o.size.y / 2 + 0.7f});
        text->SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
        if (auto* label = text->GetGameObject().GetComponent<render::TextRenderer>())
            label->sortingOrder = kFloorTextOrder;
    }
    return interactable;
}

// How far a standing player reaches on the floor from its spawn point: its feet and shadow
// below, its body and name tag (stepped up as far as a crowded tag steps) above.
float NameTagTop() {
    const float tagHalfHeight = 0.4f;
    return LocalPlayerNameStatus{}.offset.z + LocalPlayerNameStatus::kStaggerStep * LocalPlayerNameStatus::kMaxStagger +
           tagHalfHeight;
}
constexpr float kFeetBelowSpawn = 0.6f;

// The stretches of the room's floor along z where no spawned player stands and no name tag
// floats, as [low, high] pairs from south to north.
std::vector<std::pair<float, float>> FreeOfPlayers(const MapLayoutObject& room) {
    std::vector<std::pair<float, float>> taken;
    for (const engine::Vector2& spawn : room.spawns)
        taken.emplace_back(spawn.y - kFeetBelowSpawn, spawn.y + NameTagTop());
    std::sort(taken.begin(), taken.end());
    std::vector<std::pair<float, float>> free;
    float low = room.at.y - room.size.y / 2 + kFloorTextMargin;
    const float top = room.at.y + room.size.y / 2 - kFloorTextMargin;
    for (const auto& [from, to] : taken) {
        if (from > low) free.emplace_back(low, std::min(from, top));
        low = std::max(low, to);
    }
    if (top > low) free.emplace_back(low, top);
    return free;
}

// The settings title on the floor by its desk, on the nearest stretch of floor that no spawned
// player or name tag covers, starting beside the desk (or under it, when that stretch is not level
// with it) and running toward the middle of the room up to the wall or the first lobby object in
// its way; smaller when that is too narrow for it.
void PlaceDeskTitle(engine::Transform& desk, const MapLayoutObject& deskObject, const MapLayoutObject& room,
                    const std::vector<MapLayoutObject>& lobby) {
    engine::Transform* title = desk.Find(kSettingsTitleName);
    auto* text = title ? title->GetGameObject().GetComponent<render::TextRenderer>() : nullptr;
    if (!text) return;
    const engine::Vector3 at = desk.Position();
    const engine::Vector2 deskSize = deskObject.size;
    // The stretch nearest the desk's middle that holds a line.
    float z = at.z, best = -1;
    for (const auto& [low, high] : FreeOfPlayers(room)) {
        if (high - low < kTitleLine) continue;
        const float candidate = std::clamp(at.z, low + kTitleLine / 2, high - kTitleLine / 2);
        if (best < 0 || std::fabs(candidate - at.z) < best) best = std::fabs(candidate - at.z), z = candidate;
    }
    const float south = z - kTitleLine / 2, north = z + kTitleLine / 2;
    const bool level = north > at.z - deskSize.y / 2 && south < at.z + deskSize.y / 2;
    const float side = room.at.x >= at.x ? 1.0f : -1.0f;
    // Where the text starts: clear of the desk beside it, from the desk's outer edge under it.
    const float roomEdge = room.at.x - side * (room.size.x / 2 - kFloorTextMargin);
    float start = level ? at.x + side * (deskSize.x / 2 + kTitleGap) : at.x - side * deskSize.x / 2;
    if (side * (start - roomEdge) < 0) start = roomEdge;
    // Where it must end: the far wall or the nearest lobby object across its line.
    float end = room.at.x + side * (room.size.x / 2 - kFloorTextMargin);
    for (const MapLayoutObject& o : lobby) {
        if (o.id == deskObject.id) continue;
        if (o.at.y + o.size.y / 2 <= south || o.at.y - o.size.y / 2 >= north) continue;
        const float near = o.at.x - side * o.size.x / 2 - side * kFloorTextMargin;
        if (side * (near - start) > 0 && side * (near - end) < 0) end = near;
    }
    text->lineHeight = kTitleLine;
    const float width = text->Measure(render::RenderSystem::Fonts(engine::Engine::Current()));
    const float room_ = std::fabs(end - start);
    float shown = width;
    if (width > room_ && width > 0) {
        text->lineHeight = kTitleLine * room_ / width;
        shown = room_;
    }
    title->SetPosition({start + side * shown / 2, at.y + 0.05f, z});
}

// A text lying on the floor is moved along x until its ends stand kFloorTextMargin in from the
// sides of the area (centred in it when it is wider).
void KeepInside(render::TextRenderer& text, const MapLayoutObject& area) {
    const float width = text.Measure(render::RenderSystem::Fonts(engine::Engine::Current()));
    engine::Transform& t = text.GetTransform();
    engine::Vector3 at = t.Position();
    const float west = area.at.x - area.size.x / 2 + kFloorTextMargin,
                east = area.at.x + area.size.x / 2 - kFloorTextMargin;
    if (width >= east - west)
        at.x = area.at.x;
    else
        at.x = std::clamp(at.x, west + width / 2, east - width / 2);
    t.SetPosition(at);
}

// The lobby's wardrobe opens the cosmetics room.
void BuildLobbyWardrobe(const MapLayoutObject& o, engine::GameObject& go, const std::string& sku) {
    BuildLobbyInteractable(o, go, kWardrobeColor, kWardrobePrompt,
                           MapDressing::Dress(sku, MapDressing::Picture::WardrobeTall, Corner(o.at, o.size), o.size));
    go.AddComponent<MenuInteractableShowCosmetic>();
}

// The match settings desk of the lobby: the leader walks up to it to open the settings; the
// title above it shows only to the leader.
void BuildLobbySettings(const MapLayoutObject& o, engine::GameObject& go, const std::string& sku) {
    MenuInteractableObject& interactable =
        BuildLobbyInteractable(o, go, kSettingsDeskColor, kSettingsPrompt,
                               MapDressing::Dress(sku, MapDressing::Picture::Table, Corner(o.at, o.size), o.size));
    // The reach volume is the object's own collider; the solid one lies on a child.
    physics::BoxCollider& volume = *go.GetComponent<physics::BoxCollider>();
    go.AddComponent<MenuInteractableShowGameSettings>();
    // The title lies on the floor beside the desk (placed with the lobby's room, see BuildLobby).
    auto* title = engine::GameObject::Create(kSettingsTitleName, &go.GetTransform());
    title->GetTransform().SetLocalPosition({0, 0.05f, 0});
    title->GetTransform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    auto* text = title->AddComponent<render::TextRenderer>();
    text->lineHeight = kTitleLine;
    text->sortingOrder = kFloorTextOrder;
    text->color = engine::Color::White();
    text->text = TranslateOrKey(kSettingsTitle);
    // The guard reads its references when it starts, so it starts once they are set.
    auto* guardGo = engine::GameObject::Create(kSettingsGuardName, &go.GetTransform());
    guardGo->SetActive(false);
    auto* guard = guardGo->AddComponent<GameSettingsInteractableHandler>();
    guard->settingsObjCollider = &volume;
    guard->settingsTitle = title;
    guard->lobbySettingsInteractable = &interactable;
    guardGo->SetActive(true);
}

}  // namespace

// What a wall or obstacle is dressed as.
MapDressing::Picture SolidPicture(const MapLayoutObject& o) {
    if (o.kind == MapLayoutKind::Wall) return MapDressing::Picture::Wall;
    return o.obstacle == ObstacleLook::Table ? MapDressing::Picture::Table : MapDressing::Picture::Block;
}

static void BuildObjects(const std::vector<MapLayoutObject>& objects, engine::GameObject& root,
                         const std::string& sku) {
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
                Flat(go, o.size, o.kind == MapLayoutKind::Wall ? kWallColor : kObstacleColor, kWallOrder,
                     MapDressing::Dress(sku, SolidPicture(o), Corner(o.at, o.size), o.size));
                break;
            case MapLayoutKind::Room:
                BuildRoom(o, go, sku);
                break;
            case MapLayoutKind::EmergencyButton: {
                // The button stops walking but not sight; its trigger is the spot in front of it.
                Footprint(go, o.kind, kButtonSize, true, false);
                Solid(go, kButtonSize, physics::layer::Default);
                auto& trigger = Child(go.GetTransform(), kMeetingTriggerName, o.at);
                Footprint(trigger, o.kind, {2.0f, 2.0f}, false, false);
                Volume(trigger, {2.5f, 2.5f});
                WithLook(trigger, *trigger.AddComponent<LocalMapMeetingTrigger>(), kButtonSize, kButtonColor,
                         MapDressing::Dress(sku, MapDressing::Picture::Button, Corner(o.at, kButtonSize), kButtonSize));
                break;
            }
            case MapLayoutKind::Door:
                BuildDoor(o, go, sku);
                break;
            case MapLayoutKind::Vent:
                BuildVent(o, go, sku);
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
                WithLook(go, *t, kSpotSize, kConsoleColor,
                         MapDressing::Dress(sku, MapDressing::Picture::Console, Corner(o.at, kSpotSize), kSpotSize));
                break;
            }
            case MapLayoutKind::CameraNetwork:
                BuildCameras(o, go);
                break;
            case MapLayoutKind::CamerasRoom:
                Footprint(go, o.kind, kSpotSize, false, false);
                Volume(go, kVolumeSize);
                WithLook(go, *go.AddComponent<LocalMapCamerasRoomTrigger>(), kSpotSize, kDeskColor).widgetToLoad =
                    LocalMapCamerasRoomTrigger::kDefaultWidget;
                break;
            case MapLayoutKind::Vitals:
                Footprint(go, o.kind, kSpotSize, false, false);
                Volume(go, kVolumeSize);
                WithLook(go, *go.AddComponent<LocalMapVitalsMachineTrigger>(), kSpotSize, kVitalsColor);
                break;
            case MapLayoutKind::Admin:
                Footprint(go, o.kind, kSpotSize, false, false);
                Volume(go, kVolumeSize);
                go.AddComponent<LocalMapAdminMinimapTrigger>()->highlighter = &HologramLook(go, kSpotSize);
                go.AddComponent<LedPattern>();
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
            case MapLayoutKind::InteractableDoor:
                BuildInteractableDoor(o, go, sku);
                break;
            case MapLayoutKind::LobbySettings:
                BuildLobbySettings(o, go, sku);
                break;
            case MapLayoutKind::LobbyWardrobe:
                BuildLobbyWardrobe(o, go, sku);
                break;
            case MapLayoutKind::FishShopBuy:
            case MapLayoutKind::FishShopSell:
                Footprint(go, o.kind, o.size, true, false);
                FishShopCounter::Build(go, o.size, o.kind == MapLayoutKind::FishShopSell);
                break;
        }
    }
    // References, now that every object exists.
    for (const MapLayoutObject& o : objects) {
        engine::GameObject* go = built[o.id];
        if (auto* vent = go->GetComponent<LocalMapVent>())
            for (const auto& id : o.connections)
                vent->connections.emplace_back(built[id]->GetComponent<LocalMapVent>());
        if (auto* sabotage = go->GetComponent<LocalMapSabotage>())
            for (const auto& id : o.doors) sabotage->targetDoors.emplace_back(built[id]->GetComponent<LocalMapDoor>());
        if (auto* teleporter = go->GetComponent<LocalMapTeleporter>())
            teleporter->target = built[o.target]->GetComponent<LocalMapTeleporter>();
    }
}

void Build(const MapLayout& layout, engine::GameObject& root) {
    BuildObjects(layout.objects, root, layout.sku);
    // The scene light, after the numbered objects.
    auto* light = engine::GameObject::Create(kLightName, &root.GetTransform());
    light->AddComponent<LightController>(kCosmeticRoomLight, kGameLight);
    // The shadow values every character and prop of the round is shaded with.
    light->AddComponent<ShadowData>();
    // The fishing benches (and their Space key) only on the fishing map.
    DeveloperTools::Build(root.GetTransform(), layout.sku == kFishingMapSku);
}

void BuildLobby(const MapLayout& layout, engine::GameObject& root) {
    BuildObjects(layout.lobby, root, layout.sku);
    // The lobby's floor texts stay whole on its floor.
    for (const MapLayoutObject& o : layout.objects) {
        if (o.kind != MapLayoutKind::Room || o.roomType != GameRoomType::Lobby) continue;
        for (auto* text : root.GetComponentsInChildren<render::TextRenderer>(true))
            if (text->GetGameObject().Name() == MenuInteractableBuilder::kPromptName) KeepInside(*text, o);
        for (const MapLayoutObject& desk : layout.lobby)
            if (desk.kind == MapLayoutKind::LobbySettings)
                if (engine::Transform* t = root.GetTransform().Find(desk.id)) PlaceDeskTitle(*t, desk, o, layout.lobby);
    }
    // While waiting, the character under the pointer lights up.
    engine::GameObject::Create(kPlayerTargeterName, &root.GetTransform())->AddComponent<PlayerTargeter>();
}

}  // namespace MapLayoutBuilder
