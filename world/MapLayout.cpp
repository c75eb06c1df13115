/*
 * Reads a map document from JSON into a MapLayout, or returns a failure naming the file, the path
 * and the first fault found. Parse reads the objects one by one with ReadObject, then
 * CheckDocument tests what can only be judged with all of them known, and the lobby list follows.
 * A Reader pairs each JSON value with its path, so any check can throw a LayoutFault that says
 * where it happened; Parse turns it into a failed result, and a partly read layout is not handed
 * out.
 */
#include "world/MapLayout.h"

#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// A fault at a path of the document.
struct LayoutFault : std::runtime_error {
    // The path goes into the message itself, as in "$.objects[3].id: empty string", so what() is
    // all Parse needs.
    LayoutFault(const std::string& path, const std::string& what) : std::runtime_error(path + ": " + what) {}
};

// One word of the document and the enumerator it stands for. Reader::Named searches tables of
// these by word, and MapLayoutKindName searches kKinds by value.
template <class E>
struct Names {
    const char* name;
    E value;
};

// A new kind needs a row here, a row in AllowedFields and a case in ReadObject. ReadObject looks
// up the allowed fields with at(), which throws for a kind without a row.
constexpr Names<MapLayoutKind> kKinds[] = {
    {"wall", MapLayoutKind::Wall},
    {"obstacle", MapLayoutKind::Obstacle},
    {"room", MapLayoutKind::Room},
    {"emergencyButton", MapLayoutKind::EmergencyButton},
    {"door", MapLayoutKind::Door},
    {"vent", MapLayoutKind::Vent},
    {"sabotage", MapLayoutKind::Sabotage},
    {"console", MapLayoutKind::Console},
    {"cameraNetwork", MapLayoutKind::CameraNetwork},
    {"camerasRoom", MapLayoutKind::CamerasRoom},
    {"vitals", MapLayoutKind::Vitals},
    {"admin", MapLayoutKind::Admin},
    {"teleporter", MapLayoutKind::Teleporter},
    {"soundZone", MapLayoutKind::SoundZone},
    {"lake", MapLayoutKind::Lake},
    {"interactableDoor", MapLayoutKind::InteractableDoor},
    {"lobbySettings", MapLayoutKind::LobbySettings},
    {"lobbyWardrobe", MapLayoutKind::LobbyWardrobe},
    {"fishShopBuy", MapLayoutKind::FishShopBuy},
    {"fishShopSell", MapLayoutKind::FishShopSell},
};
constexpr Names<GameRoomType> kRooms[] = {
    {"lobby", GameRoomType::Lobby}, {"spawn", GameRoomType::Spawn}, {"meeting", GameRoomType::Meeting}};
constexpr Names<GameSabotageType> kSabotages[] = {
    {"door", GameSabotageType::Door},
    {"lights", GameSabotageType::Lights},
    {"alienAbduction", GameSabotageType::AlienAbduction},
    {"particleAccelerator", GameSabotageType::ParticleAccelerator},
    {"stickyBugs", GameSabotageType::StickyBugs},
    {"network", GameSabotageType::Network},
};
constexpr Names<DoorLook> kLooks[] = {{"fade", DoorLook::Fade}, {"slide", DoorLook::Slide}};
constexpr Names<ObstacleLook> kObstacleLooks[] = {{"block", ObstacleLook::Block}, {"table", ObstacleLook::Table}};
constexpr Names<DoorDirection> kDoorDirections[] = {{"right", DoorDirection::Right},
                                                    {"left", DoorDirection::Left},
                                                    {"up", DoorDirection::Up},
                                                    {"down", DoorDirection::Down}};
constexpr Names<GameDoorState> kDoorStates[] = {
    {"closed", GameDoorState::Closed}, {"open", GameDoorState::Open}, {"jammed", GameDoorState::Jammed}};
constexpr Names<LocalMapTeleporterDirection> kExits[] = {
    {"north", LocalMapTeleporterDirection::North},
    {"south", LocalMapTeleporterDirection::South},
    {"east", LocalMapTeleporterDirection::East},
    {"west", LocalMapTeleporterDirection::West},
};

