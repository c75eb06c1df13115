/*
 * Turns a JSON description of a room into engine objects in two stages. Parse checks the whole
 * text first and yields either a complete layout or one message naming the faulty place, so a bad
 * document creates no objects. Build then lays down the floor, walls, objects, NPCs and finally
 * the avatar; NPCs follow the objects because each is looked up and hung under the object it
 * names. Layout positions are pairs on the ground plane, the second number becoming world Z.
 * Register supplies the avatar template that Build instantiates, so it comes first.
 */
#include "frontend/MainMenuRoom.h"

#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "characters/FadeableRenderer.h"
#include "characters/LocalPlayerPet.h"
#include "core/ColorManager.h"
#include "core/Logger.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "world/InteractableActor.h"
#include "characters/InteractableNPC.h"
#include "world/MapDressing.h"
#include "world/MenuInteractableBuilder.h"
#include "world/MenuInteractableShowWidget.h"
#include "characters/MenuLocalPlayer.h"
#include "world/MoveDirectionIndicator.h"
#include "world/SortableRenderer.h"
#include "world/WorldTemplates.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using Json = nlohmann::json;
using Layout = MainMenuRoomLayout;

namespace {

// Inclusive limit for each list: 64 entries pass, 65 are refused.
constexpr size_t kMaxEntries = 64;
// Bounds the magnitude of every coordinate and size read through Number, so 1000 and -1000 pass
// and 1000.5 is refused.
constexpr float kMaxExtent = 1000;
constexpr float kAvatarRadius = 0.4f;
// The objects' use volume reaches this far beyond their footprint.
constexpr float kUseMargin = 1.0f;

// Thrown by the parsing helpers to abandon the document at its first error; Parse catches it. It
// does not derive from std::exception, so it needs its own catch clause.
struct Fault {
    std::string what;
};

// Returns a reference into the caller's document, which has to outlive it. The is_object test
// comes first, so an entry that is a plain number or string is reported as a missing member.
const Json& Member(const Json& o, const char* key, const std::string& path) {
    if (!o.is_object() || !o.contains(key)) throw Fault{path + "." + key + ": missing"};
    return o.at(key);
}

// Checks the value as a double and narrows it only once it is known to be finite and within
// kMaxExtent.
float Number(const Json& v, const std::string& path) {
    if (!v.is_number()) throw Fault{path + ": not a number"};
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > kMaxExtent) throw Fault{path + ": out of range"};
    return static_cast<float>(d);
}

Vector2 Pair(const Json& v, const std::string& path) {
    if (!v.is_array() || v.size() != 2) throw Fault{path + ": not a pair of numbers"};
    return {Number(v[0], path + "[0]"), Number(v[1], path + "[1]")};
}

std::string Text(const Json& v, const std::string& path) {
    if (!v.is_string()) throw Fault{path + ": not a string"};
    return v.get<std::string>();
}

// Reads "at" as the centre and "size" as the full extent. The braces evaluate left to right, so a
// bad "at" is reported before a bad "size". Zero sizes are refused along with negative ones.
Layout::Box Box(const Json& o, const std::string& path) {
    Layout::Box b{Pair(Member(o, "at", path), path + ".at"), Pair(Member(o, "size", path), path + ".size")};
    if (b.size.x <= 0 || b.size.y <= 0) throw Fault{path + ".size: not positive"};
    return b;
}

// A missing "color" gives the fallback, while one that is present but malformed fails the whole
// document.
engine::Color Colour(const Json& o, const std::string& path, engine::Color fallback) {
    if (!o.contains("color")) return fallback;
    const std::string hex = Text(o.at("color"), path + ".color");
    // Translates the converter's exception into a Fault, so the message carries the path of the
    // colour.
    try {
        return ColorManager::FromHex(hex);
    } catch (const std::exception&) {
        throw Fault{path + ".color: not a colour"};
    }
}

const Json& List(const Json& o, const char* key, const std::string& path) {
    // Static because the function returns a reference: an absent list must still refer to
    // something that lives after the call.
    static const Json empty = Json::array();
    if (!o.contains(key)) return empty;
    const Json& v = o.at(key);
    if (!v.is_array()) throw Fault{path + "." + key + ": not a list"};
    if (v.size() > kMaxEntries) throw Fault{path + "." + key + ": too many entries"};
    return v;
}

