/*
 * Drives a GameMap through its incoming network calls and checks the objects it builds, indexes,
 * updates and resets. The fixture registers map data and templates, then creates a runner and a
 * map whose outgoing calls are recorded instead of sent. Tests usually invoke OnMapId first,
 * because that call builds the object tree and fills the id tables which later calls look things
 * up in. Local events travel the other way: they are raised on the EventManager, and the tests
 * look at the recorded calls or at the changed map objects.
 */
#include "match/GameMap.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/audio/AudioManager.h"
#include "core/audio/emitters/SFXAudio.h"
#include "core/data/DataService.h"
#include "core/data/GameDataDocument.h"
#include "core/input/InputEvents.h"
#include "fishing/FishingWorldTemplates.h"
#include "fishing/LocalMapLake.h"
#include "match/GameMapEvents.h"
#include "match/GamePlayer.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "world/CamerasRoomCameraNetwork.h"
#include "world/LocalMapAdminMinimapTrigger.h"
#include "world/LocalMapCamerasRoomTrigger.h"
#include "world/LocalMapDoor.h"
#include "world/LocalMapRoom.h"
#include "world/LocalMapSabotage.h"
#include "world/LocalMapScene.h"
#include "world/LocalMapTaskTrigger.h"
#include "world/LocalMapVent.h"
#include "world/LocalMapVitalsMachineTrigger.h"
#include "tasks/LocalMapSabotageTaskAction.h"

namespace {

// The first three ids get data in SetUp, but kNoTemplate gets no template, so each build failure
// can be provoked alone. kNoData stays out of the data and lies below the ids ManyId hands out
// from 100.
constexpr int32_t kShip = 1, kHangout = 2, kNoTemplate = 3, kNoData = 99;

// Creates a named child with one component and returns that component, so the caller can set its
// fields in the same statement.
template <class T>
T* Add(engine::Transform& parent, const char* name) {
    return engine::GameObject::Create(name, &parent)->AddComponent<T>();
}

// A ship: doors, vents and sabotages at two depths (ids follow depth-first order), one of each
// under an inactive object, a camera network, two task triggers, the three machines, two
// overlapping lakes and a spawn room.
void BuildShip(engine::GameObject& root) {
    auto& t = root.GetTransform();
    auto* spawn = Add<LocalMapRoom>(t, "Spawn");
    spawn->roomType = GameRoomType::Spawn;
    Add<LocalMapRoom>(t, "Meeting")->roomType = GameRoomType::Meeting;
    // The wing is added before the hall's objects, so a depth-first walk gives WingDoor id 1 and
    // HallDoor id 2. Moving these lines changes the ids used throughout the tests.
    auto& wing = engine::GameObject::Create("Wing", &t)->GetTransform();
    Add<LocalMapDoor>(wing, "WingDoor");
    Add<LocalMapVent>(wing, "WingVent");
    Add<LocalMapSabotage>(wing, "WingLights")->sabotageType = GameSabotageType::Lights;
    Add<LocalMapDoor>(t, "HallDoor")->defaultState = GameDoorState::Open;
    Add<LocalMapVent>(t, "HallVent");
    auto* alarm = Add<LocalMapSabotage>(t, "HallAlarm");
    alarm->sabotageType = GameSabotageType::StickyBugs;
    // In seconds: ServerCallsReachTheObjectTheyName expects 20 here to show up as a cooldown end
    // of 20000.
    alarm->cooldownDuration = 20;
    auto* off = engine::GameObject::Create("Closed", &t);
    Add<LocalMapDoor>(off->GetTransform(), "OffDoor");
    Add<LocalMapVent>(off->GetTransform(), "OffVent");
    Add<LocalMapSabotage>(off->GetTransform(), "OffSabotage");
    // Deactivating the parent is enough to keep the door, vent and sabotage below it out of the
    // tables; none of them is switched off itself.
    off->SetActive(false);
    Add<CamerasRoomCameraNetwork>(t, "Cameras")->networkId = 7;
    Add<LocalMapTaskTrigger>(t, "Wires")->id = "wires";
    Add<LocalMapTaskTrigger>(t, "Fuel")->id = "fuel";
    Add<LocalMapVitalsMachineTrigger>(t, "Vitals");
    Add<LocalMapAdminMinimapTrigger>(t, "Admin");
    Add<LocalMapCamerasRoomTrigger>(t, "Desk");
    FishingWorldTemplates::Register(engine::Engine::Current());
    auto* lakeA = Add<LocalMapLake>(t, "LakeA");
    lakeA->spawnFishes = true;
    // The zone reaches 5 units from the lake's position, so along x LakeA covers -5 to 5 and
    // LakeB, placed at 6, covers 1 to 11. A rod at x = 3 is in both, one at x = 9 only in LakeB.
    lakeA->validSwimingZone = {5, 5};
    auto* lakeB = Add<LocalMapLake>(t, "LakeB");
    lakeB->spawnFishes = true;
    lakeB->validSwimingZone = {5, 5};
    lakeB->GetTransform().SetPosition({6, 0, 0});
    // Sound emitters: one in the wing, one in the hall, one under the inactive object.
    SFXToPlayData hum;
    hum.sfxName = "Sounds/SFX/SFX_EngineHum";
    hum.loopSfx = true;
    // The emitters share the same looping sound and differ only in parent and name, so a test can
    // tell by name which of them were hooked.
    for (engine::Transform* parent : {&wing, &t, &off->GetTransform()}) {
        auto* sound = Add<SFXAudio>(*parent, parent == &wing ? "WingHum" : parent == &t ? "HallHum" : "OffHum");
        sound->sfxDatas = {hum};
    }
}

// Shared setup: a fresh engine, runner and map for each test, plus records of what the map sends
// and announces.
struct GameMapTest : ::testing::Test {
    struct SentCall {
        uint8_t callId;
        net::Values args;
    };

