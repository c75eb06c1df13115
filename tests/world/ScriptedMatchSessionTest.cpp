// A scripted round on the packaged spaceship, driven by the server's calls as a match would.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/assets/AssetManager.h"
#include "core/audio/AudioManager.h"
#include "core/data/DataService.h"
#include "platform/audio/AudioSource.h"
#include "core/data/GameDataDocument.h"
#include "match/GameMap.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "match/MatchTemplates.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenSystem.h"
#include "tests/support/BuildScreenshots.h"
#include "tests/support/FrameRegions.h"
#include "tests/support/UiTestKit.h"
#include "tests/world/MapPicture.h"
#include "world/FieldOfView3D.h"
#include "app/ClientSceneTemplates.h"
#include "world/CamerasRoomCameraDisplay.h"
#include "world/CamerasRoomCameraNetwork.h"
#include "world/CamerasRoomWidget.h"
#include "world/DoorSlidable.h"
#include "world/InteractableActor.h"
#include "world/LocalMapCamerasRoomTrigger.h"
#include "world/LocalMapDoor.h"
#include "world/LocalMapSabotage.h"
#include "world/LocalMapVent.h"
#include "world/HUDVitalsEntry.h"
#include "world/LocalMapVitalsMachineTrigger.h"
#include "world/LocalMurderedBody.h"
#include "world/VitalsMachineWidget.h"
#include "world/LocalPlayerVision.h"
#include "world/MapFootprint.h"
#include "world/Highlighter.h"
#include "world/HologramHighlighter.h"
#include "world/LocalMapAdminMinimapTrigger.h"
#include "world/LocalMapMeetingTrigger.h"
#include "world/LocalMapTrigger.h"
#include "world/LocalMapDoorTrigger.h"
#include "platform/tween/Tween.h"
#include "ui/UIComponent.h"
#include "world/MeshHighlighter.h"
#include "platform/engine/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "world/CamerasRoomCamera.h"
#include "world/SortableRenderer.h"
#include "platform/render/MeshFilter.h"
#include "characters/CharacterBody.h"
#include "characters/BaseCharacterEquipment.h"
#include "characters/ExpressionStateMachine.h"
#include "platform/render/ParticleSystem.h"
#include "world/CrystalBallVitalsWidget.h"

namespace {

constexpr int32_t kSpaceship = 1;
constexpr uint8_t kCrew = static_cast<uint8_t>(GamePlayerRole::Crewmate);
constexpr uint8_t kTurncloak = static_cast<uint8_t>(GamePlayerRole::Turncloak);

// Reads the whole file into one string before parsing. CLIENT_RESOURCE_DIR has to be a string
// literal, as it is joined to the path at compile time. A file that does not open gives Parse an
// empty string.
GameDataDocument PackagedData() {
    std::ifstream in(CLIENT_RESOURCE_DIR "/Data/Moltrane-data/game.json");
    std::stringstream s;
    s << in.rdbuf();
    return GameDataDocument::Parse(s.str());
}

// Plays the server for a real map and three players. Tests push the server's side in through
// MapCall, State and the players' On... methods, and read the client's side from the sent list.
// Nothing answers a sent call by itself: after OnDoorManualOpen records OpenDoor, the door opens
// only once the test makes the OnDoorUpdated call. SetUp leaves the round in play with a local
// crew member, a Turncloak and a second crew member.
struct ScriptedSession : ::testing::Test {
    // One call the client tried to send. The sender is kept as "map" or "player" only, so a record
    // does not tell which of the three players made it.
    struct Sent {
        std::string who;
        std::string call;
        net::Values args;
    };

    engine::Engine e;
    // These point at components living on the engine's objects. The fixture does not delete them.
    GameRunner* runner = nullptr;
    GameMap* map = nullptr;
    GamePlayer* local = nullptr;
    GamePlayer* killer = nullptr;
    GamePlayer* victim = nullptr;
    std::vector<Sent> sent;

    void SetUp() override {
        // The order matters: the player template has to be registered before Spawn instantiates
        // it, and the game data is taken in before the runner and the map are made.
        tween::TweenSystem::ManagerOf(e);
        ClientSceneTemplates::RegisterUiTemplates(e);
        MatchTemplates::Register(e);
        DataService::Instance()->TakeIn(PackagedData());
        runner = e.CreateObject("Runner")->AddComponent<GameRunner>();
        // The new runner gets one engine step before its network start.
        e.Step(0.02f);
        runner->NetworkStart();
        runner->OnConfigUpdated(GameRunnerSettings{});  // the core mode: vents and cameras
        map = e.CreateObject("Map")->AddComponent<GameMap>();
        map->networkObject.Attach(1, false, {}, {});
        // The sender turns the numeric call id back into its schema name, so tests can ask by
        // name. Returning true reports the call as sent.
        map->networkObject.SetSender([this](uint8_t id, const net::Values& args) {
            sent.push_back({"map", GameMapNetworkObject::Schema()->FindCall(id)->name, args});
            return true;
        });
        // MapId() is virtual and is called from SetUp, not from a constructor, so a derived
        // fixture's override decides which map is loaded.
        MapCall("OnMapId", {MapId()});
        // Only player 1 is owned by this client. The ids 1, 2 and 3 return later as the reporter
        // of the body, the killer and the victim.
        local = Spawn(1, true, kCrew);
        killer = Spawn(2, false, kTurncloak);
        victim = Spawn(3, false, kCrew);
        // The players exist before the map hears that the round starts, and the state change
        // follows that. Five frames, 0.1 s, then pass before a test begins.
        map->OnRoundStarted();
        State(GameState::Lobby, GameState::InGame);
        Frames(5);
    }

    virtual int32_t MapId() const { return kSpaceship; }