// Walks the document in a fixed order and throws at the first fault. Objects are read before NPCs
// whatever their order in the JSON, so the set of ids is complete when NPC references are checked.
Layout ParseRoom(const Json& doc) {
    if (!doc.is_object()) throw Fault{"$: not an object"};
    Layout room;
    const Json& floor = Member(doc, "floor", "$");
    room.floor = Box(floor, "$.floor");
    room.floorColor = Colour(floor, "$.floor", room.floorColor);
    const Json& walls = List(doc, "walls", "$");
    for (size_t i = 0; i < walls.size(); ++i) room.walls.push_back(Box(walls[i], "$.walls[" + std::to_string(i) + "]"));
    room.avatar = Pair(Member(doc, "avatar", "$"), "$.avatar");
    std::set<std::string> ids;
    const Json& objects = List(doc, "objects", "$");
    for (size_t i = 0; i < objects.size(); ++i) {
        const std::string path = "$.objects[" + std::to_string(i) + "]";
        Layout::Object o;
        o.id = Text(Member(objects[i], "id", path), path + ".id");
        // Ids become GameObject names, and BuildNpc finds its parent by that name, so each must be
        // unique among the objects. insert().second is false for a repeat.
        if (o.id.empty() || !ids.insert(o.id).second) throw Fault{path + ".id: empty or repeated"};
        // An absent "opens" counts as "nothing", which leaves the default of o.opens untouched; an
        // unknown word is refused instead of ignored.
        const std::string opens =
            objects[i].contains("opens") ? Text(objects[i].at("opens"), path + ".opens") : "nothing";
        if (opens == "cosmetics")
            o.opens = Layout::Opens::Cosmetics;
        else if (opens == "gameSettings")
            o.opens = Layout::Opens::GameSettings;
        else if (opens != "nothing")
            throw Fault{path + ".opens: unknown \"" + opens + "\""};
        o.box = Box(objects[i], path);
        o.color = Colour(objects[i], path, o.color);
        if (objects[i].contains("message")) o.message = Text(objects[i].at("message"), path + ".message");
        if (objects[i].contains("picture")) {
            const std::string picture = Text(objects[i].at("picture"), path + ".picture");
            if (picture != "Wardrobe") throw Fault{path + ".picture: unknown \"" + picture + "\""};
            o.wardrobe = true;
        }
        room.objects.push_back(std::move(o));
    }
    const Json& npcs = List(doc, "npcs", "$");
    for (size_t i = 0; i < npcs.size(); ++i) {
        const std::string path = "$.npcs[" + std::to_string(i) + "]";
        Layout::Npc n;
        n.id = Text(Member(npcs[i], "id", path), path + ".id");
        n.object = Text(Member(npcs[i], "object", path), path + ".object");
        // Refuses a dangling reference here, where the path can still be reported; BuildNpc would
        // merely skip the NPC.
        if (!ids.count(n.object)) throw Fault{path + ".object: names no object"};
        n.at = Pair(Member(npcs[i], "at", path), path + ".at");
        const std::string gender = Text(Member(npcs[i], "gender", path), path + ".gender");
        if (gender == "Male")
            n.gender = DataCosmeticGender::Male;
        else if (gender == "Female")
            n.gender = DataCosmeticGender::Female;
        else
            throw Fault{path + ".gender: not Male or Female"};
        const Json& outfit = List(npcs[i], "outfit", path);
        for (size_t k = 0; k < outfit.size(); ++k) {
            if (!outfit[k].is_number_integer()) throw Fault{path + ".outfit[" + std::to_string(k) + "]: not an id"};
            // Read as 64 bits so that an id such as 3000000000 is refused below instead of being
            // changed by the narrowing.
            const auto id = outfit[k].get<int64_t>();
            if (id < INT32_MIN || id > INT32_MAX)
                throw Fault{path + ".outfit[" + std::to_string(k) + "]: out of range"};
            n.outfit.push_back(static_cast<int32_t>(id));
        }
        if (npcs[i].contains("sound")) n.sound = Text(npcs[i].at("sound"), path + ".sound");
        room.npcs.push_back(std::move(n));
    }
    return room;
}

// Maps a layout pair onto the floor at height zero: (3, 4) becomes (3, 0, 4).
Vector3 Ground(Vector2 p) { return {p.x, 0, p.y}; }

// The room's look among the map pictures.
constexpr const char* kRoomLook = "menu-room";