// Fields of each kind besides "kind" and "id"; anything else is refused.
const std::map<MapLayoutKind, std::set<std::string>>& AllowedFields() {
    // Built once, on the first call. It lists what may appear, not what must: ReadObject decides
    // that by reading a field straight through At or asking Has first.
    static const std::map<MapLayoutKind, std::set<std::string>> fields = {
        {MapLayoutKind::Wall, {"from", "to", "thickness"}},
        {MapLayoutKind::Obstacle, {"at", "size", "look"}},
        {MapLayoutKind::Room, {"area", "room", "spawns"}},
        {MapLayoutKind::EmergencyButton, {"at"}},
        {MapLayoutKind::Door, {"at", "size", "door", "direction", "manual", "taskAction", "start", "trigger"}},
        {MapLayoutKind::Vent, {"at", "network", "connections"}},
        {MapLayoutKind::Sabotage, {"sabotage", "cooldown", "tasks", "doors"}},
        {MapLayoutKind::Console, {"at"}},
        {MapLayoutKind::CameraNetwork, {"network", "cameras"}},
        {MapLayoutKind::CamerasRoom, {"at"}},
        {MapLayoutKind::Vitals, {"at"}},
        {MapLayoutKind::Admin, {"at"}},
        {MapLayoutKind::Teleporter, {"at", "size", "target", "direction"}},
        {MapLayoutKind::SoundZone, {"area", "sounds"}},
        {MapLayoutKind::Lake,
         {"at", "size", "spawnFishes", "preWarm", "startFishCount", "maxFish", "frequencyPerMinute", "spawnOffset",
          "spawnZone", "swimZone"}},
        {MapLayoutKind::InteractableDoor, {"at", "size"}},
        {MapLayoutKind::LobbySettings, {"at", "size"}},
        {MapLayoutKind::LobbyWardrobe, {"at", "size"}},
        {MapLayoutKind::FishShopBuy, {"at", "size"}},
        {MapLayoutKind::FishShopSell, {"at", "size"}},
    };
    return fields;
}

// A view of one JSON value and its path from the root. It holds a reference, not a copy, so the
// parsed document must outlive every Reader made from it; the path is its own string and grows
// with each At or Index.
class Reader {
public:
    Reader(const json& value, std::string path) : value_(value), path_(std::move(path)) {}

    const std::string& Path() const { return path_; }
    [[noreturn]] void Fail(const std::string& what) const { throw LayoutFault(path_, what); }

    bool Has(const char* key) const { return value_.contains(key); }
    // The fault is placed at the absent child, as in "$.objects[2].at: missing field", so its path
    // shows where the field belongs. A value that is not an object has no keys either and gives
    // the same message.
    Reader At(const char* key) const {
        if (!value_.contains(key)) throw LayoutFault(path_ + "." + key, "missing field");
        return Reader(value_.at(key), path_ + "." + key);
    }
    // Callers take i from the array's checked length; past the end the library would throw its own
    // exception, which Parse also catches.
    Reader Index(size_t i) const { return Reader(value_.at(i), path_ + "[" + std::to_string(i) + "]"); }
    size_t Size() const { return value_.size(); }
    const json& Value() const { return value_; }

    void RequireObject() const {
        if (!value_.is_object()) Fail("expected an object");
    }
    // Returning the length lets a loop check the type and get its bound in one call.
    size_t RequireArray() const {
        if (!value_.is_array()) Fail("expected an array");
        return value_.size();
    }
    // Every text field is read through here, so an empty id, name, path or reference is refused
    // everywhere.
    std::string String() const {
        if (!value_.is_string()) Fail("expected a string");
        std::string s = value_.get<std::string>();
        if (s.empty()) Fail("empty string");
        return s;
    }
    // Whole numbers are accepted too. The limit of 100000 is tested on the double before
    // narrowing; up to there a float still resolves steps of about 0.008.
    float Number() const {
        if (!value_.is_number()) Fail("expected a number");
        const double d = value_.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > 100000.0) Fail("number out of range");
        return static_cast<float>(d);
    }
    // 5.0 is refused, because the library stores it as a floating-point number. The range is
    // checked in 64 bits, so the narrowing below loses nothing as long as hi fits an int32_t.
    int32_t Integer(int64_t lo, int64_t hi) const {
        if (!value_.is_number_integer()) Fail("expected an integer");
        const int64_t v = value_.get<int64_t>();
        if (v < lo || v > hi) Fail("expected an integer from " + std::to_string(lo) + " to " + std::to_string(hi));
        return static_cast<int32_t>(v);
    }
    bool Bool() const {
        if (!value_.is_boolean()) Fail("expected true or false");
        return value_.get<bool>();
    }
    // The second number is the world's z but is stored in the vector's y, here and in all
    // positions and sizes of the layout.
    engine::Vector2 Point() const {
        if (!value_.is_array() || value_.size() != 2) Fail("expected [x, z]");
        return {Index(0).Number(), Index(1).Number()};
    }
    // A zero size is refused as well as a negative one.
    engine::Vector2 Extent() const {
        engine::Vector2 v = Point();
        if (v.x <= 0 || v.y <= 0) Fail("sizes must be above 0");
        return v;
    }
    // Words must match exactly, including case. Fail does not return, so no value is needed after
    // the loop.
    template <class E, size_t N>
    E Named(const Names<E> (&names)[N]) const {
        const std::string s = String();
        for (const auto& n : names)
            if (s == n.name) return n.value;
        Fail("unknown value \"" + s + "\"");
    }
    // An empty list is accepted, so a vent may have no connections.
    std::vector<std::string> StringList() const {
        std::vector<std::string> out;
        for (size_t i = 0, n = RequireArray(); i < n; ++i) out.push_back(Index(i).String());
        return out;
    }