    // Makes a player as the network would: attached with object id 10 + id, given a sender,
    // started, then told its id and role. The sender is in place before NetworkStart, so calls
    // made from there on are recorded. No OnPlayerConfig is sent, so names and looks keep their
    // defaults.
    GamePlayer* Spawn(uint8_t id, bool owned, uint8_t role) {
        auto* p = e.Instantiate<GamePlayer>(MatchTemplates::kPlayer);
        p->networkObject.Attach(10 + id, owned, {}, {});
        p->networkObject.SetSender([this, p](uint8_t call, const net::Values& args) {
            sent.push_back({"player", GamePlayerNetworkObject::Schema()->FindCall(call)->name, args});
            return true;
        });
        p->NetworkStart();
        p->OnPlayerId(id, owned);
        p->OnPlayerState(false, false, false, role);
        return p;
    }
    // Finds the call by name in the map's schema and runs its handler as if the server had sent
    // it. The id is read without a check, so the name must be in the schema. The tests spell out
    // uint8_t and uint64_t because the values carry their types.
    void MapCall(const char* name, net::Values args) {
        map->networkObject.Invoke(GameMapNetworkObject::Schema()->FindCall(std::string(name))->id, args);
    }
    void State(GameState from, GameState to, uint8_t triggeredBy = 0) {
        runner->OnStateUpdated(static_cast<uint8_t>(from), static_cast<uint8_t>(to), 0, 0, triggeredBy);
    }
    // A fixed step of 0.02 s makes times easy to count: 16 frames are 0.32 s and 50 are one
    // second.
    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) e.Step(dt);
    }
    // Looks up a map object by the name of its game object and returns its id with a raw pointer.
    // The first match wins. No match gives id 0 and a null pointer, so callers check the pointer
    // before using the id.
    template <class Table>
    auto Find(const std::string& name, const Table& table)
        -> std::pair<uint8_t, decltype(table.begin()->second.Get())> {
        for (const auto& [id, ref] : table)
            if (ref && ref->GetGameObject().Name() == name) return {id, ref.Get()};
        return {uint8_t{0}, nullptr};
    }
    // The id of the first sabotage of this type, or 0 when the map has none. It can be passed
    // straight to MapCall only where the map is known to have the type.
    uint8_t SabotageOf(GameSabotageType type) {
        for (const auto& [id, s] : map->Sabotages())
            if (s && s->sabotageType == type) return id;
        return 0;
    }
    // Matches the sender, the call and the complete argument list. The list is not cleared between
    // steps, so a hit says that the call was made at some time in the test, not that it came last.
    bool WasSent(const std::string& who, const std::string& call, const net::Values& args) const {
        for (const auto& s : sent)
            if (s.who == who && s.call == call && s.args == args) return true;
        return false;
    }
};