// The picture over a box, when it is packaged; the colour stays without it.
void Dress(render::SpriteRenderer& renderer, MapDressing::Picture picture, const MainMenuRoomLayout::Box& box) {
    // Dress takes the box's lower corner, not its centre: a box at (3, 4) sized (2, 2) starts at
    // (2, 3).
    if (auto sprite =
            MapDressing::Dress(kRoomLook, picture, {box.at.x - box.size.x / 2, box.at.y - box.size.y / 2}, box.size)) {
        renderer.sprite = std::move(sprite);
        // White replaces the flat colour so that it does not tint the picture.
        renderer.color = engine::Color::White();
    }
}

// A flat coloured box on the ground: the sprite plane laid onto XZ.
render::SpriteRenderer* GroundPatch(GameObject& go, Vector2 size, engine::Color color, int order) {
    // The rotation sits on a child, which leaves the owner's own axes, and any collider on it,
    // unrotated.
    auto* child = GameObject::Create("Look", &go.GetTransform());
    child->GetTransform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    auto* sprite = child->AddComponent<render::SpriteRenderer>();
    sprite->size = size;
    sprite->color = color;
    sprite->sortingOrder = order;
    return sprite;
}

// Sets a world position, so a nested object takes room coordinates too, without subtracting its
// parent's place.
GameObject& Placed(Transform& parent, const std::string& name, Vector2 at) {
    auto* go = GameObject::Create(name, &parent);
    go->GetTransform().SetPosition(Ground(at));
    return *go;
}

// Splits an object into a blocking child and a larger trigger on the object itself, since the two
// need different layers and sizes.
void BuildObject(const Layout::Object& o, Transform& room) {
    GameObject& go = Placed(room, o.id, o.box.at);
    // The solid footprint on its own child, the use volume on the object.
    GameObject& solid = Placed(go.GetTransform(), "Solid", o.box.at);
    solid.SetLayer(physics::layer::Obstacles);
    solid.AddComponent<physics::BoxCollider>()->size = {o.box.size.x, 1, o.box.size.y};
    go.SetLayer(physics::layer::Interactuable);
    auto* volume = go.AddComponent<physics::BoxCollider>();
    // The margin is added on both sides: a 2 by 1 footprint gets a 4 by 3 use volume.
    volume->size = {o.box.size.x + 2 * kUseMargin, 1, o.box.size.y + 2 * kUseMargin};
    volume->SetIsTrigger(true);
    // The object stands up toward the camera: its sprite on the object's own plane.
    auto* sprite = go.AddComponent<render::SpriteRenderer>();
    sprite->size = {o.box.size.x, 2.2f};
    sprite->color = o.color;
    sprite->sortingOrder = 5;
    if (o.wardrobe) Dress(*sprite, MapDressing::Picture::Wardrobe, {o.box.at, {o.box.size.x, 2.2f}});
    MenuInteractableBuilder::Build(go, go, o.message);
    if (o.opens == Layout::Opens::Cosmetics) go.AddComponent<MenuInteractableShowCosmetic>();
    if (o.opens == Layout::Opens::GameSettings) go.AddComponent<MenuInteractableShowGameSettings>();
}

// Needs the objects to exist already, as the parent is searched for by id under the room.
void BuildNpc(const Layout::Npc& n, Transform& room) {
    Transform* object = room.Find(n.object);
    if (!object) return;
    auto* go = GameObject::Create(n.id, object);
    // Local, unlike Placed: the NPC's "at" is an offset from its object, so moving the object in
    // the layout moves the NPC with it.
    go->GetTransform().SetLocalPosition(Ground(n.at));
    go->GetTransform().SetLocalRotation(engine::Quaternion::Euler(60, 0, 0));  // facing the camera, as the avatar
    go->AddComponent<SortableRenderer>();
    auto* npc = go->AddComponent<InteractableNPC>();
    npc->currentGender = n.gender;
    npc->SetOutfit(n.outfit);
    npc->onInteracctionSFX = n.sound;
}