private:
    const json& value_;
    std::string path_;
};

// Every item of a list of objects, read by read(item); an empty list is refused with why.
template <class T, class Read>
std::vector<T> ReadObjects(const Reader& list, const char* whyNotEmpty, Read read) {
    // Each item is checked and read before the list is tested for emptiness, and its Reader
    // carries the index, so a fault inside read names the item, as in "cameras[1].name".
    std::vector<T> out;
    for (size_t i = 0, n = list.RequireArray(); i < n; ++i) {
        const Reader item = list.Index(i);
        item.RequireObject();
        out.push_back(read(item));
    }
    if (out.empty()) list.Fail(whyNotEmpty);
    return out;
}

// The centre and extents of the box [x0, z0, x1, z1].
void ReadArea(const Reader& r, MapLayoutObject& o) {
    // [2, 4, 10, 8] gives the centre (6, 6) and the size (8, 4). The corners must come in rising
    // order; swapped ones are refused, not sorted.
    if (!r.Value().is_array() || r.Size() != 4) r.Fail("expected [x0, z0, x1, z1]");
    const float x0 = r.Index(0).Number(), z0 = r.Index(1).Number();
    const float x1 = r.Index(2).Number(), z1 = r.Index(3).Number();
    if (x1 <= x0 || z1 <= z0) r.Fail("the second corner must lie above the first in x and z");
    o.at = {(x0 + x1) / 2, (z0 + z1) / 2};
    o.size = {x1 - x0, z1 - z0};
}

// The thickness is added along both axes: a wall from (0, 0) to (10, 0) with thickness 0.5 gets
// the centre (5, 0) and the size (10.5, 0.5). It thus reaches a quarter unit past each end, which
// fills the corner where two such walls meet.
void ReadWall(const Reader& r, MapLayoutObject& o) {
    const engine::Vector2 a = r.At("from").Point(), b = r.At("to").Point();
    const float t = r.Has("thickness") ? r.At("thickness").Number() : MapLayout::kWallThickness;
    if (t <= 0) r.At("thickness").Fail("sizes must be above 0");
    // Exact comparison works here because both ends come straight from the document, so the same
    // written number gives the same float.
    if (a.x != b.x && a.y != b.y) r.Fail("walls run along x or along z");
    if (a.x == b.x && a.y == b.y) r.Fail("a wall needs two different ends");
    o.at = {(a.x + b.x) / 2, (a.y + b.y) / 2};
    o.size = {std::fabs(b.x - a.x) + t, std::fabs(b.y - a.y) + t};
}