TEST_F(ScriptedSession, DoorsLightsVentsCamerasAndABody) {
    ASSERT_TRUE(map->rootTransform);
    ASSERT_TRUE(local->vision);
    // A bare actor to press the desk and the vitals machine with. The vent is used through the
    // local player's own actor instead.
    auto* actor = e.CreateObject("Actor")->AddComponent<InteractableActor>();

    // 1. The electrical door jams, closes and blocks; the local player repairs it; the server opens it.
    auto [doorId, door] = Find("DoorElectrical", map->Doors());
    ASSERT_NE(door, nullptr);
    auto* part = door->GetGameObject().GetComponentInChildren<DoorSlidable>();
    ASSERT_NE(part, nullptr);
    auto* footprint = door->GetGameObject().GetComponent<MapFootprint>();
    EXPECT_FALSE(footprint->blocksMovement) << "doors start open";
    MapCall("OnDoorUpdated", {doorId, uint8_t{static_cast<uint8_t>(GameDoorState::Jammed)}});
    EXPECT_EQ(door->state, GameDoorState::Jammed);
    EXPECT_TRUE(door->IsRepairActionActive());
    Frames(16);  // past the 0.3 s close
    EXPECT_TRUE(footprint->blocksMovement && footprint->blocksVision);
    EXPECT_FLOAT_EQ(part->Block().GetFloat("_DisplacementY"), 0) << "closed";
    // The manual opening only asks the server. The door stays shut until the OnDoorUpdated call
    // below plays the answer.
    door->OnDoorManualOpen();
    EXPECT_TRUE(WasSent("map", "OpenDoor", {doorId}));
    MapCall("OnDoorUpdated", {doorId, uint8_t{static_cast<uint8_t>(GameDoorState::Open)}});
    Frames(16);
    EXPECT_FALSE(footprint->blocksMovement);
    EXPECT_FLOAT_EQ(part->Block().GetFloat("_DisplacementY"), -1) << "slid down open";
    EXPECT_FALSE(door->IsRepairActionActive());

    // 2. Lights out: the crew's vision falls to 2.4 over half a second, and comes back.
    const uint8_t lights = SabotageOf(GameSabotageType::Lights);
    ASSERT_NE(lights, 0);
    // Kept so that the end of the sabotage can be checked against the real starting radius rather
    // than a fixed number.
    const float before = local->vision->GetRadius();
    MapCall("OnSabotageTriggered", {lights, uint64_t{40000}, uint64_t{50000}});
    EXPECT_TRUE(local->effects.isAffectedByLights);
    // GetRadius() gives the goal at once, while ShownRadius() moves towards it. 26 frames are 0.52
    // s, just past the half second of the change.
    EXPECT_FLOAT_EQ(local->vision->GetRadius(), 2.4f);
    Frames(26);
    EXPECT_FLOAT_EQ(local->vision->ShownRadius(), 2.4f);
    EXPECT_EQ(map->Sabotages().at(lights)->cooldownEndsAt, 40000u) << "the server's times win";
    MapCall("OnSabotageDeactivated", {lights});
    Frames(26);
    EXPECT_FALSE(local->effects.isAffectedByLights);
    EXPECT_FLOAT_EQ(local->vision->ShownRadius(), before);

    // 3. The cameras room: open, page, and a network sabotage turns the screens to static.
    auto* desk = map->CamerasRoom();
    ASSERT_NE(desk, nullptr);
    desk->OnTriggerAction(*actor);
    auto* widgetObject = desk->GetCamerasRoomWidget();
    ASSERT_NE(widgetObject, nullptr);
    auto* widget = widgetObject->GetComponent<CamerasRoomWidget>();
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->IsVisible());
    ASSERT_EQ(widget->camerasNetwork.size(), 2u);
    // The ids are kept because the activate and deactivate calls name networks by id, while
    // currentNetwork is an index into the list.
    const uint8_t first = widget->camerasNetwork[0]->networkId, second = widget->camerasNetwork[1]->networkId;
    EXPECT_TRUE(WasSent("map", "ActivateCameraNetwork", {first}));
    EXPECT_TRUE(local->effects.isInCamerasRoom);
    // Paging must switch the old network off as well as the new one on, so both calls are looked
    // for.
    widget->TriggerNextNetworkDisplay();
    EXPECT_TRUE(WasSent("map", "DeactivateCameraNetwork", {first}));
    EXPECT_TRUE(WasSent("map", "ActivateCameraNetwork", {second}));
    EXPECT_EQ(widget->currentNetwork, 1);
    // The displays are a fixed set shared by the networks, so those beyond the shown network's
    // camera count must be off. With three cameras, display 3 would be inactive.
    const size_t shown = widget->camerasNetwork[1]->cameras.size();
    for (size_t i = 0; i < widget->cameraDisplays.size(); ++i)
        EXPECT_EQ(widget->cameraDisplays[i]->GetGameObject().ActiveSelf(), i < shown) << i;
    EXPECT_EQ(widget->cameraDisplays[0]->cameraNameLabel, widget->camerasNetwork[1]->cameras[0]->GetCameraName());
    MapCall("OnSabotageTriggered", {SabotageOf(GameSabotageType::Network), uint64_t{1}, uint64_t{2}});
    EXPECT_TRUE(widget->shouldRenderNoise);
    Frames(15);
    EXPECT_FLOAT_EQ(widget->cameraDisplays[0]->StaticIntensity(), 1) << "full static under the sabotage";
    MapCall("OnSabotageDeactivated", {SabotageOf(GameSabotageType::Network)});
    Frames(15);
    EXPECT_FLOAT_EQ(widget->cameraDisplays[0]->StaticIntensity(), 0);
    // Closing has to switch off the network now on show, the second one, and clear the player's
    // flag. Both are checked with no frame between, so neither may wait for an animation.
    widget->Hide(false);
    EXPECT_TRUE(WasSent("map", "DeactivateCameraNetwork", {second}));
    EXPECT_FALSE(local->effects.isInCamerasRoom);

    // 4. The local player turns Turncloak, vents and travels within the network.
    local->OnPlayerState(false, false, false, kTurncloak);
    Frames(2);
    auto [ventId, vent] = Find("VentCafeteria", map->Vents());
    auto [targetId, target] = Find("VentAdmin", map->Vents());
    ASSERT_TRUE(vent && target);
    EXPECT_TRUE(vent->IsColliderEnabled());
    ASSERT_TRUE(local->interactableActor);
    // Using the vent sends a request from the player. The vent is expected to look open only after
    // the server's answer, played by OnPlayerVentIdUpdated.
    vent->OnTriggerAction(*local->interactableActor);
    EXPECT_TRUE(WasSent("player", "EnterVent", {ventId}));
    local->OnPlayerVentIdUpdated(ventId);
    Frames(2);
    EXPECT_TRUE(vent->IsShowingOpenSprite());
    // Travelling sends the same EnterVent call as going in, now with the id of the target vent.
    target->TriggerTravelToVent();
    EXPECT_TRUE(WasSent("player", "EnterVent", {targetId}));
    local->OnPlayerVentIdUpdated(targetId);
    Frames(2);
    EXPECT_FALSE(target->IsShowingOpenSprite()) << "travel animates neither vent";
    // Back to crew for the vitals and the meeting that follow.
    local->OnPlayerState(false, false, false, kCrew);

    // 5. The vitals screen is open when a crew member is murdered: the row turns dead at once.
    auto* vitals = map->Vitals();
    ASSERT_NE(vitals, nullptr);
    vitals->OnTriggerAction(*actor);
    auto* vitalsWidget = vitals->GetVitalsMachineWidget()->GetComponent<VitalsMachineWidget>();
    ASSERT_NE(vitalsWidget, nullptr);
    EXPECT_TRUE(vitalsWidget->IsVisible());
    ASSERT_EQ(vitalsWidget->vitalsEntries.size(), 3u);
    // Finds a player's row by identity, since the order of the rows is not relied on. It returns
    // null for a player without a row.
    auto rowOf = [&](GamePlayer* p) -> HUDVitalsEntry* {
        for (const auto& row : vitalsWidget->vitalsEntries)
            if (row && row->player.Get() == p) return row.Get();
        return nullptr;
    };
    ASSERT_NE(rowOf(victim), nullptr);
    Frames(70);  // 1.4 s: one beat
    EXPECT_TRUE(rowOf(victim)->IsBeating());
    EXPECT_EQ(rowOf(victim)->backgroundColor, rowOf(victim)->aliveEntryColor);
    // A death arrives as two calls: the state with its second flag raised, then the murder with
    // the place, the type and the killer's id, here 2.
    victim->OnPlayerState(false, true, false, kCrew);
    victim->OnPlayerMurdered({-20, 0, 17}, static_cast<uint8_t>(GameMurderType::Player), 2);
    Frames(2);
    EXPECT_EQ(rowOf(victim)->backgroundColor, rowOf(victim)->deadEntryColor);
    EXPECT_FALSE(rowOf(victim)->IsBeating());
    // The heartbeat must leave the icon at its resting scale, not stopped halfway through a beat.
    EXPECT_EQ(rowOf(victim)->status->LocalScale().x, 1.0f);
    EXPECT_TRUE(rowOf(local)->IsBeating());
    vitalsWidget->Hide(false);

    // 6. The body is reported and gone at the meeting.
    engine::Ref<LocalMurderedBody> body(victim->localMurderedBody.Get());
    ASSERT_TRUE(body);
    State(GameState::InGame, GameState::MeetingReport, 1);
    Frames(2);
    EXPECT_FALSE(body) << "removed at the meeting";
}

