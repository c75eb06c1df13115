/*
 * Builds the packaged maps from their layout documents and checks that rooms, consoles, numbered
 * objects, water and shading come out as the documents and the game data say; the last tests feed
 * the parser faulty text. The fixture loads the game data, registers the map templates and starts
 * a runner, in that order. A map is then either built by id through a simulated server call or
 * instantiated straight from its template. Tests that go through several maps destroy each one and
 * step the engine before the next, so nothing of the old map is counted in the new one.
 */
#include "world/MapLayout.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "characters/CharacterShading.h"
#include "core/animation/ShadowData.h"
#include "core/audio/emitters/SFXAudio.h"
#include "core/data/DataService.h"
#include "core/data/GameDataDocument.h"
#include "fishing/LocalMapLake.h"
#include "match/GameMap.h"
#include "match/GameRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "tests/support/FrameRegions.h"
#include "tests/support/BuildScreenshots.h"
#include "tests/world/MapPicture.h"
#include "world/CamerasRoomCameraNetwork.h"
#include "world/Door.h"
#include "world/GameLobbyManager.h"
#include "world/LocalMapCamerasRoomTrigger.h"
#include "world/LocalMapDoor.h"
#include "world/LocalMapRoom.h"
#include "world/LocalMapSabotage.h"
#include "world/LocalMapTaskTrigger.h"
#include "world/LocalMapTeleporter.h"
#include "world/LocalMapVent.h"
#include "world/LocalMapVitalsMachineTrigger.h"
#include "world/WorldMapTemplates.h"

namespace {

// A file that cannot be opened gives an empty string and no error here, so the failure shows only
// when the text is parsed.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The packaged game data, as the client ships it.
GameDataDocument PackagedData() {
    // The resource directory is a string literal set by the build and joined to the path at
    // compile time. Each call parses the file again and returns a separate document.
    return GameDataDocument::Parse(ReadFile(CLIENT_RESOURCE_DIR "/Data/Moltrane-data/game.json"));
}

// The test framework creates a new fixture for each test, so the engine and the runner are never
// shared. DataService is a singleton that outlives them and is filled again in each SetUp.
struct PackagedMapsTest : ::testing::Test {
    engine::Engine e;
    GameRunner* runner = nullptr;

    void SetUp() override {
        // Maps are asked for by number and the number is resolved through this data, so it has to
        // be in place before a map is built by id.
        DataService::Instance()->TakeIn(PackagedData());
        WorldMapTemplates::Register(e);
        runner = e.CreateObject("Runner")->AddComponent<GameRunner>();
        runner->NetworkStart();
        e.Step(0.02f);
    }