    // Declared ahead of the other members, so it is constructed before them and destroyed after
    // them. The raw pointers below refer to objects created in this engine.
    engine::Engine e;
    GameRunner* runner = nullptr;
    GameMap* map = nullptr;
    // Calls the map sent out, filled by the sender installed in NewMap. Tests clear it before
    // raising an event, so that index 0 is the call under test.
    std::vector<SentCall> sent;
    // One entry per GameMapUpdatedEvent, so the tests can check both which map was announced and
    // how often.
    std::vector<GameMap*> updates;
    LocalMapRoom* sceneLobby = nullptr;

    void SetUp() override {
        GameDataDocument doc;
        // The sku links the two registrations: data with sku "map-ship" is matched to the template
        // "Prefabs/Maps/map-ship".
        auto addMap = [&](int32_t id, const std::string& sku) {
            auto m = std::make_shared<DataMap>();
            m->id = id;
            m->sku = sku;
            doc.maps.push_back(m);
        };
        addMap(kShip, "map-ship");
        addMap(kHangout, "map-hangout");
        addMap(kNoTemplate, "map-unbuilt");
        // Only the data is added for these six ids; ByteIdsStopAt255 registers the matching
        // templates just before it builds them.
        for (const char* kind : {"door", "vent", "sabotage"})
            for (int n : {255, 256}) addMap(ManyId(kind, n), std::string("map-many-") + kind + std::to_string(n));
        DataService::Instance()->TakeIn(std::move(doc));
        e.RegisterTemplate("Prefabs/Maps/map-ship", BuildShip);
        e.RegisterTemplate("Prefabs/Maps/map-hangout", BuildShip);

        // The lobby room of the scene, outside the template.
        sceneLobby = Add<LocalMapRoom>(e.CreateObject("Lobby")->GetTransform(), "LobbyRoom");

        runner = e.CreateObject("Runner")->AddComponent<GameRunner>();
        runner->NetworkStart();
        map = NewMap();
        EventManager::Instance()->Subscribe<GameMapUpdatedEvent>(
            [this](const GameMapUpdatedEvent& u) { updates.push_back(u.map); });
    }