// The living crew member's view in the cafeteria: the fan stops at the cafeteria's walls 9.8 east
// and west (walls 0.4 thick at x = +-10), runs the full 12 down the open corridor south and north
// into the room, and a closed door across the corridor cuts it at 5.3.
TEST_F(ScriptedSession, InGameViewCutByWalls) {
    ASSERT_TRUE(local->vision && local->statePredicted);
    auto* fov = local->vision->fieldOfView.Get();
    ASSERT_NE(fov, nullptr);
    // Starts from default settings and changes only the vision modifier. The vision is marked
    // dirty afterwards, so that its radius is worked out again in the frames that follow.
    GameRunnerSettings settings;
    settings.visionNormalModifier = 1;  // the full radius of 12
    runner->OnConfigUpdated(settings);
    local->vision->MarkAsDirty();
    local->OnPlayerTeleported(1, {0, 0, 11.5f}, engine::Quaternion::Identity(), true);
    // 0.6 s, longer than the half second a change of radius takes, so the fan has its full size
    // before it is measured.
    Frames(30);
    // The expected ray lengths are counted from this point, so the fan has to stand on the player
    // before they mean anything.
    ASSERT_NEAR(engine::Vector3::Distance(fov->GetTransform().Position(), {0, 0, 11.5f}), 0, 1e-3f);
    EXPECT_FLOAT_EQ(fov->viewRadius, 12);
    struct Ray {
        float angle;
        float length;
        bool hit;
    };
    // Casts single rays from the fan and compares both the length and whether something was
    // struck. A free ray ends at the view radius, so it reads 12 with no hit. Angles run from
    // north through east, so 90 is east and 180 south.
    auto check = [&](const char* what, std::initializer_list<Ray> rays) {
        for (const Ray& r : rays) {
            const auto cast = fov->ViewCast(r.angle);
            EXPECT_NEAR(cast.dst, r.length, 1e-3f) << what << " at " << r.angle;
            EXPECT_EQ(cast.hit, r.hit) << what << " at " << r.angle;
        }
    };
    check("door open", {{0, 12, false}, {90, 9.8f, true}, {180, 12, false}, {270, 9.8f, true}});
    ASSERT_GT(fov->viewPoints.size(), 361u) << "edge points where the fan meets wall ends";

    const std::string path = testsupport::BuildScreenshotPath("in-game-view-field-of-view.png");
    ASSERT_FALSE(path.empty());
    std::string error;
    // The scale is in pixels per world unit. 2 * 16.6 * 16 / 9 / 2 is about 29.5 units across, so
    // 1280 pixels give about 43.4 per unit, and the 720 rows then cover 16.6 units.
    EXPECT_TRUE(mappicture::WriteView(map->rootTransform->GetGameObject(), {0, 0, 11.5f}, fov->viewPoints, 1280, 720,
                                      1280 / (2 * 16.6f * 16 / 9 / 2), path, &error))
        << error;

    auto [doorId, door] = Find("DoorCafeteriaStorage", map->Doors());
    ASSERT_NE(door, nullptr);
    MapCall("OnDoorUpdated", {doorId, uint8_t{static_cast<uint8_t>(GameDoorState::Closed)}});
    // Two frames are 0.04 s, far less than the door's 0.3 s slide, so the view must be cut without
    // waiting for the door to finish moving. From z = 11.5, a length of 5.3 puts the struck face
    // at z = 6.2.
    Frames(2);
    check("door closed", {{180, 5.3f, true}});
    MapCall("OnDoorUpdated", {doorId, uint8_t{static_cast<uint8_t>(GameDoorState::Open)}});
    Frames(2);
    check("door open again", {{180, 12, false}});
}

// The reactor's hum zone: the local player walking in starts its loop, walking out ends it.
TEST_F(ScriptedSession, SoundZonesHearTheLocalPlayerComeAndGo) {
    // Being listed among the running sources is not enough: the audio source itself must be
    // playing.
    auto playing = [](const std::string& name) {
        for (const auto& s : AudioManager::Instance()->runningSources)
            if (s.name == name && s.audioSource && s.audioSource->IsPlaying()) return true;
        return false;
    };
    const std::string hum = "Sounds/SFX/Ambience/SFX_ReactorHumLoop";
    ASSERT_FALSE(map->SoundEffects().empty());
    local->OnPlayerTeleported(1, {-52, 0, 12}, engine::Quaternion::Identity(), true);
    Frames(20);
    EXPECT_TRUE(playing(hum)) << "inside the reactor";
    local->OnPlayerTeleported(2, {0, 0, 19}, engine::Quaternion::Identity(), true);
    // 200 frames are 4 s, which leaves room after the 2.5 s fade.
    Frames(200);  // the loop fades out over its 2.5 s
    EXPECT_FALSE(playing(hum)) << "back in the cafeteria";
}

}  // namespace

namespace {

// These helpers read what was written into the highlighter's property block. A null highlighter
// gives -1, which no check here expects, so it shows as a failed comparison instead of a crash.
float Border(const Highlighter* h) { return h ? h->BlockFloat(Highlighter::kBorderThickness) : -1; }
float Intensity(const Highlighter* h) { return h ? h->BlockFloat(Highlighter::kBorderIntensity) : -1; }
float Fill(const Highlighter* h) { return h ? h->BlockFloat(Highlighter::kHighlightValue) : -1; }

// Copies the renderer's block as it is now. The copy does not follow later changes, so the checks
// take a new one each time.
render::MaterialPropertyBlock BlockOf(const render::Renderer& r) {
    render::MaterialPropertyBlock block;
    r.GetPropertyBlock(block);
    return block;
}

// The top-down view of the map under the local player, through the real renderer.
std::string ShootFromAbove(engine::Engine& e, engine::Vector3 at, float size, const std::string& name) {
    // Renders without a window, so the picture has the same 960 x 540 size wherever the test runs.
    render::RenderSettings settings;
    settings.width = 960;
    settings.height = 540;
    settings.windowIfAvailable = false;
    auto& rs = render::RenderSystem::Install(e, settings);
    auto* go = e.CreateObject("TopDownCamera");
    // The camera hangs at height 40 and is turned 90 degrees to look straight down, so the x and z
    // axes of the map span the picture.
    go->GetTransform().SetPosition({at.x, 40, at.z});
    go->GetTransform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
    auto* camera = go->AddComponent<render::Camera>();
    camera->orthographic = true;
    // The size is half the visible height. A size of 9 shows 18 units over 540 rows, or 30 pixels
    // per unit, and so 32 units across.
    camera->orthographicSize = size;
    camera->backgroundColor = {0.05f, 0.05f, 0.08f, 1};
    const std::string path = testsupport::BuildScreenshotPath(name + ".png");
    std::string error;
    EXPECT_TRUE(rs.CaptureScreenshot(e, path, &error)) << error;
    // The camera goes after the shot, so it does not draw into later pictures. The render system
    // stays installed, and its last screen can still be read.
    engine::Destroy(go);
    return path;
}

}  // namespace