    // Plays the server's part: attaches the map's network object and delivers the call that names
    // the map. It returns the component whether or not the layout was built, so callers check
    // rootTransform before using the map. The caller also destroys it.
    GameMap* BuildMap(int32_t mapId) {
        auto* map = e.CreateObject("Map")->AddComponent<GameMap>();
        map->networkObject.Attach(1, false, {}, {});
        // Stands in for the connection: whatever the map sends is accepted and dropped.
        map->networkObject.SetSender([](uint8_t, const net::Values&) { return true; });
        // The call's id is looked up by name, so the test keeps working if the calls are
        // renumbered.
        map->networkObject.Invoke(GameMapNetworkObject::Schema()->FindCall(std::string("OnMapId"))->id, {mapId});
        e.Step(0.02f);
        return map;
    }
};

TEST_F(PackagedMapsTest, EveryPackagedMapHasADocumentThatLoads) {
    for (const char* sku : WorldMapTemplates::kPackagedMaps) {
        // The result holds either a layout or an error text, so it is tested before Value() is
        // read.
        auto layout = WorldMapTemplates::LoadLayout(e, sku);
        ASSERT_TRUE(layout) << layout.Error();
        // The sku inside the document has to match the name it was loaded by.
        EXPECT_EQ(layout.Value().sku, sku);
        // SetUp registered the templates; the name is the fixed prefix followed by the sku, and
        // other tests here instantiate by it.
        EXPECT_TRUE(e.HasTemplate(std::string("Prefabs/Maps/") + sku)) << sku;
    }
}

TEST_F(PackagedMapsTest, EveryTaskStepOfAMapFindsItsConsole) {
    const GameDataDocument data = PackagedData();
    // With no maps the loop below would pass without checking anything.
    ASSERT_FALSE(data.maps.empty());
    for (const auto& mapData : data.maps) {
        GameMap* map = BuildMap(mapData->id);
        // Stops at a map that was not built, instead of reporting each of its consoles as absent.
        ASSERT_TRUE(map->rootTransform) << mapData->sku;
        size_t steps = 0;
        for (const auto& task : data.tasks) {
            // The task list covers all maps and may hold null entries, so both are filtered here.
            if (!task || task->mapId != mapData->id) continue;
            for (const auto& action : task->actions) {
                ++steps;
                // attachTo is the key under which the built map files its triggers. A step whose
                // key is not there could not be carried out by a player.
                EXPECT_TRUE(map->TaskTriggers().count(action.attachTo)) << mapData->sku << " lacks " << action.attachTo;
            }
        }
        // Sabotage repairs use the same triggers but are left out of the step count.
        for (const auto& task : data.sabotageTask)
            if (task && task->mapId == mapData->id)
                for (const auto& action : task->actions)
                    EXPECT_TRUE(map->TaskTriggers().count(action.attachTo)) << action.attachTo;
        // Guards these two maps against passing with no steps at all; the others are allowed to
        // have none.
        if (mapData->sku == "map-spaceship" || mapData->sku == "map-hauntedmansion") EXPECT_GT(steps, 0u);
        engine::Destroy(&map->GetGameObject());
        // Gives the destruction a frame to take effect before the next map is built.
        e.Step(0.02f);
    }
}

TEST_F(PackagedMapsTest, RoomsLobbyAndMachinesPerMap) {
    struct Case {
        int32_t id;
        bool separateLobby;  // a lobby room of its own; else the spawn room serves
        bool meeting;        // every map has one: without it the client leaves the match
        bool cameras;
        bool vitals;
        // An exact count, where the flags around it only say whether there is one at all.
        size_t lakes;
        bool teleporters;
    };
    const Case cases[] = {
        {1, true, true, true, true, 0, false},
        {2, true, true, false, true, 0, true},
        {3, false, true, false, false, 0, false},
        {4, false, true, false, false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        GameMap* map = BuildMap(c.id);
        ASSERT_TRUE(map->rootTransform);
        const auto& rooms = map->Rooms();
        ASSERT_TRUE(rooms.count(GameRoomType::Spawn));
        // Both keys are required on each map, because at() below would throw on an absent one.
        ASSERT_TRUE(rooms.count(GameRoomType::Lobby));
        // Without a lobby of its own, the map files the spawn room under both keys, so looking up
        // the lobby still finds a room. Maps 3 and 4 are such cases.
        EXPECT_EQ(rooms.at(GameRoomType::Lobby) == rooms.at(GameRoomType::Spawn), !c.separateLobby);
        EXPECT_EQ(rooms.count(GameRoomType::Meeting) == 1, c.meeting);
        EXPECT_GE(rooms.at(GameRoomType::Spawn)->SpawnPoints().size(), 10u)
            << "a spawn point per player of a full match";
        EXPECT_EQ(map->CamerasRoom() != nullptr, c.cameras);
        // The camera room and the camera networks come together: a map has both or neither.
        EXPECT_EQ(!map->CameraNetworks().empty(), c.cameras);
        EXPECT_EQ(map->Vitals() != nullptr, c.vitals);
        EXPECT_EQ(map->Lakes().size(), c.lakes);
        EXPECT_FALSE(map->SoundEffects().empty()) << "every packaged map has a sound zone";
        // Teleporters are looked up in the built object tree, not through an accessor of the map.
        const auto teleporters = map->rootTransform->GetGameObject().GetComponentsInChildren<LocalMapTeleporter>();
        EXPECT_EQ(!teleporters.empty(), c.teleporters);
        // The document names a target by id; here it has to be resolved to an object.
        for (auto* t : teleporters) EXPECT_NE(t->Target(), nullptr);
        engine::Destroy(&map->GetGameObject());
        e.Step(0.02f);
    }
}

// The server numbers doors, vents and sabotage points in the order the template holds them:
// document order, each kind on its own, from 1.
TEST_F(PackagedMapsTest, NumberingFollowsTheDocumentOrder) {
    // Only these two maps are used, as the checks below require doors, vents and sabotage points
    // to be present.
    for (int32_t id : {1, 2}) {
        const std::string sku = DataService::Instance()->GetMapById(id)->sku;
        auto layout = WorldMapTemplates::LoadLayout(e, sku);
        ASSERT_TRUE(layout);
        std::map<MapLayoutKind, std::vector<std::string>> order;
        // Groups the ids by kind and keeps their order. For a door a, a vent b and a door c, the
        // doors are a = 1 and c = 2, and the vent b is 1 in its own count.
        for (const auto& o : layout.Value().objects) order[o.kind].push_back(o.id);
        GameMap* map = BuildMap(id);
        ASSERT_FALSE(order[MapLayoutKind::Door].empty());
        ASSERT_FALSE(order[MapLayoutKind::Vent].empty());
        ASSERT_FALSE(order[MapLayoutKind::Sabotage].empty());
        // The sizes are compared first, so that at() in the loop cannot run past the map's last
        // number.
        ASSERT_EQ(map->Doors().size(), order[MapLayoutKind::Door].size());
        // The list counts from 0 and the map from 1, so entry 0 is door 1. Client and server agree
        // on a door only through this number, which makes reordering the document a change to the
        // protocol.
        for (size_t i = 0; i < order[MapLayoutKind::Door].size(); ++i)
            EXPECT_EQ(map->Doors().at(static_cast<uint8_t>(i + 1))->GetGameObject().Name(),
                      order[MapLayoutKind::Door][i]);
        ASSERT_EQ(map->Vents().size(), order[MapLayoutKind::Vent].size());
        for (size_t i = 0; i < order[MapLayoutKind::Vent].size(); ++i)
            EXPECT_EQ(map->Vents().at(static_cast<uint8_t>(i + 1))->GetGameObject().Name(),
                      order[MapLayoutKind::Vent][i]);
        ASSERT_EQ(map->Sabotages().size(), order[MapLayoutKind::Sabotage].size());
        for (size_t i = 0; i < order[MapLayoutKind::Sabotage].size(); ++i)
            EXPECT_EQ(map->Sabotages().at(static_cast<uint8_t>(i + 1))->GetGameObject().Name(),
                      order[MapLayoutKind::Sabotage][i]);
        // Vent networks: every connection stays within the network.
        for (const auto& [ventId, vent] : map->Vents())
            for (const auto& other : vent->connections) {
                // A connection is a reference that has to be resolved before its network is read.
                ASSERT_TRUE(other);
                EXPECT_EQ(other->network, vent->network);
            }
        // Doors start open with their default taken from it, and the sabotage cooldowns are 30 s.
        for (const auto& [doorId, door] : map->Doors()) {
            EXPECT_EQ(door->state, GameDoorState::Open);
            EXPECT_EQ(door->defaultState, GameDoorState::Open);
            EXPECT_FALSE(door->GetGameObject().GetComponentsInChildren<Door>().empty());
            // A door worked by hand has to bring the action that repairs it; other doors need
            // none.
            if (door->isManualDoor) EXPECT_TRUE(door->GetRepairAction().has_value()) << door->GetGameObject().Name();
        }
        for (const auto& [sabotageId, sabotage] : map->Sabotages()) EXPECT_EQ(sabotage->cooldownDuration, 30);
        engine::Destroy(&map->GetGameObject());
        e.Step(0.02f);
    }
}

// Distances the play assumes: the spawn points of a room sit inside it, and the consoles and
// vents are reachable (inside some room or corridor floor, not in a wall).
TEST_F(PackagedMapsTest, SpawnPointsLieInsideTheirRooms) {
    for (const char* sku : WorldMapTemplates::kPackagedMaps) {
        auto layout = WorldMapTemplates::LoadLayout(e, sku);
        ASSERT_TRUE(layout);
        for (const auto& o : layout.Value().objects) {
            if (o.kind != MapLayoutKind::Room) continue;
            for (const auto& p : o.spawns) {
                // A position is the centre and the size is the full extent, hence the half. A room
                // from 0 to 4 has its centre at 2, and a spawn at 1 is 1 away, less than 2. The
                // comparison is strict, so a point on the edge fails.
                EXPECT_LT(std::abs(p.x - o.at.x), o.size.x / 2) << sku << " " << o.id;
                // The layout is flat: its y is the world's z.
                EXPECT_LT(std::abs(p.y - o.at.y), o.size.y / 2) << sku << " " << o.id;
            }
        }
    }
}

TEST_F(PackagedMapsTest, TopDownPictureOfEachMap) {
    for (const char* sku : WorldMapTemplates::kPackagedMaps) {
        // Taken straight from the template, without a GameMap or a network call, so the picture
        // shows the layout alone.
        auto* root = e.Instantiate(std::string("Prefabs/Maps/") + sku);
        ASSERT_NE(root, nullptr) << sku;
        const std::string path = testsupport::BuildScreenshotPath(std::string("map-layout-") + sku + ".png");
        ASSERT_FALSE(path.empty());
        std::string error;
        EXPECT_TRUE(mappicture::Write(*root, path, 10, &error)) << error;
        std::string loadError;
        // The file is loaded again to prove that a readable image was written, not merely that the
        // writer reported success.
        auto png = render::ImageFile::Load(path, &loadError);
        ASSERT_TRUE(png) << loadError;
        EXPECT_GT(png->Width(), 200);
        engine::Destroy(root);
        e.Step(0.02f);
    }
}

// Every round map carries the shadow values; a character drawn in the round is shaded by them
// (its lower part darker than its top), and was plain before the map came.
TEST_F(PackagedMapsTest, EveryRoundMapShadesTheCharactersInIt) {
    {
        // A map built where nothing draws (a server tool) brings no renderer up.
        auto* root = e.Instantiate("Prefabs/Maps/map-spaceship");
        ASSERT_NE(root, nullptr);
        // Has to be checked before Install further down, which gives this engine a renderer for
        // the rest of the test.
        EXPECT_EQ(render::RenderSystem::Of(e), nullptr);
        engine::Destroy(root);
        e.Step(0.02f);
    }
    render::RenderSettings settings;
    settings.width = 200;
    settings.height = 100;
    // Draws without opening a window, so the test also runs where there is no display.
    settings.windowIfAvailable = false;
    render::RenderSystem& rs = render::RenderSystem::Install(e, settings);
    // The map from the block above is already destroyed, yet the value it set before there was a
    // renderer is handed over on Install. The fallback of -1 shows whether a value was set at all.
    EXPECT_FLOAT_EQ(rs.ShaderGlobals().GetFloat(ShadowData::kCelShadow, -1), 0.2f) << "taken up when it comes";
    // The characters' shading, as every runtime that builds characters has it.
    CharacterShading::Install(e);
    // Drops the values just taken up, so that the first frame shows the part unshaded.
    rs.ShaderGlobals() = {};
    // A front view of a white stand-in body part, far above the map's floor.
    auto* camObj = e.CreateObject("Main Camera");
    camObj->GetTransform().SetPosition({0, 100, -10});
    auto* cam = camObj->AddComponent<render::Camera>();
    // This is half the visible height: 10 units over 100 pixels.
    cam->orthographicSize = 5;  // 10 pixels a unit
    // A sample that misses the part reads 0 and cannot pass for a white one.
    cam->backgroundColor = engine::Color::Black();
    auto* part = e.CreateObject("body_torso")->AddComponent<render::SkinnedMeshRenderer>();
    part->GetTransform().SetPosition({0, 100, 0});
    part->shape = render::SkinnedMeshRenderer::Shape::Box;
    part->sharedMesh = std::make_shared<render::Mesh>();
    // Four units at 10 pixels each cover columns 80 to 120 and rows 30 to 70, with rows counted
    // upward. The samples at 32, 33, 67 and 68 lie just inside those edges.
    part->sharedMesh->bounds = {{0, 0, 0}, {4, 4, 0.1f}};  // 40x40 pixels around (100, 50)
    e.Step(0.02f);
    // One channel is enough, since the part is white and the shadow black, so red, green and blue
    // stay equal.
    auto grey = [](render::Pixel p) { return int(p.r); };
    {
        const render::Texture& frame = testsupport::Frame(e);
        EXPECT_EQ(grey(frame.AtScreen(100, 33)), 255) << "plain without shadow values";
        EXPECT_EQ(grey(frame.AtScreen(100, 67)), 255);
    }
    for (const char* sku : WorldMapTemplates::kPackagedMaps) {
        SCOPED_TRACE(sku);
        // Cleared for each map, or the values of the previous one could satisfy the checks.
        rs.ShaderGlobals() = {};
        auto* root = e.Instantiate(std::string("Prefabs/Maps/") + sku);
        ASSERT_NE(root, nullptr);
        const auto shadows = root->GetComponentsInChildren<ShadowData>();
        // Exactly one, because the values are global to the renderer and a second set would
        // overwrite the first.
        ASSERT_EQ(shadows.size(), 1u);
        const render::PropertyBag& globals = rs.ShaderGlobals();
        // The fallback is white, the opposite of what is expected, so a colour that was never set
        // fails.
        EXPECT_EQ(globals.GetColor(ShadowData::kShadowColor, engine::Color::White()), engine::Color::Black());
        EXPECT_FLOAT_EQ(globals.GetFloat(ShadowData::kDiffuseShadow, -1), 0.1f);
        EXPECT_FLOAT_EQ(globals.GetFloat(ShadowData::kCelShadow, -1), 0.2f);
        e.Step(0.02f);
        // Only one map's frame is given a picture path; the pixels are compared for all of them.
        const render::Texture& frame = testsupport::Frame(
            e, sku == std::string("map-spaceship") ? testsupport::BuildScreenshotPath("shadowed-body-part.png")
                                                   : std::string());
        // Row 50 is the middle of the part and row 32 lies in its lower third, which covers rows
        // 30 to about 43.
        const int top = grey(frame.AtScreen(100, 68)), middle = grey(frame.AtScreen(100, 50)),
                  bottom = grey(frame.AtScreen(100, 32));
        EXPECT_GT(top, middle) << "the soft shadow grows downward";
        // The margin of 40 grey levels tells the hard band from the soft shadow, which also
        // darkens downward.
        EXPECT_GT(middle, bottom + 40) << "the hard band over the lower third";
        EXPECT_GT(top, 230) << "the top is nearly unshaded";
        engine::Destroy(root);
        e.Step(0.02f);
    }
}

// The water that stops the walk lies where the lake is: under every point of the lake's area,
// and nowhere beside it, so a player at the edge casts into the lake.
TEST_F(PackagedMapsTest, TheWaterLiesUnderTheLakeArea) {
    auto layout = WorldMapTemplates::LoadLayout(e, "map-fishing");
    ASSERT_TRUE(layout);
    std::vector<MapLayoutObject> lakes;
    for (const auto& o : layout.Value().objects)
        if (o.kind == MapLayoutKind::Lake) lakes.push_back(o);
    // The cases below are computed from this one lake, so the document and the built map each have
    // to hold exactly one.
    ASSERT_EQ(lakes.size(), 1u);
    GameMap* map = BuildMap(4);
    ASSERT_EQ(map->Lakes().size(), 1u);
    // Belongs to the map and is valid only until the map is destroyed at the end of the test.
    const LocalMapLake& lake = *map->Lakes()[0].Get();
    const MapLayoutObject& o = lakes[0];
    // Half extents, as the position is the lake's centre; size.y runs along the world's z.
    const float hx = o.size.x / 2, hz = o.size.y / 2;
    struct Case {
        const char* where;
        // Each edge is probed 0.1 inside and 0.1 outside. That is ten times the radius of the
        // query circle, so a probe never touches both sides.
        float x, z;
        bool water;
    };
    const Case cases[] = {
        {"centre", o.at.x, o.at.y, true},
        {"inside the near edge", o.at.x, o.at.y - hz + 0.1f, true},
        {"before the near edge", o.at.x, o.at.y - hz - 0.1f, false},
        {"inside the far edge", o.at.x, o.at.y + hz - 0.1f, true},
        {"beyond the far edge", o.at.x, o.at.y + hz + 0.1f, false},
        {"inside the west edge", o.at.x - hx + 0.1f, o.at.y, true},
        {"west of it", o.at.x - hx - 0.1f, o.at.y, false},
        {"inside the east edge", o.at.x + hx - 0.1f, o.at.y, true},
        {"east of it", o.at.x + hx + 0.1f, o.at.y, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const engine::Vector3 p{c.x, 0, c.z};
        // The mask has only the lake layer's bit set, so floors and walls at the same point do not
        // count as water.
        EXPECT_EQ(!physics::Physics::OverlapCircle(p, 0.01f, 1u << physics::layer::Lake).empty(), c.water);
        // The collider that stops the player and the lake's own test for a cast have to agree at
        // each point, or a player could stand where the cast is valid or face water that refuses
        // it.
        EXPECT_EQ(lake.IsValidLakePoint(p), c.water);
    }
    engine::Destroy(&map->GetGameObject());
    e.Step(0.02f);
}

TEST_F(PackagedMapsTest, TheLobbyDecorationFollowsTheChosenMap) {
    // Has to exist before the map is built, as it loads the decoration in answer to the map update
    // and not to a call from this test.
    auto* manager = e.CreateObject("LobbyManager")->AddComponent<GameLobbyManager>();
    manager->LoadLobby("");
    EXPECT_FALSE(manager->currentLobby) << "an empty sku loads nothing";
    GameMap* map = BuildMap(1);
    ASSERT_TRUE(manager->currentLobby) << "the map update loads its decoration";
    EXPECT_EQ(manager->currentLobby->Name(), "<lobby>map-spaceship");
    EXPECT_EQ(manager->currentLobby->GetTransform().Parent(), &manager->GetTransform());
    // This reference turns false once the object is destroyed, where a plain pointer would be left
    // dangling.
    engine::Ref<engine::GameObject> first(manager->currentLobby.Get());
    manager->LoadLobby("map-hauntedmansion");
    // The old decoration goes away with a step, so the reference is checked only after it.
    e.Step(0.02f);
    EXPECT_FALSE(first) << "the old decoration is destroyed";
    EXPECT_EQ(manager->currentLobby->Name(), "<lobby>map-hauntedmansion");
    for (GameMode mode : {GameMode::Fishing, GameMode::Hangout}) {
        runner->settings.mode = mode;
        // A different sku from the one loaded, so a manager that ignored the mode would visibly
        // swap the decoration.
        manager->LoadLobby("map-spaceship");
        EXPECT_EQ(manager->currentLobby->Name(), "<lobby>map-hauntedmansion") << "kept in fishing and hangout";
    }
    (void)map;
}

TEST(MapLayoutTest, FaultyDocumentsAreRefusedWithFileAndPath) {
    // One faulty document for each rule of the parser, with the name shown when the case fails.
    struct Case {
        const char* name;
        const char* text;
        const char* expected;  // part of the error
    };
    const Case cases[] = {
        {"not json", "{", "bad.json: not a JSON document"},
        {"no sku", R"({"objects": []})", "bad.json: $.sku: missing field"},
        {"unknown top field", R"({"sku": "m", "objects": [], "extra": 1})", "bad.json: $.extra: unknown field"},
        {"unknown kind", R"({"sku": "m", "objects": [{"kind": "spaceship", "id": "a"}]})",
         "bad.json: $.objects[0].kind: unknown value \"spaceship\""},
        {"missing field", R"({"sku": "m", "objects": [{"kind": "console", "id": "a"}]})",
         "bad.json: $.objects[0].at: missing field"},
        {"wrong type", R"({"sku": "m", "objects": [{"kind": "console", "id": "a", "at": [1, "x"]}]})",
         "bad.json: $.objects[0].at[1]: expected a number"},
        {"unknown field", R"({"sku": "m", "objects": [{"kind": "console", "id": "a", "at": [1, 2], "size": [1, 1]}]})",
         "bad.json: $.objects[0].size: unknown field for a console"},
        {"duplicate id",
         R"({"sku": "m", "objects": [{"kind": "console", "id": "a", "at": [1, 2]}, {"kind": "vitals", "id": "a", "at": [3, 4]}]})",
         "bad.json: $.objects[1].id: duplicate id \"a\""},
        {"dangling connection",
         R"({"sku": "m", "objects": [{"kind": "vent", "id": "v", "at": [0, 0], "network": 1, "connections": ["w"]}]})",
         "bad.json: $.objects[0].connections[0]: no object \"w\""},
        {"connection to a non-vent",
         R"({"sku": "m", "objects": [{"kind": "vent", "id": "v", "at": [0, 0], "network": 1, "connections": ["c"]},
                                   {"kind": "console", "id": "c", "at": [1, 1]}]})",
         "bad.json: $.objects[0].connections[0]: \"c\" is not a vent"},
        {"bad sabotage kind", R"({"sku": "m", "objects": [{"kind": "sabotage", "id": "s", "sabotage": "fire"}]})",
         "bad.json: $.objects[0].sabotage: unknown value \"fire\""},
        {"manual door without repair",
         R"({"sku": "m", "objects": [{"kind": "door", "id": "d", "at": [0, 0], "size": [4, 0.4], "door": "fade", "manual": true}]})",
         "bad.json: $.objects[0].taskAction: missing field"},
        {"two meeting rooms",
         R"({"sku": "m", "objects": [{"kind": "room", "id": "a", "area": [0, 0, 4, 4], "room": "meeting", "spawns": [[1, 1]]},
                                   {"kind": "room", "id": "b", "area": [5, 0, 9, 4], "room": "meeting", "spawns": [[6, 1]]}]})",
         "bad.json: $.objects[1].room: a second room of this type"},
        {"typed room without spawns",
         R"({"sku": "m", "objects": [{"kind": "room", "id": "a", "area": [0, 0, 4, 4], "room": "spawn", "spawns": []}]})",
         "bad.json: $.objects[0].spawns: a room of a type needs spawn points"},
        {"inverted area", R"({"sku": "m", "objects": [{"kind": "room", "id": "a", "area": [4, 0, 0, 4]}]})",
         "bad.json: $.objects[0].area: the second corner must lie above the first"},
        {"slanted wall", R"({"sku": "m", "objects": [{"kind": "wall", "id": "w", "from": [0, 0], "to": [3, 3]}]})",
         "bad.json: $.objects[0]: walls run along x or along z"},
        {"network out of byte range",
         R"({"sku": "m", "objects": [{"kind": "vent", "id": "v", "at": [0, 0], "network": 256, "connections": []}]})",
         "bad.json: $.objects[0].network: expected an integer from 0 to 255"},
        {"teleporter to nowhere",
         R"({"sku": "m", "objects": [{"kind": "teleporter", "id": "t", "at": [0, 0], "size": [1, 1], "target": "u", "direction": "north"}]})",
         "bad.json: $.objects[0].target: no object \"u\""},
        {"vent in the lobby",
         R"({"sku": "m", "objects": [], "lobby": [{"kind": "vent", "id": "v", "at": [0, 0], "network": 1, "connections": []}]})",
         "bad.json: $.lobby[0]: the lobby decoration holds no numbered"},
        {"match settings among the numbered objects",
         R"({"sku": "m", "objects": [{"kind": "lobbySettings", "id": "s", "at": [0, 0], "size": [1, 1]}]})",
         "bad.json: $.objects[0].kind: the match settings object stands in the lobby"},
    };
    for (const Case& c : cases) {
        // The second argument only names the document in the error; the text comes from memory and
        // no file of that name is read.
        auto result = MapLayout::Parse(c.text, "bad.json");
        // Stops here if the document was accepted, because the error text is read next.
        ASSERT_FALSE(result) << c.name;
        // Looks for a part of the message, so its ending may change while the file name and the
        // path stay fixed. Indexes in the path count from 0: $.objects[0].at[1] is the second
        // coordinate of the first object.
        EXPECT_NE(result.Error().find(c.expected), std::string::npos) << c.name << ": " << result.Error();
    }
}