    // Gives each kind its own block of ten ids, with the count 255 or 256 as offset 0 or 1. For
    // example, "vent" with 256 gives 100 + 10 + 1 = 111. Any kind other than door or vent lands in
    // the sabotage block.
    static int32_t ManyId(const std::string& kind, int n) {
        return 100 + (kind == "door" ? 0 : kind == "vent" ? 10 : 20) + (n - 255);
    }

    // Creates an unbuilt map on a freshly installed scene. It does not assign the fixture's map
    // pointer, so a caller that wants Call to reach the new map must store the result there.
    GameMap* NewMap() {
        LocalMapScene::Install(e);
        auto* m = e.CreateObject("Map")->AddComponent<GameMap>();
        m->networkObject.Attach(1, false, {}, {});
        // Takes the place of the network: each outgoing call is recorded and reported as sent. All
        // maps made here write to the same list.
        m->networkObject.SetSender([this](uint8_t id, const net::Values& args) {
            sent.push_back({id, args});
            return true;
        });
        return m;
    }

    // Looks the id up by name, so the tests do not depend on the numbering of calls. The result is
    // dereferenced directly, so the name has to exist in the schema.
    static uint8_t CallId(const char* name) { return GameMapNetworkObject::Schema()->FindCall(std::string(name))->id; }

    // Plays the server's side by invoking a call on the current map. The values carry their exact
    // type, which is why the tests spell out int32_t, uint8_t and uint64_t in the arguments.
    void Call(const char* name, net::Values args) { map->networkObject.Invoke(CallId(name), args); }