// The map's usable objects light up around the local player: the border while in range, the
// fill on the current target, through the renderer's property block.
TEST_F(ScriptedSession, UsableObjectsLightUpNearTheLocalPlayer) {
    auto& root = map->rootTransform->GetGameObject();
    auto* meeting = root.GetComponentInChildren<LocalMapMeetingTrigger>();
    ASSERT_TRUE(meeting && meeting->highlighter);
    // Inactive triggers are searched as well, so one that is switched off at the start also needs
    // its highlighter.
    for (auto* trigger : root.GetComponentsInChildren<LocalMapTrigger>(true)) {
        if (dynamic_cast<LocalMapDoorTrigger*>(trigger)) continue;  // its highlights go to the door's parts
        EXPECT_TRUE(trigger->highlighter) << trigger->GetGameObject().Name() << " has a highlighter";
    }
    for (auto* vent : root.GetComponentsInChildren<LocalMapVent>(true))
        EXPECT_TRUE(vent->highlighter && vent->rendererComponent && vent->openVent && vent->closeVent)
            << vent->GetGameObject().Name();

    // The round goes on once the map has started (its triggers follow the state from then on).
    State(GameState::Lobby, GameState::InGame);
    Frames(2);
    // 1. Beside the emergency button: in range and the target.
    local->OnPlayerTeleported(1, {0, 0, 17.5f}, engine::Quaternion::Identity(), true);
    Frames(30);
    EXPECT_FLOAT_EQ(Border(meeting->highlighter.Get()), 0.35f);
    EXPECT_FLOAT_EQ(Intensity(meeting->highlighter.Get()), 1);
    EXPECT_FLOAT_EQ(Fill(meeting->highlighter.Get()), 0.25f);
    EXPECT_EQ(BlockOf(*meeting->highlighter->GetRenderer()).GetColor(Highlighter::kBorderColor),
              meeting->highlighter->highlightColor);
    ShootFromAbove(e, {0, 0, 17.5f}, 9, "map-meeting-button-highlighted");

    // The admin table is holographic: its hologram takes the lit colour (keeping its own alpha)
    // while it is the target, and the rim the lit border colour while in range.
    auto* admin = dynamic_cast<HologramHighlighter*>(map->AdminMap() ? map->AdminMap()->highlighter.Get() : nullptr);
    ASSERT_TRUE(admin && admin->hologramRenderer);
    // Copied before the player walks up, to serve as the colour expected again once they leave.
    const engine::Color unlit = admin->hologramRenderer->color;
    local->OnPlayerTeleported(5, {20, 0, 12.8f}, engine::Quaternion::Identity(), true);
    Frames(30);
    // The whole colour, alpha included, must equal highlightColor, and the next check ties that
    // alpha to the unlit one. Both hold only if highlightColor has already taken over the
    // hologram's own alpha.
    EXPECT_EQ(admin->hologramRenderer->color, admin->highlightColor);
    EXPECT_FLOAT_EQ(admin->hologramRenderer->color.a, unlit.a);
    EXPECT_EQ(BlockOf(*admin->hologramRenderer).GetColor(Highlighter::kBorderColor), admin->hihglithgBorderColor);
    ShootFromAbove(e, {20, 0, 12.8f}, 5, "map-hologram-highlighted");
    local->OnPlayerTeleported(6, {0, 0, 11.5f}, engine::Quaternion::Identity(), true);
    Frames(30);
    EXPECT_EQ(admin->hologramRenderer->color, unlit);
    EXPECT_EQ(BlockOf(*admin->hologramRenderer).GetColor(Highlighter::kBorderColor), admin->borderColor);

    // 2. A jammed manual door: its repair spot lights the door's moving part, at once.
    auto [doorId, door] = Find("DoorElectrical", map->Doors());
    ASSERT_NE(door, nullptr);
    auto* part = door->GetGameObject().GetComponentInChildren<DoorSlidable>();
    ASSERT_NE(part, nullptr);
    MapCall("OnDoorUpdated", {doorId, uint8_t{static_cast<uint8_t>(GameDoorState::Jammed)}});
    local->OnPlayerTeleported(2, {-9, 0, -4.4f}, engine::Quaternion::Identity(), true);
    Frames(30);
    EXPECT_FLOAT_EQ(Border(meeting->highlighter.Get()), 0) << "the button is out of range";
    EXPECT_FLOAT_EQ(part->Block().GetFloat("_BorderThickness"), 0.35f);
    EXPECT_FLOAT_EQ(part->Block().GetFloat("_BorderIntensity"), 1);
    EXPECT_FLOAT_EQ(part->Block().GetFloat("_HighlightValue"), 0.25f);
    ASSERT_NE(part->GetGameObject().GetComponent<render::Renderer>(), nullptr);
    // The same value is read once more from the renderer, which shows that the part's block was
    // really handed over and not just filled.
    EXPECT_FLOAT_EQ(BlockOf(*part->GetGameObject().GetComponent<render::Renderer>()).GetFloat("_HighlightValue"),
                    0.25f);
    ShootFromAbove(e, {-9, 0, -4.4f}, 9, "map-jammed-door-highlighted");
    MapCall("OnDoorUpdated", {doorId, uint8_t{static_cast<uint8_t>(GameDoorState::Open)}});
    // The player has not moved, so the highlight can only have gone because the door opened. Two
    // frames also leave no time for a slow fade.
    Frames(2);
    EXPECT_FLOAT_EQ(part->Block().GetFloat("_BorderThickness"), 0) << "opening clears the part's highlights";
    EXPECT_FLOAT_EQ(part->Block().GetFloat("_HighlightValue"), 0);

    // 3. A body at the player's feet: the corpse's renderers get the outline and the highlight.
    victim->OnPlayerState(false, true, false, kCrew);
    // The body lies 0.9 units from the player, who still stands at z = -4.4.
    victim->OnPlayerMurdered({-9, 0, -3.5f}, static_cast<uint8_t>(GameMurderType::Player), 2);
    Frames(30);
    auto* body = victim->localMurderedBody.Get();
    ASSERT_NE(body, nullptr);
    auto* highlighter = body->GetHighlighter();
    ASSERT_TRUE(highlighter && highlighter->HasInitialized());
    ASSERT_FALSE(highlighter->mRenderers.empty());
    auto* corpseRenderer = highlighter->mRenderers.front().Get();
    ASSERT_NE(corpseRenderer, nullptr);
    EXPECT_TRUE(body->IsActionHighlighted());
    // Here the outline is 0.0025 wide. Out of range it returns to 0.001 rather than to zero, while
    // the highlight intensity does drop to 0.
    EXPECT_FLOAT_EQ(BlockOf(*corpseRenderer).GetFloat(MeshHighlighter::kOutlineWidth), 0.0025f);
    EXPECT_FLOAT_EQ(BlockOf(*corpseRenderer).GetFloat(MeshHighlighter::kHighlightIntensity), 0.25f);
    EXPECT_EQ(BlockOf(*corpseRenderer).GetColor(MeshHighlighter::kHighlightColor), body->hihglightColor);
    EXPECT_EQ(BlockOf(*corpseRenderer).GetColor(MeshHighlighter::kOutlineColor), body->outlineColor);
    ShootFromAbove(e, {-9, 0, -4}, 6, "map-body-highlighted");
    // At z = 4 the player is 7.5 units from the body.
    local->OnPlayerTeleported(3, {-9, 0, 4}, engine::Quaternion::Identity(), true);
    Frames(30);
    EXPECT_FALSE(body->IsActionHighlighted()) << "out of the report range";
    EXPECT_FLOAT_EQ(BlockOf(*corpseRenderer).GetFloat(MeshHighlighter::kOutlineWidth), 0.001f);
    EXPECT_FLOAT_EQ(BlockOf(*corpseRenderer).GetFloat(MeshHighlighter::kHighlightIntensity), 0);

    // 4. A Turncloak at a vent: highlighted, and the open look for 0.75 s when entering.
    local->OnPlayerState(false, false, false, kTurncloak);
    auto [ventId, vent] = Find("VentCafeteria", map->Vents());
    ASSERT_NE(vent, nullptr);
    local->OnPlayerTeleported(4, {8, 0, 25.3f}, engine::Quaternion::Identity(), true);
    Frames(30);
    EXPECT_FLOAT_EQ(Border(vent->highlighter.Get()), 0.35f);
    EXPECT_FLOAT_EQ(Fill(vent->highlighter.Get()), 0.25f);
    // Reads the texture from a fresh block on each call, so one lambda shows the vent closed, open
    // and closed again.
    auto mainTex = [&] { return BlockOf(*vent->rendererComponent).GetTexture(Highlighter::kMainTex); };
    EXPECT_EQ(mainTex(), vent->closeVent->GetTexture());
    // The server's answer is played without a request before it. The vent's look follows this
    // update, not the player's wish.
    local->OnPlayerVentIdUpdated(ventId);
    Frames(2);
    EXPECT_EQ(mainTex(), vent->openVent->GetTexture());
    ShootFromAbove(e, {8, 0, 25}, 5, "map-vent-open");
    // Together with the two frames above this makes 42 frames, or 0.84 s.
    Frames(40);  // past 0.75 s
    EXPECT_EQ(mainTex(), vent->closeVent->GetTexture());
    // The player stays beside the vent, so a border of 0 comes from the state change and not from
    // walking out of range.
    State(GameState::InGame, GameState::MeetingEmergency);
    Frames(20);
    EXPECT_FLOAT_EQ(Border(vent->highlighter.Get()), 0) << "reset on the state change";
}