MapLayoutObject ReadObject(const Reader& r) {
    r.RequireObject();
    MapLayoutObject o;
    // The kind comes first, since it decides which fields are allowed and which are required.
    o.kind = r.At("kind").Named(kKinds);
    o.id = r.At("id").String();
    const auto& allowed = AllowedFields().at(o.kind);
    // Unknown fields are refused before the values are read; otherwise a misspelt optional field
    // would silently leave the default in place.
    for (const auto& [key, value] : r.Value().items()) {
        (void)value;
        if (key != "kind" && key != "id" && !allowed.count(key))
            throw LayoutFault(r.Path() + "." + key, std::string("unknown field for a ") + MapLayoutKindName(o.kind));
    }
    // Optional fields are asked for with Has and otherwise keep the defaults of MapLayoutObject.
    // There is no default branch, so a compiler can warn about a kind without a case.
    switch (o.kind) {
        case MapLayoutKind::Wall:
            ReadWall(r, o);
            break;
        case MapLayoutKind::Lake:
            o.at = r.At("at").Point();
            o.size = r.At("size").Extent();
            if (r.Has("spawnFishes")) o.lake.spawnFishes = r.At("spawnFishes").Bool();
            if (r.Has("preWarm")) o.lake.preWarm = r.At("preWarm").Bool();
            if (r.Has("startFishCount")) o.lake.startFishCount = r.At("startFishCount").Integer(0, 200);
            if (r.Has("maxFish")) o.lake.maxFish = r.At("maxFish").Integer(0, 200);
            if (r.Has("frequencyPerMinute")) o.lake.frequencyPerMinute = r.At("frequencyPerMinute").Integer(0, 600);
            if (r.Has("spawnOffset")) o.lake.spawnOffset = r.At("spawnOffset").Point();
            if (r.Has("spawnZone")) o.lake.spawnZone = r.At("spawnZone").Extent();
            if (r.Has("swimZone")) o.lake.validSwimingZone = r.At("swimZone").Extent();
            break;
        case MapLayoutKind::Obstacle:
            // Only an obstacle has a look; it then shares the reading of position and size with
            // the kinds below.
            if (r.Has("look")) o.obstacle = r.At("look").Named(kObstacleLooks);
            [[fallthrough]];
        case MapLayoutKind::InteractableDoor:
        case MapLayoutKind::LobbySettings:
        case MapLayoutKind::LobbyWardrobe:
        case MapLayoutKind::FishShopBuy:
        case MapLayoutKind::FishShopSell:
            o.at = r.At("at").Point();
            o.size = r.At("size").Extent();
            break;
        case MapLayoutKind::Room:
            ReadArea(r.At("area"), o);
            // A type and spawn points go together: with "room" the list is required and must not
            // be empty, without it the list is refused, although the field check above lets it
            // pass.
            if (r.Has("room")) {
                o.roomType = r.At("room").Named(kRooms);
                const Reader spawns = r.At("spawns");
                for (size_t i = 0, n = spawns.RequireArray(); i < n; ++i) o.spawns.push_back(spawns.Index(i).Point());
                if (o.spawns.empty()) spawns.Fail("a room of a type needs spawn points");
            } else if (r.Has("spawns")) {
                r.At("spawns").Fail("only rooms with a type have spawn points");
            }
            break;
        case MapLayoutKind::Door:
            o.at = r.At("at").Point();
            o.size = r.At("size").Extent();
            o.look = r.At("door").Named(kLooks);
            // The direction is required for a sliding door; a fading one may carry the field, but
            // it is not read.
            if (o.look == DoorLook::Slide) o.openingDirection = r.At("direction").Named(kDoorDirections);
            if (r.Has("manual")) o.manual = r.At("manual").Bool();
            // A manual door must name a task action of at least 1 and a trigger point; for other
            // doors both fields are left unread.
            if (o.manual) {
                o.taskAction = r.At("taskAction").Integer(1, INT32_MAX);
                o.trigger = r.At("trigger").Point();
            }
            if (r.Has("start")) o.start = r.At("start").Named(kDoorStates);
            break;
        case MapLayoutKind::Vent:
            o.at = r.At("at").Point();
            // The range of 0 to 255 makes the cast to one byte lossless.
            o.network = static_cast<uint8_t>(r.At("network").Integer(0, 255));
            // Only the ids are stored here; they may name vents further down the document, so
            // CheckDocument looks them up later.
            o.connections = r.At("connections").StringList();
            break;
        case MapLayoutKind::Sabotage:
            o.sabotage = r.At("sabotage").Named(kSabotages);
            if (r.Has("cooldown")) o.cooldown = r.At("cooldown").Integer(0, 3600);
            if (r.Has("tasks")) {
                const Reader tasks = r.At("tasks");
                // Task numbers start at 1, so a 0 is refused at its own index.
                for (size_t i = 0, n = tasks.RequireArray(); i < n; ++i)
                    o.tasks.push_back(tasks.Index(i).Integer(1, INT32_MAX));
            }
            if (r.Has("doors")) o.doors = r.At("doors").StringList();
            break;
        case MapLayoutKind::CameraNetwork: {
            o.network = static_cast<uint8_t>(r.At("network").Integer(0, 255));
            o.cameras =
                ReadObjects<MapLayoutCamera>(r.At("cameras"), "a camera network needs cameras", [](const Reader& c) {
                    MapLayoutCamera cam;
                    cam.name = c.At("name").String();
                    cam.at = c.At("at").Point();
                    if (c.Has("facing")) cam.facing = c.At("facing").Number();
                    return cam;
                });
            break;
        }
        case MapLayoutKind::Teleporter:
            o.at = r.At("at").Point();
            o.size = r.At("size").Extent();
            // Stored as an id and checked later, so two teleporters can name each other whichever
            // comes first.
            o.target = r.At("target").String();
            o.direction = r.At("direction").Named(kExits);
            break;
        case MapLayoutKind::SoundZone: {
            ReadArea(r.At("area"), o);
            o.sounds = ReadObjects<MapLayoutSound>(r.At("sounds"), "a sound zone needs sounds", [](const Reader& s) {
                MapLayoutSound sound;
                sound.name = s.At("name").String();
                sound.path = s.At("path").String();
                if (s.Has("loop")) sound.loop = s.At("loop").Bool();
                if (s.Has("volume")) {
                    sound.volume = s.At("volume").Number();
                    // Both ends are allowed: 0 and 1 pass, 1.01 is refused at the volume's own
                    // path.
                    if (sound.volume < 0 || sound.volume > 1) s.At("volume").Fail("volume from 0 to 1");
                }
                return sound;
            });
            break;
        }
        // These kinds have only a position, so their size keeps its default.
        case MapLayoutKind::EmergencyButton:
        case MapLayoutKind::Console:
        case MapLayoutKind::CamerasRoom:
        case MapLayoutKind::Vitals:
        case MapLayoutKind::Admin:
            o.at = r.At("at").Point();
            break;
    }
    return o;
}