// Template builder for the avatar, run on the root of a new instance. It sets no position; Build
// does that after instantiating.
void BuildAvatar(GameObject& root) {
    root.SetLayer(physics::layer::Player);
    root.AddComponent<physics::Rigidbody>();
    root.AddComponent<physics::CapsuleCollider>()->radius = kAvatarRadius;
    root.AddComponent<SortableRenderer>();
    root.AddComponent<FadeableRenderer>();
    root.AddComponent<LocalPlayerPet>();
    Transform& t = root.GetTransform();
    auto* label = GameObject::Create("NameLabel", &t);
    // Just above the head, clear of the face.
    label->GetTransform().SetLocalPosition({0, 3.4f, 0.4f});
    label->GetTransform().SetLocalRotation(engine::Quaternion::Euler(45, 0, 0));
    auto* text = label->AddComponent<render::TextRenderer>();
    text->lineHeight = 0.55f;
    GameObject::Create("IconGroup", &t);
    auto* feet = GameObject::Create("Feets", &t);
    feet->GetTransform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    auto* holder = GameObject::Create("MoveDirectionHolder", &feet->GetTransform());
    auto* arrow = GameObject::Create("Arrow", &holder->GetTransform())->AddComponent<render::SpriteRenderer>();
    arrow->size = {0.3f, 0.3f};
    arrow->color = {1, 1, 1, 0.8f};
    // Added after Arrow has been created beneath the holder.
    holder->AddComponent<MoveDirectionIndicator>();
    GameObject::Create("CharacterBody", &t);
    // The actor comes from its own template, nested under the avatar. Without an instance or an
    // InteractableActor in it, the rest of the avatar is still built.
    if (GameObject* actorRoot = engine::Engine::Current().Instantiate(WorldTemplates::kInteractableActor, &t))
        if (auto* actor = actorRoot->GetComponentInChildren<InteractableActor>(true)) actor->isLocalPlayer = true;
    // Added last, when the label, feet, body and actor children are already in place.
    root.AddComponent<MenuLocalPlayer>();
}

}  // namespace

engine::Result<MainMenuRoomLayout> MainMenuRoomLayout::Parse(const std::string& text) {
    // The false turns off parse exceptions; malformed text comes back as a discarded value, tested
    // next.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) return engine::Result<Layout>::Fail("$: not JSON");
    try {
        return engine::Result<Layout>::Ok(ParseRoom(doc));
    } catch (const Fault& f) {
        return engine::Result<Layout>::Fail(f.what);
    } catch (const Json::exception& e) {
        return engine::Result<Layout>::Fail(std::string("$: ") + e.what());
    }
}

namespace MainMenuRoom {

// The world templates are registered too because BuildAvatar instantiates one of them. The
// HasTemplate test keeps a repeated call from registering the avatar twice.
void Register(engine::Engine& e) {
    WorldTemplates::Register(e);
    if (!e.HasTemplate(kAvatarTemplate)) e.RegisterTemplate(kAvatarTemplate, BuildAvatar);
}

// Loads and parses before creating anything, so either failure is logged and leaves the scene
// without a room.
void Build(engine::Engine& e) {
    auto text = e.GetResources().LoadText(MainMenuRoomLayout::kPath);
    if (!text) {
        Logger::Error("Menu room refused: {0}", text.Error());
        return;
    }
    auto layout = MainMenuRoomLayout::Parse(text.Value());
    if (!layout) {
        Logger::Error("Menu room refused: {0}.json: {1}", std::string(MainMenuRoomLayout::kPath), layout.Error());
        return;
    }
    Build(layout.Value(), e);
}

void Build(const MainMenuRoomLayout& layout, engine::Engine& e) {
    GameObject* roomGo = e.CreateObject("MenuRoom");
    Transform& room = roomGo->GetTransform();
    // Sorting orders stack the patches: floor at -100, walls at -90, objects at 5.
    Dress(*GroundPatch(Placed(room, "Floor", layout.floor.at), layout.floor.size, layout.floorColor, -100),
          MapDressing::Picture::Floor, layout.floor);
    for (size_t i = 0; i < layout.walls.size(); ++i) {
        const auto& w = layout.walls[i];
        // Names count from one while fault paths count from zero, so "$.walls[0]" is the object
        // "Wall1".
        GameObject& wall = Placed(room, "Wall" + std::to_string(i + 1), w.at);
        wall.SetLayer(physics::layer::Obstacles);
        wall.AddComponent<physics::BoxCollider>()->size = {w.size.x, 1, w.size.y};
        Dress(*GroundPatch(wall, w.size, {0.16f, 0.2f, 0.3f, 1}, -90), MapDressing::Picture::Wall, w);
    }
    for (const auto& o : layout.objects) BuildObject(o, room);
    for (const auto& n : layout.npcs) BuildNpc(n, room);
    if (GameObject* avatar = e.Instantiate(kAvatarTemplate)) {
        avatar->GetTransform().SetPosition(Ground(layout.avatar));
        // The body is given the same start as the transform so that the two agree.
        if (auto* body = avatar->GetComponent<physics::Rigidbody>()) body->SetPosition(Ground(layout.avatar));
    }
}

}  // namespace MainMenuRoom