namespace {

// The screen at the size the widgets are laid out for.
render::RenderSystem& Screen(engine::Engine& e) {
    render::RenderSettings settings;
    settings.width = 1920;
    settings.height = 1080;
    settings.windowIfAvailable = false;
    return render::RenderSystem::Install(e, settings);
}

std::string Shoot(engine::Engine& e, const std::string& name) {
    // Installs the 1920 x 1080 screen itself through Screen(), so a shot does not depend on an
    // earlier call. A failed capture is reported and the path is still returned.
    const std::string path = testsupport::BuildScreenshotPath(name + ".png");
    std::string error;
    EXPECT_TRUE(Screen(e).CaptureScreenshot(e, path, &error)) << error;
    return path;
}

// Whether a widget's two parts are still running their show animation.
bool Animating(const UIWidget& w) {
    // Either part may be missing and is then skipped. A listed tween counts only while it is
    // active, so the list need not be empty for the widget to be at rest.
    for (const UIComponent* part : {w.background.Get(), w.content.Get()})
        if (part)
            for (const auto& t : part->runningAnimations)
                if (t && t->IsActive()) return true;
    return false;
}

}  // namespace

// The cameras-room screens open animated, each paired with camera i of the shown network, with
// the camera's name and the record dot after it; the network sabotage lays static over them.
TEST_F(ScriptedSession, CamerasRoomScreensShowTheShownNetworksPictures) {
    // The renderer is installed before the desk opens because the camera's picture is read further
    // down before any screenshot is taken. The stepped frames themselves have to draw it.
    Screen(e);
    auto* actor = e.CreateObject("Actor")->AddComponent<InteractableActor>();
    auto* desk = map->CamerasRoom();
    ASSERT_NE(desk, nullptr);
    desk->OnTriggerAction(*actor);
    auto* widget = desk->GetCamerasRoomWidget()->GetComponent<CamerasRoomWidget>();
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->background && widget->content);
    EXPECT_TRUE(widget->IsVisible());
    EXPECT_TRUE(Animating(*widget)) << "the show is animated";
    Frames(20);
    EXPECT_FALSE(Animating(*widget));
    EXPECT_FLOAT_EQ(widget->content->GetCanvasGroup()->GetAlpha(), 1);

    ASSERT_EQ(widget->cameraDisplays.size(), 4u);
    ASSERT_GE(widget->camerasNetwork.size(), 2u);
    // Camera i of each network draws into the texture of screen i, so cameras at the same place in
    // different networks share one texture. That is why only the first network's cameras may be
    // active here: two at once would draw over each other.
    for (size_t n = 0; n < widget->camerasNetwork.size(); ++n) {
        auto* network = widget->camerasNetwork[n].Get();
        for (size_t i = 0; i < network->cameras.size() && i < widget->cameraDisplays.size(); ++i) {
            auto* camera = network->cameras[i].Get();
            auto* screen = widget->cameraDisplays[i]->screen.Get();
            ASSERT_TRUE(camera->HasValidCamera() && screen && screen->texture) << n << " " << i;
            EXPECT_EQ(camera->cameraReference->TargetTexture()->Shared(), screen->texture) << n << " " << i;
            EXPECT_EQ(camera->cameraReference->GetGameObject().ActiveSelf(), n == 0)
                << "only the shown network renders";
        }
    }
    // Screen 0 shows the floor under the first camera, not the camera's clear colour.
    auto* first = widget->camerasNetwork[0]->cameras[0].Get();
    // Reads the middle of the camera's own picture, not the drawn widget, so the interface cannot
    // hide a camera that drew nothing.
    const auto& picture = first->cameraReference->TargetTexture()->Pixels();
    const render::Pixel centre = picture.AtScreen(picture.Width() / 2, picture.Height() / 2);
    // The clear colour is made opaque and turned into a pixel, so that it can be compared with the
    // stored one.
    const render::Pixel clear =
        render::ToPixel({first->cameraReference->backgroundColor.r, first->cameraReference->backgroundColor.g,
                         first->cameraReference->backgroundColor.b, 1});
    EXPECT_FALSE(centre == clear) << "the camera drew the map";
    for (size_t i = 0; i < widget->camerasNetwork[0]->cameras.size(); ++i) {
        auto* display = widget->cameraDisplays[i].Get();
        ASSERT_TRUE(display->cameraNameText && display->recordDot);
        EXPECT_EQ(display->cameraNameText->GetText(), display->cameraNameLabel);
        // The dot is placed by its centre, half its width past the end of the drawn name. A name
        // 100 wide with a dot of 12 puts it at 106.
        EXPECT_NEAR(display->recordDot->AnchoredPosition().x,
                    display->cameraNameText->RenderedWidth() + display->recordDot->SizeDelta().x * 0.5f, 0.01f)
            << "the dot sits after the name";
    }
    Shoot(e, "cameras-room-widget");

    // The network sabotage while open: message at once, full static after the burst.
    const uint8_t network = SabotageOf(GameSabotageType::Network);
    MapCall("OnSabotageTriggered", {network, uint64_t{1}, uint64_t{2}});
    Frames(20);
    EXPECT_TRUE(widget->sabotageMessage->IsVisible());
    // Displays without a camera in this network are inactive and are passed over. The value is
    // read from the screen's material, where the shader takes it, and not from the display's own
    // getter.
    for (int i = 0; i < CamerasRoomWidget::CAMS_PER_NETWORK; ++i) {
        auto* screen = widget->cameraDisplays[i]->screen.Get();
        if (!screen || !widget->cameraDisplays[i]->GetGameObject().ActiveSelf()) continue;
        EXPECT_FLOAT_EQ(screen->GetMaterialInstance().GetFloat(CamerasRoomCameraDisplay::kStaticIntensity), 1) << i;
    }
    Shoot(e, "cameras-room-widget-static");

    // Closed, the widget keeps its flag until the next opening.
    widget->Hide(false);
    Frames(20);
    MapCall("OnSabotageDeactivated", {network});
    EXPECT_TRUE(widget->shouldRenderNoise) << "not told while closed";
    // The flag is checked before another frame runs, so opening the widget must read the sabotage
    // state itself.
    desk->OnTriggerAction(*actor);
    EXPECT_FALSE(widget->shouldRenderNoise) << "taken at the opening";
    Frames(20);
    EXPECT_FALSE(widget->sabotageMessage->IsVisible());
    EXPECT_FLOAT_EQ(widget->cameraDisplays[0]->StaticIntensity(), 0);
}