// References between objects, one room per type, one network per id, the byte limit.
void CheckDocument(const Reader& objects, const MapLayout& layout) {
    // Positions by id. The table is completed before any reference is looked up, so an object may
    // refer to one listed after it.
    std::map<std::string, size_t> index;
    for (size_t i = 0; i < layout.objects.size(); ++i)
        if (!index.emplace(layout.objects[i].id, i).second)
            objects.Index(i).At("id").Fail("duplicate id \"" + layout.objects[i].id + "\"");

    // Tests that the id exists and then that it has the expected kind, so a sabotage that lists a
    // vent among its doors is told that the object is not a door. The fault is placed at the
    // reference, not at the object it names.
    auto refer = [&](const Reader& at, const std::string& id, MapLayoutKind kind) {
        auto it = index.find(id);
        if (it == index.end()) at.Fail("no object \"" + id + "\"");
        if (layout.objects[it->second].kind != kind) at.Fail("\"" + id + "\" is not a " + MapLayoutKindName(kind));
    };
    std::set<GameRoomType> roomTypes;
    std::set<uint8_t> networks;
    std::map<MapLayoutKind, int> numbered;
    for (size_t i = 0; i < layout.objects.size(); ++i) {
        const MapLayoutObject& o = layout.objects[i];
        // The layout's objects were added in document order, one per entry, so index i finds the
        // same object's JSON; it is needed only for the path in a fault.
        const Reader r = objects.Index(i);
        for (size_t c = 0; c < o.connections.size(); ++c)
            refer(r.At("connections").Index(c), o.connections[c], MapLayoutKind::Vent);
        for (size_t d = 0; d < o.doors.size(); ++d) refer(r.At("doors").Index(d), o.doors[d], MapLayoutKind::Door);
        if (o.kind == MapLayoutKind::Teleporter) refer(r.At("target"), o.target, MapLayoutKind::Teleporter);
        if (o.roomType && !roomTypes.insert(*o.roomType).second) r.At("room").Fail("a second room of this type");
        // Only camera networks need a number of their own; vents may share theirs, with each other
        // or with a camera network.
        if (o.kind == MapLayoutKind::CameraNetwork && !networks.insert(o.network).second)
            r.At("network").Fail("a second camera network with this number");
        // Each of the three kinds has its own count, so 200 doors and 200 vents are accepted
        // together. The count goes up only for these kinds, because the kind test comes first.
        if ((o.kind == MapLayoutKind::Door || o.kind == MapLayoutKind::Vent || o.kind == MapLayoutKind::Sabotage) &&
            ++numbered[o.kind] > MapLayout::kMaxNumbered)
            r.Fail(std::string("more than 255 of kind ") + MapLayoutKindName(o.kind));
    }
}

}  // namespace