    // Finds a component by its path below the built root, such as "Wing/WingDoor". A path that
    // matches nothing gives null, but the root itself must exist, so a template has to be built
    // first.
    template <class T>
    T* Named(const char* name) {
        auto* go = map->rootTransform->Find(name);
        return go ? go->GetGameObject().GetComponent<T>() : nullptr;
    }
};

TEST_F(GameMapTest, BuildsTheTemplateAndNumbersItsObjectsDepthFirst) {
    Call("OnMapId", {int32_t{kShip}});

    ASSERT_TRUE(map->HasInitialized());
    ASSERT_NE(map->rootTransform.Get(), nullptr);
    EXPECT_EQ(map->rootTransform->Parent(), &map->GetTransform());
    EXPECT_EQ(map->Data()->sku, "map-ship");
    EXPECT_EQ(runner->LocalMap(), map);
    // Comparing the whole list also proves that the map was announced exactly once.
    EXPECT_EQ(updates, std::vector<GameMap*>{map});

    // Depth-first: the wing's objects come before the hall's; inactive ones get no id.
    ASSERT_EQ(map->Doors().size(), 2u);
    EXPECT_EQ(map->Doors().at(1).Get(), Named<LocalMapDoor>("Wing/WingDoor"));
    EXPECT_EQ(map->Doors().at(2).Get(), Named<LocalMapDoor>("HallDoor"));
    // Id 0 means not numbered, since numbering starts at 1.
    EXPECT_EQ(Named<LocalMapDoor>("Closed/OffDoor")->id, 0);
    ASSERT_EQ(map->Vents().size(), 2u);
    EXPECT_EQ(map->Vents().at(1).Get(), Named<LocalMapVent>("Wing/WingVent"));
    EXPECT_EQ(map->Vents().at(2)->id, 2);
    ASSERT_EQ(map->Sabotages().size(), 2u);
    EXPECT_EQ(map->Sabotages().at(1)->sabotageType, GameSabotageType::Lights);
    EXPECT_EQ(map->Sabotages().at(2).Get(), Named<LocalMapSabotage>("HallAlarm"));

    // Networks are keyed by the networkId set in the template, here 7, and triggers by their text
    // id, unlike the doors, vents and sabotages numbered during the build.
    ASSERT_EQ(map->CameraNetworks().size(), 1u);
    EXPECT_EQ(map->CameraNetworks().at(7).Get(), Named<CamerasRoomCameraNetwork>("Cameras"));
    ASSERT_EQ(map->TaskTriggers().size(), 2u);
    EXPECT_EQ(map->TaskTriggers().at("fuel").Get(), Named<LocalMapTaskTrigger>("Fuel"));
    // Lakes are kept in tree order, which decides the winner when a rod is inside two zones.
    ASSERT_EQ(map->Lakes().size(), 2u);
    EXPECT_EQ(map->Lakes()[0].Get(), Named<LocalMapLake>("LakeA"));
    EXPECT_EQ(map->Lakes()[1].Get(), Named<LocalMapLake>("LakeB"));

    // The machines are armed when the map is built.
    ASSERT_NE(map->Vitals(), nullptr);
    ASSERT_NE(map->AdminMap(), nullptr);
    ASSERT_NE(map->CamerasRoom(), nullptr);
    EXPECT_TRUE(map->Vitals()->HasInteraction());
    EXPECT_TRUE(map->AdminMap()->HasInteraction());
    EXPECT_TRUE(map->CamerasRoom()->HasInteraction());

    // On this map the Lobby room is the scene's.
    EXPECT_EQ(map->Rooms().at(GameRoomType::Lobby).Get(), sceneLobby);
    EXPECT_EQ(map->Rooms().at(GameRoomType::Spawn).Get(), Named<LocalMapRoom>("Spawn"));
    EXPECT_EQ(map->Rooms().at(GameRoomType::Meeting).Get(), Named<LocalMapRoom>("Meeting"));
}

// Uses the same template as the ship, so the different Lobby entry comes from the map id and not
// from the tree. The scene's own lobby room is present here too, but must not be chosen.
TEST_F(GameMapTest, OnHangoutTheSpawnRoomIsTheLobby) {
    Call("OnMapId", {int32_t{kHangout}});
    ASSERT_EQ(map->Rooms().count(GameRoomType::Spawn), 1u);
    EXPECT_EQ(map->Rooms().at(GameRoomType::Lobby).Get(), map->Rooms().at(GameRoomType::Spawn).Get());
}

TEST_F(GameMapTest, ARepeatedMapIdReplacesTheBuiltMap) {
    Call("OnMapId", {int32_t{kShip}});
    auto* first = map->rootTransform.Get();
    Call("OnMapId", {int32_t{kHangout}});
    EXPECT_FALSE(first->GetGameObject().IsAlive());
    EXPECT_NE(map->rootTransform.Get(), first);
    EXPECT_EQ(map->Data()->sku, "map-hangout");
    // The counts stay at 2 and do not grow to 4, so the tables were emptied before the second
    // build.
    EXPECT_EQ(map->Doors().size(), 2u);
    EXPECT_EQ(map->Lakes().size(), 2u);
    // Door 1 is WingDoor, whose parent is Wing and whose grandparent is the root. Ending at the
    // new root shows that the table refers to the new tree and not to the replaced one.
    EXPECT_EQ(map->Doors().at(1)->GetTransform().Parent()->Parent(), map->rootTransform.Get());
}

TEST_F(GameMapTest, MissingDataOrTemplateIsLoggedAndTheMapIsStillAnnounced) {
    struct Case {
        int32_t mapId;
        const char* error;
    };
    // The first id has no data at all; the second has data but no template under its sku. Each
    // must produce its own message.
    for (const Case& c : {Case{kNoData, "Unable to instantiate map because data not found..."},
                          Case{kNoTemplate, "Unable to instantiate map because prefab not found..."}}) {
        SCOPED_TRACE(c.mapId);
        updates.clear();
        // The member is replaced as well, because Call always goes through it. A new map per case
        // keeps the first failure from affecting the second.
        GameMap* m = map = NewMap();
        engine::LogCapture log;
        Call("OnMapId", {int32_t{c.mapId}});
        EXPECT_TRUE(log.Contains(c.error));
        // A failed build still counts as initialised and still reaches the runner, so code waiting
        // for the map is not left waiting.
        EXPECT_TRUE(m->HasInitialized());
        EXPECT_EQ(m->rootTransform.Get(), nullptr);
        EXPECT_TRUE(m->Doors().empty());
        EXPECT_EQ(runner->LocalMap(), m);
        EXPECT_EQ(updates, std::vector<GameMap*>{m});
        // Calls naming objects find nothing; a reset has nothing to do.
        Call("OnDoorUpdated", {uint8_t{1}, uint8_t{1}});
        Call("OnSabotageTriggered", {uint8_t{1}, uint64_t{1}, uint64_t{2}});
        m->Reset();
        m->OnRoundStarted();
    }
}

TEST_F(GameMapTest, ServerCallsReachTheObjectTheyName) {
    Call("OnMapId", {int32_t{kShip}});
    auto* wingDoor = map->Doors().at(1).Get();
    auto* hallDoor = map->Doors().at(2).Get();

    // The arguments are the door id and the state as a byte. The wing door is checked too, to show
    // that only the named door changes.
    Call("OnDoorUpdated", {uint8_t{2}, uint8_t{static_cast<uint8_t>(GameDoorState::Jammed)}});
    EXPECT_EQ(hallDoor->state, GameDoorState::Jammed);
    EXPECT_EQ(wingDoor->state, GameDoorState::Open);
    {
        // The unknown door comes first because it must leave the log empty; the unknown state
        // after it does write a line.
        engine::LogCapture log;
        Call("OnDoorUpdated", {uint8_t{9}, uint8_t{1}});  // unknown door: ignored silently
        EXPECT_TRUE(log.Lines().empty());
        Call("OnDoorUpdated", {uint8_t{1}, uint8_t{3}});  // no such state
        EXPECT_EQ(wingDoor->state, GameDoorState::Open);
        EXPECT_TRUE(log.Contains("because state 3 is unknown"));
    }

    auto* network = map->CameraNetworks().at(7).Get();
    // Id 8 matches no network, so the one with id 7 must stay off.
    Call("OnCameraNetworkActivated", {uint8_t{8}});
    EXPECT_FALSE(network->isActive);
    Call("OnCameraNetworkActivated", {uint8_t{7}});
    EXPECT_TRUE(network->isActive);
    Call("OnCameraNetworkDeactivated", {uint8_t{7}});
    EXPECT_FALSE(network->isActive);

    // The point's own estimate is in place during its event; the server's times right after.
    auto* alarm = map->Sabotages().at(2).Get();
    auto* lights = map->Sabotages().at(1).Get();
    // Starts at 0, so the later value of 20000 also proves that the listener ran.
    uint64_t cooldownSeenByListener = 0;
    auto sub = EventManager::Instance()->Subscribe<GameMapSabotageTriggeredEvent>(
        [&](const GameMapSabotageTriggeredEvent& t) { cooldownSeenByListener = t.sabotage->cooldownEndsAt; });
    // After the sabotage id come the cooldown end and the effect time. The listener sees the local
    // estimate, 20 seconds from a clock still at zero, or 20000; once the call returns, the fields
    // hold the server's 90000 and 95000.
    Call("OnSabotageTriggered", {uint8_t{2}, uint64_t{90000}, uint64_t{95000}});
    // The listener writes to a local variable by reference, so it is removed before that variable
    // goes out of scope.
    EventManager::Instance()->Unsubscribe<GameMapSabotageTriggeredEvent>(sub);
    EXPECT_EQ(cooldownSeenByListener, 20000u);
    EXPECT_TRUE(alarm->isActive);
    EXPECT_EQ(alarm->cooldownEndsAt, 90000u);
    EXPECT_EQ(alarm->effectTriggersAt, 95000u);
    EXPECT_FALSE(lights->isActive);
    Call("OnSabotageDeactivated", {uint8_t{2}});
    EXPECT_FALSE(alarm->isActive);
}

// An id is one byte and 0 means none, which leaves 1 to 255. With 255 objects the last gets id 255
// and nothing is logged; with 256 the last keeps id 0, stays out of the table and causes one
// error.
TEST_F(GameMapTest, ByteIdsStopAt255) {
    // Bundles what differs between doors, vents and sabotages, so that the same limit check runs
    // for each of them.
    struct Kind {
        const char* name;
        std::function<void(engine::Transform&)> add;
        std::function<size_t(const GameMap&)> count;
        std::function<uint8_t(engine::Transform&)> lastId;
        const char* error;
    };
    // The templates below add their objects directly under the root, so the last child is the last
    // object numbered.
    auto last = [](engine::Transform& root) -> engine::GameObject& {
        return root.GetChild(root.ChildCount() - 1)->GetGameObject();
    };
    const std::vector<Kind> kinds = {
        {"door", [](engine::Transform& t) { Add<LocalMapDoor>(t, "D"); },
         [](const GameMap& m) { return m.Doors().size(); },
         [&](engine::Transform& t) { return last(t).GetComponent<LocalMapDoor>()->id; },
         "Unable to hook more doors, exhausted byte length..."},
        {"vent", [](engine::Transform& t) { Add<LocalMapVent>(t, "V"); },
         [](const GameMap& m) { return m.Vents().size(); },
         [&](engine::Transform& t) { return last(t).GetComponent<LocalMapVent>()->id; },
         "Unable to hook more vents, exhausted byte length..."},
        {"sabotage", [](engine::Transform& t) { Add<LocalMapSabotage>(t, "S"); },
         [](const GameMap& m) { return m.Sabotages().size(); },
         [&](engine::Transform& t) { return last(t).GetComponent<LocalMapSabotage>()->id; },
         "Unable to hook more sabotages, exhausted byte length..."},
    };
    for (const Kind& k : kinds)
        for (int n : {255, 256}) {
            SCOPED_TRACE(std::string(k.name) + " x" + std::to_string(n));
            // Copied into a local so that the template's lambda can own it by value and does not
            // refer to the table entry.
            auto add = k.add;
            e.RegisterTemplate(std::string("Prefabs/Maps/map-many-") + k.name + std::to_string(n),
                               [add, n](engine::GameObject& root) {
                                   for (int i = 0; i < n; ++i) add(root.GetTransform());
                               });
            // Each build gets its own map, so the counts start from nothing.
            map = NewMap();
            engine::LogCapture log;
            Call("OnMapId", {ManyId(k.name, n)});
            EXPECT_EQ(k.count(*map), 255u);
            EXPECT_EQ(k.lastId(*map->rootTransform), n == 255 ? 255 : 0);
            size_t errors = 0;
            // The comparison adds 1 for each line holding the message, so a repeated error would
            // be noticed as well as a missing one.
            for (const auto& line : log.Lines()) errors += line.text.find(k.error) != std::string::npos;
            EXPECT_EQ(errors, n == 255 ? 0u : 1u);
        }
}

TEST_F(GameMapTest, ResetReturnsEveryObjectAndKeepsTheTables) {
    map->Reset();  // before the map is known: nothing to do
    Call("OnMapId", {int32_t{kShip}});
    auto* hallDoor = map->Doors().at(2).Get();
    auto* network = map->CameraNetworks().at(7).Get();
    auto* alarm = map->Sabotages().at(2).Get();
    auto* wires = map->TaskTriggers().at("wires").Get();
    auto* meeting = map->Rooms().at(GameRoomType::Meeting).Get();
    // The template has no fog, so a revealer is added by hand to give RevealFog and the reset
    // something to act on.
    auto* fog = engine::GameObject::Create("Fog", &meeting->GetTransform());
    meeting->fogRevealers.emplace_back(fog);
    auto* lake = map->Lakes()[0].Get();

    // From here to the reset the objects are put to use one kind after another, so the checks
    // below look at state that had to be undone.
    Call("OnDoorUpdated", {uint8_t{2}, uint8_t{0}});
    Call("OnCameraNetworkActivated", {uint8_t{7}});
    Call("OnSabotageTriggered", {uint8_t{2}, uint64_t{90000}, uint64_t{95000}});
    wires->SetOnInteract([] {});
    wires->SetIsInteractable(true);
    meeting->RevealFog();
    // Asserted, because with no fish spawned the empty list after the reset would prove nothing.
    ASSERT_TRUE(lake->SpawnAndInitFish());

    map->Reset();
    EXPECT_EQ(hallDoor->state, GameDoorState::Open);  // its default
    EXPECT_FALSE(network->isActive);
    EXPECT_FALSE(alarm->isActive);
    EXPECT_EQ(alarm->cooldownEndsAt, 0u);
    EXPECT_EQ(alarm->effectTriggersAt, 0u);
    EXPECT_FALSE(wires->HasInteraction());
    EXPECT_FALSE(wires->IsInteractable());
    EXPECT_FALSE(fog->ActiveSelf());
    EXPECT_TRUE(lake->ActivedFishes().empty());
    // The build armed the three machines, and a reset disarms them. They stay that way until
    // OnRoundStarted, so a new round needs both calls in this order.
    EXPECT_FALSE(map->Vitals()->HasInteraction());
    EXPECT_FALSE(map->AdminMap()->HasInteraction());
    EXPECT_FALSE(map->CamerasRoom()->HasInteraction());
    // Same size, same pointer and same id: the reset changes state only, so server calls naming
    // door 2 still reach the same object.
    EXPECT_EQ(map->Doors().size(), 2u);
    EXPECT_EQ(map->Doors().at(2).Get(), hallDoor);
    EXPECT_EQ(hallDoor->id, 2);

    // A new round arms the machines again.
    map->OnRoundStarted();
    EXPECT_TRUE(map->Vitals()->HasInteraction());
    EXPECT_TRUE(map->AdminMap()->HasInteraction());
    EXPECT_TRUE(map->CamerasRoom()->HasInteraction());
}

TEST_F(GameMapTest, SoundEffectsAreHookedInTreeOrderAndStoppedOnReset) {
    Call("OnMapId", {int32_t{kShip}});
    std::vector<std::string> names;
    for (const auto& ref : map->SoundEffects()) names.push_back(ref->GetGameObject().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"WingHum", "HallHum"})) << "active emitters, depth first";

    // Hooking initialised them: audio events reach the hooked emitters only.
    std::vector<std::string> heard;
    // Passing true includes inactive objects, so OffHum gets a listener as well. Its absence from
    // the heard list then shows that it was never hooked, not that it had nothing to run.
    for (SFXAudio* sound : map->rootTransform->GetGameObject().GetComponentsInChildren<SFXAudio>(true)) {
        // Captured by value below, since this string ends with the loop pass while the callback
        // runs later.
        const std::string name = sound->GetGameObject().Name();
        sound->eventsToListen = {{AudioEvents::MeetingStarted, {[&heard, name] { heard.push_back(name); }}}};
    }
    AudioManager::Instance()->TriggerAudioEvent(AudioEvents::MeetingStarted);
    EXPECT_EQ(heard, (std::vector<std::string>{"WingHum", "HallHum"}));

    for (const auto& ref : map->SoundEffects()) {
        // Index 0 is the looping hum from the template, so it is still playing when the reset
        // comes.
        ref->PlaySFXByIndex(0);
        EXPECT_TRUE(ref->HasValidPlayingSFX()) << ref->GetGameObject().Name();
    }
    map->Reset();
    // The first loop proved that these emitters were playing, so silence here is the work of the
    // reset.
    for (const auto& ref : map->SoundEffects()) EXPECT_FALSE(ref->HasValidPlayingSFX()) << ref->GetGameObject().Name();
    EXPECT_EQ(map->SoundEffects().size(), 2u) << "the list stays";
}