// The vitals screen opens animated with one row per player in their state's colour and name.
TEST_F(ScriptedSession, VitalsScreenRowsFollowThePlayers) {
    Screen(e);
    testsupport::InstallUi(e, 1920, 1080);  // the ui system's layout pass places the rows in their grid
    auto* actor = e.CreateObject("Actor")->AddComponent<InteractableActor>();
    auto* machine = map->Vitals();
    ASSERT_NE(machine, nullptr);
    machine->OnTriggerAction(*actor);
    auto* widget = machine->GetVitalsMachineWidget()->GetComponent<VitalsMachineWidget>();
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(Animating(*widget)) << "the show is animated";
    // The murder comes after the screen has opened, so the rows have to follow a change and not
    // just show the state found at opening.
    victim->OnPlayerState(false, true, false, kCrew);
    victim->OnPlayerMurdered({-20, 0, 17}, static_cast<uint8_t>(GameMurderType::Player), 2);
    Frames(20);
    ASSERT_EQ(widget->vitalsEntries.size(), 3u);
    for (const auto& row : widget->vitalsEntries) {
        ASSERT_TRUE(row->background && row->playerNameText);
        const bool dead = row->player.Get() == victim;
        EXPECT_EQ(row->background->color, dead ? row->deadEntryColor : row->aliveEntryColor);
        EXPECT_EQ(row->playerNameText->GetGameObject().GetComponent<ui::Text>()->GetText(), row->player->name);
    }
    // Each row's avatar and status icon show the packaged picture of its state: the middle of the
    // drawn icon has the picture's middle colour, and the alive and dead pictures differ there.
    const render::Texture& frame = testsupport::Frame(e);
    auto middleOf = [](const std::string& path) {
        auto sprite = AssetManager::Instance()->GetAsset<render::Sprite>(path);
        EXPECT_NE(sprite, nullptr) << path << " is packaged";
        // A missing picture yields a default pixel, so the test goes on to failed comparisons
        // instead of reading through null.
        if (!sprite) return render::Pixel{};
        const render::Texture& t = *sprite->GetTexture();
        return t.At(t.Width() / 2, t.Height() / 2);
    };
    auto drawnAt = [&](const engine::Transform* part) {
        // Corners 0 and 2 lie opposite each other, so their mean is the centre: x values of 100
        // and 140 give 120. The corners are read as pixel positions, which needs the interface and
        // the screen to have the same size.
        auto c = part->GetGameObject().GetComponent<ui::RectTransform>()->GetWorldCorners();
        return frame.AtScreen(static_cast<int>((c[0].x + c[2].x) / 2), static_cast<int>((c[0].y + c[2].y) / 2));
    };
    for (const auto& row : widget->vitalsEntries) {
        const bool dead = row->player.Get() == victim;
        SCOPED_TRACE(dead ? "the victim's row" : "a living player's row");
        ASSERT_TRUE(row->status && row->avatar);
        const render::Pixel status = middleOf(dead ? row->deadStatusSprite : row->aliveStatusSprite);
        const render::Pixel otherStatus = middleOf(dead ? row->aliveStatusSprite : row->deadStatusSprite);
        const render::Pixel avatar = middleOf(dead ? row->deadAvatarSprite : row->aliveAvatarSprite);
        const render::Pixel otherAvatar = middleOf(dead ? row->aliveAvatarSprite : row->deadAvatarSprite);
        // The two pictures must differ by more than 30 before the drawn pixel is matched within
        // 12. A pixel that close to both would put them at most 24 apart, so a match settles which
        // picture was drawn.
        EXPECT_FALSE(testsupport::Near(status, otherStatus, 30)) << "the two status pictures differ in the middle";
        EXPECT_FALSE(testsupport::Near(avatar, otherAvatar, 30)) << "the two avatar pictures differ in the middle";
        EXPECT_TRUE(testsupport::Near(drawnAt(row->status.Get()), status, 12)) << "status icon";
        EXPECT_TRUE(testsupport::Near(drawnAt(row->avatar.Get()), avatar, 12)) << "avatar";
    }
    Shoot(e, "vitals-machine-widget");
}

// The mansion's vitals: rows at the crystal ball's fixed places and its loop while open.
struct MansionSession : ScriptedSession {
    int32_t MapId() const override { return 2; }
};