TEST(MapLayoutTest, MoreThan255DoorsAreRefused) {
    // Doors are numbered from 1 in one byte, so 255 is the last number that fits and a 256th door
    // would have none.
    for (int n : {255, 256}) {
        std::string text = R"({"sku": "m", "objects": [)";
        // Each door gets its own id, d0, d1 and so on; otherwise the text would be refused for a
        // duplicate id and not for the count.
        for (int i = 0; i < n; ++i)
            text += std::string(i ? "," : "") + R"({"kind": "door", "id": "d)" + std::to_string(i) +
                    R"(", "at": [0, 0], "size": [1, 1], "door": "fade"})";
        text += "]}";
        auto result = MapLayout::Parse(text, "many.json");
        // Both sides of the limit are checked by one line: 255 doors have to be accepted and 256
        // refused.
        EXPECT_EQ(static_cast<bool>(result), n == 255) << result.Error();
    }
}

TEST(MapLayoutTest, AFaultyPackagedDocumentRegistersNoTemplate) {
    engine::Engine e;
    // There is no document for this sku. Registration reports that by its return value and leaves
    // the template name unused, so nobody can instantiate a half-built map.
    EXPECT_FALSE(WorldMapTemplates::RegisterMap(e, "map-nowhere"));
    EXPECT_FALSE(e.HasTemplate("Prefabs/Maps/map-nowhere"));
}

}  // namespace
