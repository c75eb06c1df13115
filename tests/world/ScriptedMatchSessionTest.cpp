// A scripted round on the packaged spaceship, driven by the server's calls as a match would.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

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
#include "tests/world/MapPicture.h"
#include "world/FieldOfView3D.h"
#include "ui/ClientSceneTemplates.h"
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

namespace {

constexpr int32_t kSpaceship = 1;
constexpr uint8_t kCrew = static_cast<uint8_t>(GamePlayerRole::Crewmate);
constexpr uint8_t kTurncloak = static_cast<uint8_t>(GamePlayerRole::Turncloak);

GameDataDocument PackagedData() {
  std::ifstream in(CLIENT_RESOURCE_DIR "/Data/Moltrane-data/game.json");
  std::stringstream s;
  s << in.rdbuf();
  return GameDataDocument::Parse(s.str());
}

struct ScriptedSession : ::testing::Test {
  struct Sent {
    std::string who;
    std::string call;
    net::Values args;
  };

  engine::Engine e;
  GameRunner* runner = nullptr;
  GameMap* map = nullptr;
  GamePlayer* local = nullptr;
  GamePlayer* killer = nullptr;
  GamePlayer* victim = nullptr;
  std::vector<Sent> sent;

  void SetUp() override {
    tween::TweenSystem::ManagerOf(e);
    ClientSceneTemplates::RegisterUiTemplates(e);
    MatchTemplates::Register(e);
    DataService::Instance()->TakeIn(PackagedData());
    runner = e.CreateObject("Runner")->AddComponent<GameRunner>();
    e.Step(0.02f);
    runner->NetworkStart();
    runner->OnConfigUpdated(GameRunnerSettings{});  // the core mode: vents and cameras
    map = e.CreateObject("Map")->AddComponent<GameMap>();
    map->networkObject.Attach(1, false, {}, {});
    map->networkObject.SetSender([this](uint8_t id, const net::Values& args) {
      sent.push_back({"map", GameMapNetworkObject::Schema()->FindCall(id)->name, args});
      return true;
    });
    MapCall("OnMapId", {kSpaceship});
    local = Spawn(1, true, kCrew);
    killer = Spawn(2, false, kTurncloak);
    victim = Spawn(3, false, kCrew);
    map->OnRoundStarted();
    State(GameState::Lobby, GameState::InGame);
    Frames(5);
  }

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
  void MapCall(const char* name, net::Values args) {
    map->networkObject.Invoke(GameMapNetworkObject::Schema()->FindCall(std::string(name))->id, args);
  }
  void State(GameState from, GameState to, uint8_t triggeredBy = 0) {
    runner->OnStateUpdated(static_cast<uint8_t>(from), static_cast<uint8_t>(to), 0, 0, triggeredBy);
  }
  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) e.Step(dt);
  }
  template <class Table>
  auto Find(const std::string& name, const Table& table) -> std::pair<uint8_t, decltype(table.begin()->second.Get())> {
    for (const auto& [id, ref] : table)
      if (ref && ref->GetGameObject().Name() == name) return {id, ref.Get()};
    return {uint8_t{0}, nullptr};
  }
  uint8_t SabotageOf(GameSabotageType type) {
    for (const auto& [id, s] : map->Sabotages())
      if (s && s->sabotageType == type) return id;
    return 0;
  }
  bool WasSent(const std::string& who, const std::string& call, const net::Values& args) const {
    for (const auto& s : sent)
      if (s.who == who && s.call == call && s.args == args) return true;
    return false;
  }
};