TEST_F(MansionSession, CrystalBallPlacesRowsAndLoopsWhileOpen) {
    Screen(e);
    auto* actor = e.CreateObject("Actor")->AddComponent<InteractableActor>();
    auto* machine = map->Vitals();
    ASSERT_NE(machine, nullptr);
    machine->OnTriggerAction(*actor);
    auto* widget = machine->GetVitalsMachineWidget()->GetComponent<CrystalBallVitalsWidget>();
    ASSERT_NE(widget, nullptr) << "the mansion uses the crystal ball";
    // Checked before the loop below uses a row's index to read a position, so three rows stay well
    // inside the list.
    ASSERT_GE(widget->positions.size(), 12u);
    ASSERT_EQ(widget->vitalsEntries.size(), 3u);
    // Rows take the places in list order, row i at position i.
    for (size_t i = 0; i < widget->vitalsEntries.size(); ++i)
        EXPECT_EQ(widget->vitalsEntries[i]->GetRectTransform()->AnchoredPosition(),
                  widget->positions[i]->AnchoredPosition())
            << i;
    auto looping = [] {
        for (const auto& s : AudioManager::Instance()->runningSources)
            if (s.name == CrystalBallVitalsWidget::LOOP_SFX && s.audioSource && s.audioSource->IsPlaying()) return true;
        return false;
    };
    EXPECT_TRUE(looping());
    Frames(20);
    Shoot(e, "vitals-crystal-ball-widget");
    // The loop is checked with no frame after hiding, so it has to stop at once and not fade out
    // as the reactor's hum does.
    widget->Hide(false);
    EXPECT_FALSE(looping()) << "hiding stops the loop";
    machine->OnTriggerAction(*actor);
    EXPECT_TRUE(looping()) << "opening again starts it again";
}

// A murder leaves a body with its burst, a ghost and a dead face, and its depth order freezes
// 0.1 s in: the body sinking 0.8 into the ground does not re-sort it.
TEST_F(ScriptedSession, ABodyFallsWithItsBurstAndAFrozenOrder) {
    victim->OnPlayerState(false, true, false, kCrew);
    victim->OnPlayerMurdered({4, 0, 20}, static_cast<uint8_t>(GameMurderType::Player), 2);
    auto* body = victim->localMurderedBody.Get();
    ASSERT_NE(body, nullptr);
    render::ParticleSystem* effect = nullptr;
    // Effects are told apart by a part of their object's name. If several match, the last one
    // found is kept.
    for (auto* p : body->GetGameObject().GetComponentsInChildren<render::ParticleSystem>(true))
        if (p->GetGameObject().Name().find("DeathVFX") != std::string::npos) effect = p;
    ASSERT_NE(effect, nullptr) << "the death burst under the body";
    EXPECT_LT(engine::Quaternion::Angle(effect->GetTransform().Rotation(), engine::Quaternion::Euler(90, 0, 0)), 0.01f);
    // Body and ghost are separate character copies, so blinking has to be switched off on each.
    for (CharacterBody* copy : {body->Corpse(), body->Ghost()}) {
        ASSERT_TRUE(copy && copy->CurrentBody());
        auto* face = copy->CurrentBody()->GetExpressionStateMachine();
        ASSERT_NE(face, nullptr);
        EXPECT_FALSE(face->canBlink) << "neither copy blinks";
    }
    ASSERT_FALSE(body->SpriteSortables().empty());
    auto* sorter = body->SpriteSortables().front().Get();
    EXPECT_FALSE(sorter->isStatic);
    // Three frames are 0.06 s, before the freeze, and three more make 0.12 s, after it. Looking on
    // both sides pins the moment down.
    Frames(3);  // 0.06 s
    EXPECT_FALSE(sorter->isStatic);
    Frames(3);  // past 0.1 s
    EXPECT_TRUE(sorter->isStatic);
    const int frozen = sorter->order;
    // The frozen order must be the one worked out from the body's depth, not some value left from
    // before it was placed.
    EXPECT_EQ(frozen, SortableRenderer::OrderForDepth(body->GetTransform().Position().z, sorter->baseOffset));
    // The order is worked out from z, so a shift of 3 would show in it if the sorter still ran.
    body->GetTransform().SetPosition(body->GetTransform().Position() + engine::Vector3{0, 0, -3});
    Frames(2);
    EXPECT_EQ(sorter->order, frozen) << "static: not re-applied";
    // With the eight frames before it this makes 238 frames, or 4.76 s since the murder. By then
    // the ghost is switched off and the corpse stays.
    Frames(230);  // past 4.38 s
    ASSERT_TRUE(body->Corpse() && body->Ghost());
    EXPECT_FALSE(body->Ghost()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(body->Corpse()->GetGameObject().ActiveSelf());
}

// In play the renderer draws the field of view over the floor: lit inside the cafeteria up to its
// walls, dark beyond the east wall at x = 10.
TEST_F(ScriptedSession, FieldOfViewDrawnInPlay) {
    // Default settings with a modifier of 1 give the full radius of 12, as in the test of the cut
    // view above.
    GameRunnerSettings settings;
    settings.visionNormalModifier = 1;
    runner->OnConfigUpdated(settings);
    local->vision->MarkAsDirty();
    local->OnPlayerTeleported(1, {0, 0, 11.5f}, engine::Quaternion::Identity(), true);
    Frames(30);
    auto* fov = local->vision->fieldOfView.Get();
    ASSERT_NE(fov, nullptr);
    auto* filter = fov->GetGameObject().GetComponent<render::MeshFilter>();
    // An empty mesh would leave nothing to light the floor with, so it is ruled out before pixels
    // are judged.
    ASSERT_TRUE(filter && filter->mesh && !filter->mesh->triangles.empty());
    const std::string path = ShootFromAbove(e, {0, 0, 11.5f}, 14, "in-game-view-rendered");
    // The system installed for the shot still holds its picture, so the pixels are read from there
    // and not from the saved file.
    auto* rs = render::RenderSystem::Of(e);
    ASSERT_NE(rs, nullptr);
    // The camera: 14 units up and down the 540-pixel screen, centred on the player.
    auto pixelAt = [&](float x, float z) {
        // 28 units over 540 rows give about 19.3 pixels per unit, counted from the middle at 480,
        // 270. A spot at x = 5 lands in column 576, and one at x = 11.5 in column 701.
        const float perUnit = 540.0f / 28;
        return rs->Screen().AtScreen(static_cast<int>(480 + x * perUnit),
                                     static_cast<int>(270 + (z - 11.5f) * perUnit));
    };
    struct Spot {
        const char* what;
        float x, z;
        bool lit;
    };
    // The spots beyond the walls are about 11.5 units from the player, inside the radius of 12.
    // They can only be dark because the walls cut the view, not because it ends there.
    const Spot spots[] = {{"east of the player", 5, 11.5f, true},
                          {"west of the player", -5, 12.5f, true},
                          {"beyond the east wall", 11.5f, 11.5f, false},
                          {"beyond the west wall", -11.5f, 12.5f, false}};
    for (const Spot& s : spots) {
        const render::Pixel p = pixelAt(s.x, s.z);
        // One threshold on red separates lit floor from dark, and the message prints the value
        // found.
        EXPECT_EQ(p.r > 170, s.lit) << s.what << " r=" << int(p.r);
    }
}