// No map id is given, so the events are forwarded even before a template has been built. The ids
// therefore need not name existing objects.
TEST_F(GameMapTest, InputEventsAreSentToTheServer) {
    struct Case {
        std::function<void()> raise;
        const char* call;
        uint8_t arg;
    };
    auto* events = EventManager::Instance();
    const std::vector<Case> cases = {
        {[&] {
             events->Trigger(InputTriggerSabotageEvent{{}, 3});
         },
         "TriggerSabotage", 3},
        {[&] {
             events->Trigger(InputCastEnterCameraNetworkEvent{{}, 7});
         },
         "ActivateCameraNetwork", 7},
        {[&] {
             events->Trigger(InputCastLeaveCameraNetworkEvent{{}, 9});
         },
         "DeactivateCameraNetwork", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        sent.clear();
        c.raise();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].callId, CallId(c.call));
        ASSERT_EQ(sent[0].args.size(), 1u);
        // std::get throws when the value has another type, so this checks that the id is sent as a
        // byte as well as its number.
        EXPECT_EQ(std::get<uint8_t>(sent[0].args[0]), c.arg);
    }
    // A destroyed map stops listening.
    engine::Destroy(&map->GetGameObject());
    // One frame passes after the destroy request before the event is raised again.
    e.Step(0.02f);
    sent.clear();
    events->Trigger(InputTriggerSabotageEvent{{}, 3});
    EXPECT_TRUE(sent.empty());
}