TEST_F(ScriptedSession, DoorsLightsVentsCamerasAndABody) {
  ASSERT_TRUE(map->rootTransform);
  ASSERT_TRUE(local->vision);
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
  const float before = local->vision->GetRadius();
  MapCall("OnSabotageTriggered", {lights, uint64_t{40000}, uint64_t{50000}});
  EXPECT_TRUE(local->isAffectedByLights);
  EXPECT_FLOAT_EQ(local->vision->GetRadius(), 2.4f);
  Frames(26);
  EXPECT_FLOAT_EQ(local->vision->ShownRadius(), 2.4f);
  EXPECT_EQ(map->Sabotages().at(lights)->cooldownEndsAt, 40000u) << "the server's times win";
  MapCall("OnSabotageDeactivated", {lights});
  Frames(26);
  EXPECT_FALSE(local->isAffectedByLights);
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
  const uint8_t first = widget->camerasNetwork[0]->networkId, second = widget->camerasNetwork[1]->networkId;
  EXPECT_TRUE(WasSent("map", "ActivateCameraNetwork", {first}));
  EXPECT_TRUE(local->isInCamerasRoom);
  widget->TriggerNextNetworkDisplay();
  EXPECT_TRUE(WasSent("map", "DeactivateCameraNetwork", {first}));
  EXPECT_TRUE(WasSent("map", "ActivateCameraNetwork", {second}));
  EXPECT_EQ(widget->currentNetwork, 1);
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
  widget->Hide(false);
  EXPECT_TRUE(WasSent("map", "DeactivateCameraNetwork", {second}));
  EXPECT_FALSE(local->isInCamerasRoom);

  // 4. The local player turns Turncloak, vents and travels within the network.
  local->OnPlayerState(false, false, false, kTurncloak);
  Frames(2);
  auto [ventId, vent] = Find("VentCafeteria", map->Vents());
  auto [targetId, target] = Find("VentAdmin", map->Vents());
  ASSERT_TRUE(vent && target);
  EXPECT_TRUE(vent->IsColliderEnabled());
  ASSERT_TRUE(local->interactableActor);
  vent->OnTriggerAction(*local->interactableActor);
  EXPECT_TRUE(WasSent("player", "EnterVent", {ventId}));
  local->OnPlayerVentIdUpdated(ventId);
  Frames(2);
  EXPECT_TRUE(vent->IsShowingOpenSprite());
  target->TriggerTravelToVent();
  EXPECT_TRUE(WasSent("player", "EnterVent", {targetId}));
  local->OnPlayerVentIdUpdated(targetId);
  Frames(2);
  EXPECT_FALSE(target->IsShowingOpenSprite()) << "travel animates neither vent";
  local->OnPlayerState(false, false, false, kCrew);

  // 5. The vitals screen is open when a crew member is murdered: the row turns dead at once.
  auto* vitals = map->Vitals();
  ASSERT_NE(vitals, nullptr);
  vitals->OnTriggerAction(*actor);
  auto* vitalsWidget = vitals->GetVitalsMachineWidget()->GetComponent<VitalsMachineWidget>();
  ASSERT_NE(vitalsWidget, nullptr);
  EXPECT_TRUE(vitalsWidget->IsVisible());
  ASSERT_EQ(vitalsWidget->vitalsEntries.size(), 3u);
  auto rowOf = [&](GamePlayer* p) -> HUDVitalsEntry* {
    for (const auto& row : vitalsWidget->vitalsEntries)
      if (row && row->player.Get() == p) return row.Get();
    return nullptr;
  };
  ASSERT_NE(rowOf(victim), nullptr);
  Frames(70);  // 1.4 s: one beat
  EXPECT_TRUE(rowOf(victim)->IsBeating());
  EXPECT_EQ(rowOf(victim)->backgroundColor, rowOf(victim)->aliveEntryColor);
  victim->OnPlayerState(false, true, false, kCrew);
  victim->OnPlayerMurdered({-20, 0, 17}, static_cast<uint8_t>(GameMurderType::Player), 2);
  Frames(2);
  EXPECT_EQ(rowOf(victim)->backgroundColor, rowOf(victim)->deadEntryColor);
  EXPECT_FALSE(rowOf(victim)->IsBeating());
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
  GameRunnerSettings settings;
  settings.visionNormalModifier = 1;  // the full radius of 12
  runner->OnConfigUpdated(settings);
  local->vision->MarkAsDirty();
  local->OnPlayerTeleported(1, {0, 0, 11.5f}, engine::Quaternion::Identity(), true);
  Frames(30);
  ASSERT_NEAR(engine::Vector3::Distance(fov->GetTransform().Position(), {0, 0, 11.5f}), 0, 1e-3f);
  EXPECT_FLOAT_EQ(fov->viewRadius, 12);
  struct Ray {
    float angle;
    float length;
    bool hit;
  };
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
  EXPECT_TRUE(mappicture::WriteView(map->rootTransform->GetGameObject(), {0, 0, 11.5f}, fov->viewPoints, 1280, 720,
                                    1280 / (2 * 16.6f * 16 / 9 / 2), path, &error))
      << error;

  auto [doorId, door] = Find("DoorCafeteriaStorage", map->Doors());
  ASSERT_NE(door, nullptr);
  MapCall("OnDoorUpdated", {doorId, uint8_t{static_cast<uint8_t>(GameDoorState::Closed)}});
  Frames(2);
  check("door closed", {{180, 5.3f, true}});
  MapCall("OnDoorUpdated", {doorId, uint8_t{static_cast<uint8_t>(GameDoorState::Open)}});
  Frames(2);
  check("door open again", {{180, 12, false}});
}

// The reactor's hum zone: the local player walking in starts its loop, walking out ends it.
TEST_F(ScriptedSession, SoundZonesHearTheLocalPlayerComeAndGo) {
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
  Frames(200);  // the loop fades out over its 2.5 s
  EXPECT_FALSE(playing(hum)) << "back in the cafeteria";
}

}  // namespace