// The result is a string literal, so it stays valid for the whole run; a value without a row gives
// "?".
const char* MapLayoutKindName(MapLayoutKind kind) {
    for (const auto& k : kKinds)
        if (k.value == kind) return k.name;
    return "?";
}

// Searches the map's objects before the lobby's, one by one. The pointer leads into the layout's
// own lists, so it must not be kept once they change or are gone.
const MapLayoutObject* MapLayout::Find(const std::string& id) const {
    for (const auto* list : {&objects, &lobby})
        for (const auto& o : *list)
            if (o.id == id) return &o;
    return nullptr;
}

engine::Result<MapLayout> MapLayout::Parse(const std::string& text, const std::string& file) {
    // Declared outside both try blocks because the Readers below refer to it. Parsing has its own
    // block, so text that is not JSON gets a different message from a faulty layout.
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        return engine::Result<MapLayout>::Fail(file + ": not a JSON document: " + e.what());
    }
    try {
        const Reader root(doc, "$");
        root.RequireObject();
        // As with the objects, a misspelt field at the top is refused instead of being ignored.
        for (const auto& [key, value] : doc.items()) {
            (void)value;
            if (key != "sku" && key != "numbering" && key != "objects" && key != "lobby")
                throw LayoutFault("$." + key, "unknown field");
        }
        MapLayout layout;
        layout.sku = root.At("sku").String();
        // Checked to be a string that is not empty, but not stored in the layout.
        if (root.Has("numbering")) (void)root.At("numbering").String();
        const Reader objects = root.At("objects");
        for (size_t i = 0, n = objects.RequireArray(); i < n; ++i) {
            // The object is read in full before its kind is judged here, so a fault inside a
            // misplaced lobby object is reported first.
            layout.objects.push_back(ReadObject(objects.Index(i)));
            if (layout.objects.back().kind == MapLayoutKind::LobbySettings)
                objects.Index(i).At("kind").Fail("the match settings object stands in the lobby");
            if (layout.objects.back().kind == MapLayoutKind::LobbyWardrobe)
                objects.Index(i).At("kind").Fail("the wardrobe stands in the lobby");
        }
        // Runs before the lobby is read, so references can only reach the map's own objects; an id
        // used in the lobby counts as absent.
        CheckDocument(objects, layout);
        if (root.Has("lobby")) {
            const Reader lobby = root.At("lobby");
            for (size_t i = 0, n = lobby.RequireArray(); i < n; ++i) {
                MapLayoutObject o = ReadObject(lobby.Index(i));
                // CheckDocument does not cover the lobby, so kinds that depend on its checks of
                // references and counts are refused outright, as is any room with a type.
                if (o.kind == MapLayoutKind::Door || o.kind == MapLayoutKind::Vent ||
                    o.kind == MapLayoutKind::Sabotage || o.kind == MapLayoutKind::Teleporter || o.roomType)
                    lobby.Index(i).Fail("the lobby decoration holds no numbered or linked objects and no typed rooms");
                // The object is not in the list yet, so a match is an earlier one, either among
                // the map's objects or in the lobby itself.
                if (layout.Find(o.id)) lobby.Index(i).At("id").Fail("duplicate id \"" + o.id + "\"");
                layout.lobby.push_back(std::move(o));
            }
        }
        return engine::Result<MapLayout>::Ok(std::move(layout));
    } catch (const LayoutFault& fault) {
        // A complete message reads like "map.json: $.objects[3].at: missing field".
        return engine::Result<MapLayout>::Fail(file + ": " + fault.what());
    } catch (const json::exception& e) {
        // Exceptions of the JSON library itself, such as a wrong type met while reading, also
        // become a failed result instead of reaching the caller.
        return engine::Result<MapLayout>::Fail(file + ": " + e.what());
    }
}