TEST_F(GameMapTest, LocalPlayerDeathDisablesRepairsOnlyInGame) {
    Call("OnMapId", {int32_t{kShip}});
    auto* alarm = map->Sabotages().at(2).Get();
    // The action is attached by hand, which gives the death event a repair to destroy without
    // starting a sabotage first.
    alarm->taskActions.push_back(
        std::make_shared<LocalMapSabotageTaskAction>(*alarm, DataTaskActionContext{}, uint8_t{1}));
    // InGame has to come last: the same action is used in every pass, and once destroyed it could
    // no longer show that the other states leave it alone.
    for (GameState state : {GameState::MeetingReport, GameState::Lobby, GameState::InGame}) {
        runner->data.currentState = state;
        GameLocalPlayerStateUpdatedEvent dead;
        dead.isDead = true;
        EventManager::Instance()->Trigger(dead);
        EXPECT_EQ(alarm->taskActions[0]->IsDestroyed(), state == GameState::InGame) << static_cast<int>(state);
    }
}

TEST_F(GameMapTest, ABaitedRodBaitsAFishInTheFirstMatchingLakeOnly) {
    Call("OnMapId", {int32_t{kShip}});
    auto* lakeA = map->Lakes()[0].Get();
    auto* lakeB = map->Lakes()[1].Get();
    // The test sets this player's rod position directly, so no real cast is needed.
    auto* player = e.CreateObject("Fisher")->AddComponent<GamePlayer>();
    // The rod position is set before the event is raised, because the event carries only the
    // player and the fish weight, and the lake is chosen by where the rod is.
    auto bait = [&](engine::Vector3 rod) {
        player->fishing.fishingRodPosition = rod;
        GamePlayerFishBaitedEvent b;
        b.player = player;
        b.fishWeight = 2.5f;
        EventManager::Instance()->Trigger(b);
    };

    bait({3, 0, 0});  // not fishing mode: nothing
    EXPECT_EQ(lakeA->FishOf(player), nullptr);

    runner->settings.mode = GameMode::Fishing;
    // x = 3 is within 5 of LakeA at 0 and of LakeB at 6. LakeA comes first in the list, so it
    // alone gets the fish.
    bait({3, 0, 0});  // inside both lakes' swimming zones
    EXPECT_NE(lakeA->FishOf(player), nullptr);
    EXPECT_EQ(lakeB->FishOf(player), nullptr);

    engine::LogCapture log;
    // Far outside both zones, so no lake is picked and the position is logged.
    bait({40, 0, 40});
    EXPECT_TRUE(log.Contains("Fishing position seems not match with any Lake safe zone or collider: (40, 0, 40)"));

    // Casting into a lake's swimming zone makes the player one of its fishers.
    player->fishing.fishingRodPosition = {9, 0, 0};
    GamePlayerFishStateUpdatedEvent cast;
    cast.player = player;
    cast.isFishing = true;
    EventManager::Instance()->Trigger(cast);
    EXPECT_TRUE(lakeA->playerFishing.empty());
    ASSERT_EQ(lakeB->playerFishing.size(), 1u);
    EXPECT_EQ(lakeB->playerFishing[0].Get(), player);
}

}  // namespace
