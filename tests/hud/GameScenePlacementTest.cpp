// The game scene's smaller pieces, as the scene places them: the touch controls, the help and
// frame-rate corner, the emote wheel, the map hint, the minimap's special rooms, the map's own
// emergency button, the fish bubble, the meeting's hover outline and falling tombstones, and
// the task line's wait countdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <functional>
#include <memory>
#include <string>

#include "characters/BaseCharacterEquipment.h"
#include "characters/CharacterBody.h"
#include "characters/CharacterTemplates.h"
#include "core/audio/AudioManager.h"
#include "platform/audio/AudioDevice.h"
#include "core/data/DataService.h"
#include "core/localization/FontMaterialType.h"
#include "platform/render/Sprite.h"
#include "match/GamePlayerEvents.h"
#include "core/assets/AssetManager.h"
#include "core/data/GameDataDocument.h"
#include "core/input/InputService.h"
#include "core/localization/LocalizationService.h"
#include "core/effects/VFXTriggerer.h"
#include "hud/EmoteMenuButton.h"
#include "hud/EmotesMenu.h"
#include "hud/HUDChatFishCaughtBubble.h"
#include "hud/HUDChatInput.h"
#include "hud/HUDFpsCounter.h"
#include "hud/HUDGameEmergencyButton.h"
#include "hud/HUDHelpTriggerPopup.h"
#include "hud/HUDMapButtonTooltip.h"
#include "hud/HUDMinimap.h"
#include "hud/HUDMobileControls.h"
#include "hud/HUDStateMeetingWidget.h"
#include "hud/HUDTaskEntry.h"
#include "hud/HUDTasks.h"
#include "hud/HUDTemplates.h"
#include "hud/SpriteDisplacer.h"
#include "hud/UIJoystick.h"
#include "match/GameMap.h"
#include "match/GameMapEvents.h"
#include "match/GameRunnerEvents.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "tasks/LocalPlayerTask.h"
#include "tasks/LocalPlayerTaskAction.h"
#include "tests/hud/HudScreens.h"
#include "ui/tooltips/TooltipMessage.h"
#include "world/LocalMapAdminMinimapTrigger.h"
#include "world/LocalMapCamerasRoomTrigger.h"
#include "world/LocalMapScene.h"
#include "world/LocalMapTaskTrigger.h"
#include "world/LocalMapVitalsMachineTrigger.h"
#include "world/MeshHighlighter.h"

namespace {

using hudtest::GameScreen;

// Unlike a full match setup this gives neither roles nor colours; tests that depend on a role set
// it themselves. Id 1 is the local player.
void Crew(GameScreen& s, int players) {
    for (uint8_t id = 1; id <= players; ++id)
        s.match->AddPlayer(id, id == 1 ? "Ann" : "P" + std::to_string(id), id == 1);
}

// Steps the scene one frame at a time until the condition holds or the frames run out. The
// condition is tested before the first step, so one that already holds costs no frame, and once
// more at the end for the result, so it must be harmless to call repeatedly. At 60 frames a second
// the default is a limit of 60 s, and the 120 used by many callers is 2 s.
bool Until(GameScreen& s, const std::function<bool()>& done, int frames = 3600) {
    for (int i = 0; i < frames && !done(); ++i) s.Frames(1);
    return done();
}

// What the sound output was asked to play, kept after the sounds end.
struct Sounds {
    // Shared with the audio manager, so the record can still be read here while the manager plays
    // through it.
    std::shared_ptr<audio::RecordingAudioDevice> device = std::make_shared<audio::RecordingAudioDevice>();
    // Recording starts when this is built: what was played earlier went to the previous device.
    // Build it right before the action whose sound matters.
    Sounds() { AudioManager::Instance()->SetDevice(device); }
    // The whole clip path has to match, not just its last part.
    bool Played(const std::string& name) const {
        for (const auto& p : device->started)
            if (p.clip == name) return true;
        return false;
    }
    // Lets one recorder serve several cases in a row, so a sound from the case before cannot
    // satisfy the next one.
    void Clear() { device->started.clear(); }
};

// The touch setting is switched on by the callback handed to the scene. The stick is then followed
// through play and an open chat, before the corner buttons and the emote wheel are checked.
TEST(GameScenePlacement, TouchControlsCornerButtonsAndTheEmoteWheel) {
    // A touch screen.
    GameScreen s({}, false, [](engine::Engine& e) { HUDTemplates::Settings(e).touchControls = true; });
    Crew(s, 4);
    s.Configure();
    s.State(GameState::InGame);
    s.Frames(3);
    auto* controls = s.Find<HUDMobileControls>();
    ASSERT_NE(controls, nullptr);
    ASSERT_NE(controls->joystick.Get(), nullptr);
    // The input service must hold the very joystick the controls placed, as a second one would
    // move on screen without steering the player.
    EXPECT_EQ(InputService::Instance()->joystick.Get(), controls->joystick.Get()) << "the stick drives the movement";
    EXPECT_TRUE(controls->joystick->GetGameObject().ActiveSelf()) << "the joystick scheme shows it in play";
    // The flag is set on the input service without opening the chat widget, so the test covers how
    // the controls follow the flag. It takes a few frames to be seen, hence the steps after each
    // change, and it is cleared again for the rest of the test.
    InputService::Instance()->SetIsChatOpen(true);
    s.Frames(2);
    EXPECT_FALSE(controls->joystick->GetGameObject().ActiveSelf()) << "an open chat takes the keyboard and the stick";
    InputService::Instance()->SetIsChatOpen(false);
    s.Frames(2);

    auto* help = s.Find<HUDHelpTriggerPopup>();
    ASSERT_NE(help, nullptr);
    EXPECT_NE(help->button.Get(), nullptr);
    auto* fps = s.Find<HUDFpsCounter>();
    ASSERT_NE(fps, nullptr);
    ASSERT_NE(fps->fpsObj.Get(), nullptr);
    EXPECT_FALSE(fps->fpsObj->ActiveSelf()) << "off until the setting is switched on";

    auto* wheel = s.Find<EmotesMenu>();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->Entries().size(), 4u);
    auto* opener = s.Find<EmoteMenuButton>();
    ASSERT_NE(opener, nullptr);
    // Goes through the button's own press, which checks that the opener is wired to the wheel.
    opener->GetGameObject().GetComponent<ui::Button>()->Press();
    s.Frames(20);
    EXPECT_TRUE(wheel->IsVisible());
    std::string error;
    ASSERT_TRUE(s.Shot("game_in_play_touch_controls.png", &error)) << error;
}

// Two rounds are played on one scene, because a hint that worked for the first round could still
// fail to come back for the second.
TEST(GameScenePlacement, TheMapHintFollowsEveryRoundStartAndTheMapButtonClosesIt) {
    GameScreen s;
    Crew(s, 4);
    s.Configure();
    s.State(GameState::InGame);
    s.Frames(3);
    auto* hint = s.Find<HUDMapButtonTooltip>();
    ASSERT_NE(hint, nullptr);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Forgets the hint of the round before; otherwise the check that none exists yet could
        // trip over the old one.
        hint->tooltip.Reset();
        RaiseEvent(GameRoundStartedEvent{});
        // 480 frames are 8 s, just short of the 9 s delay. The wait after it allows 2 s more, so
        // the hint has to appear between 8 s and 10 s after the round starts.
        s.Frames(60 * 8);
        EXPECT_FALSE(hint->tooltip) << "not before 9 s";
        ASSERT_TRUE(Until(
            s, [&] { return static_cast<bool>(hint->tooltip); }, 120));
        EXPECT_TRUE(hint->tooltip->IsVisible());
        ASSERT_NE(hint->button.Get(), nullptr);
        hint->button->Press();
        // A hint that is gone and one that is merely hidden both count as closed, since the
        // reference may empty before or after the hiding is seen.
        ASSERT_TRUE(Until(
            s, [&] { return !hint->tooltip || !hint->tooltip->IsVisible(); }, 120))
            << "the map button closes the hint at once";
    }
}

// Builds a map with three special rooms, announces it and checks the entries, then announces the
// same map without the rooms.
TEST(GameScenePlacement, TheMinimapPlacesTheSpecialRooms) {
    GameScreen s;
    Crew(s, 4);
    s.Configure();
    LocalMapScene::Install(s.e);
    auto* map = s.e.CreateObject("Map")->AddComponent<GameMap>();
    // Returns the trigger with its own type, so the result can be stored straight in the matching
    // field of the map. The rooms differ in x alone, at 4, -4 and 0, which keeps their entries
    // apart in the picture.
    auto place = [&](auto* trigger, float x) {
        trigger->GetTransform().SetPosition({x, 0, 2});
        return trigger;
    };
    map->vitals = place(s.e.CreateObject("Vitals")->AddComponent<LocalMapVitalsMachineTrigger>(), 4);
    map->adminMap = place(s.e.CreateObject("Admin")->AddComponent<LocalMapAdminMinimapTrigger>(), -4);
    map->camerasRoom = place(s.e.CreateObject("Cameras")->AddComponent<LocalMapCamerasRoomTrigger>(), 0);
    // The rooms have to be placed and stored in the map before this is raised, because the entries
    // are expected right after it, with no frame in between.
    GameMapUpdatedEvent built;
    built.map = map;
    RaiseEvent(built);
    auto* minimap = s.Find<HUDMinimap>();
    for (auto* entry :
         {minimap->vitals.mainRect.Get(), minimap->adminMap.mainRect.Get(), minimap->camerasRoom.mainRect.Get()}) {
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->GetTransform().Parent(), &minimap->specialInteractablesRect->GetTransform());
    }
    // The expected place comes from the minimap's own conversion, so this checks that the entry
    // uses the room's position, not that the scale is right.
    EXPECT_EQ(minimap->vitals.mainRect->AnchoredPosition(), minimap->ConvertFromWorldToLocal({4, 0, 2}));
    s.State(GameState::InGame);
    s.LocalState(s.Runner().LocalPlayer());
    RaiseEvent(GameRoundStartedEvent{});
    minimap->Show(false);
    s.Frames(20);
    // The round's map (id 1) gives the three pictures.
    for (auto* picture :
         {minimap->baseNormalImage.Get(), minimap->baseTurncloakImage.Get(), minimap->baseAdminImage.Get()}) {
        ASSERT_NE(picture, nullptr);
        EXPECT_NE(picture->GetComponent<ui::Image>()->sprite, nullptr);
    }
    // The core mode has the three rooms.
    EXPECT_TRUE(minimap->vitals.mainRect->GetGameObject().ActiveSelf());
    EXPECT_TRUE(minimap->adminMap.mainRect->GetGameObject().ActiveSelf());
    EXPECT_TRUE(minimap->camerasRoom.mainRect->GetGameObject().ActiveSelf());
    std::string error;
    ASSERT_TRUE(s.Shot("game_minimap_rooms.png", &error)) << error;

    // A rebuilt map without the rooms drops their entries.
    map->vitals.Reset();
    map->adminMap.Reset();
    map->camerasRoom.Reset();
    // The event still points at the same map, whose three fields are now empty, and the entries
    // must be gone by the time the call returns.
    RaiseEvent(built);
    EXPECT_EQ(minimap->vitals.mainRect.Get(), nullptr);
    EXPECT_EQ(minimap->adminMap.mainRect.Get(), nullptr);
    EXPECT_EQ(minimap->camerasRoom.mainRect.Get(), nullptr);
}

// Opens the emergency panel on two maps, each in a fresh scene, and checks that the button is
// built, lit and usable and that pressing it plays the map's own sound.
TEST(GameScenePlacement, TheEmergencyPanelBuildsTheMapsButtonAndRingsTheMapsSound) {
    struct Case {
        int32_t mapId;
        const char* sku;
        const char* sound;
    };
    const Case cases[] = {
        {1, "map-spaceship", "Sounds/SFX/SFX_ReactorButton"},
        {2, "map-hauntedmansion", "Sounds/SFX/Minigames/Mansion/SFX_MeetingCallBell"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sku);
        GameScreen s;
        Crew(s, 4);
        // Changes a copy and hands it to the runner, so the new map id arrives by the same call as
        // a settings update and the other settings keep their values.
        GameRunnerSettings settings = s.Runner().settings;
        settings.mapId = c.mapId;
        s.Runner().OnConfigUpdated(settings);
        LocalMapScene::Install(s.e);
        auto* map = s.e.CreateObject("Map")->AddComponent<GameMap>();
        // The id and the sku are set together and must describe the same map, with the id also
        // matching the one in the settings above.
        auto data = std::make_shared<DataMap>();
        data->id = c.mapId;
        data->sku = c.sku;
        map->data = data;
        // The runner has to know the map before the panel is shown, as the panel's content depends
        // on it.
        s.Runner().localMap = engine::Ref<GameMap>(map);
        s.State(GameState::InGame);
        s.Frames(2);
        auto* panel = s.Find<HUDGameEmergencyButton>();
        panel->Show(false);
        s.Frames(20);
        ASSERT_NE(panel->currentEmergencyContent.Get(), nullptr) << "the map's own button";
        ASSERT_NE(panel->emergencyButton.Get(), nullptr);
        EXPECT_TRUE(panel->isInteractable);
        // No cooldown is running at this point, so the timer stands at zero and the button can be
        // used.
        EXPECT_EQ(panel->timerLabel->GetText(), "00:00");
        ASSERT_NE(panel->buttonImage->Material(), nullptr);
        EXPECT_FLOAT_EQ(panel->buttonImage->Material()->GetFloat("_BorderThickness"), 2.5f) << "lit while usable";
        std::string error;
        ASSERT_TRUE(s.Shot(std::string("game_emergency_") + c.sku + ".png", &error)) << error;
        // Built after the panel has opened and the picture is taken, so the record starts with the
        // press.
        Sounds sounds;
        panel->emergencyButton->Press();
        EXPECT_TRUE(sounds.Played(c.sound));
        // No frame runs between the press and this check: the panel has to count as hidden at
        // once.
        EXPECT_FALSE(panel->IsVisible());
    }
}

// The cases cover a carry into minutes (75 is one minute and 15 seconds), padding of a single
// digit, a two-digit minute count and zero. The text is made by a static function, so no scene is
// needed.
TEST(GameScenePlacement, TheEmergencyTimerCountsMinutesAndSeconds) {
    const std::pair<int, const char*> cases[] = {{75, "01:15"}, {5, "00:05"}, {600, "10:00"}, {0, "00:00"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(HUDGameEmergencyButton::TimerText(seconds), text) << seconds;
}

// Raises catches by another player and by the local one and checks the feed line, the bubble, its
// badge for the heaviest fish and the sound.
TEST(GameScenePlacement, AnotherPlayersCatchShowsTheFishBubble) {
    GameScreen s({}, true);
    Crew(s, 3);
    s.Configure(GameMode::Fishing);
    s.State(GameState::InGame);
    s.Frames(3);
    auto* fishes = DataService::Instance()->GetFishingItems();
    ASSERT_TRUE(fishes && !fishes->empty());
    // The fishing items are not all fish, so the first entry of the fish type is searched for
    // instead of taking the first item.
    auto found = std::find_if(fishes->begin(), fishes->end(),
                              [](const auto& item) { return item->type == DataFishingType::Fish; });
    ASSERT_NE(found, fishes->end());
    auto fish = *found;
    // Player 2 is not the local player, which is what makes the bubble appear; the same id is the
    // key looked up among the bubbles below.
    GamePlayer* other = s.Runner().Players().at(2).Get();
    Sounds sounds;
    struct Case {
        float weight;
        bool badge;
    };
    // A catch at exactly the fish's greatest weight earns the badge and one at half of it does
    // not. The heavy catch comes first and both belong to the same player, so the second case also
    // proves that the badge is taken away again.
    for (const Case c : {Case{static_cast<float>(fish->maxWeight), true}, Case{fish->maxWeight * 0.5f, false}}) {
        SCOPED_TRACE(c.weight);
        sounds.Clear();
        GamePlayerFishCaughtEvent caught;
        caught.player = other;
        caught.fishId = fish->id;
        caught.fishWeight = c.weight;
        RaiseEvent(caught);
        auto* chat = s.Find<HUDChatInput>();
        // The packaged fish's data name is a localization key: the feed names the fish in words.
        ASSERT_FALSE(chat->GetMessagesFeed().empty());
        const std::string& line = chat->GetMessagesFeed().back();
        EXPECT_NE(line.find(TranslateOrKey(fish->name)), std::string::npos) << line;
        // Rules out the raw key, which the check above would accept if the fish had no translation
        // and the key itself were returned.
        EXPECT_EQ(line.find(fish->name), std::string::npos) << line;
        EXPECT_EQ(line.find("fish_caught_chat_message"), std::string::npos) << line;
        auto it = chat->playertFishCaughtBubbles.find(2);
        ASSERT_NE(it, chat->playertFishCaughtBubbles.end());
        HUDChatFishCaughtBubble* bubble = it->second.Get();
        ASSERT_NE(bubble, nullptr);
        EXPECT_TRUE(bubble->GetGameObject().ActiveSelf());
        ASSERT_NE(bubble->maxWeightGameObject.Get(), nullptr);
        EXPECT_EQ(bubble->maxWeightGameObject->ActiveSelf(), c.badge);
        EXPECT_TRUE(sounds.Played("Sounds/SFX/SFX_FishingCaughtChatBubble"));
        s.Frames(24);  // 0.4 s: popped in
        // The bubble must end at the scale it started with; only x is compared, with a small
        // tolerance for the end of the animation.
        EXPECT_NEAR(bubble->GetTransform().LocalScale().x, bubble->initialScale.x, 1e-3f);
    }
    // The local player's own catch has no bubble.
    GamePlayerFishCaughtEvent mine;
    mine.player = s.Runner().LocalPlayer();
    mine.fishId = fish->id;
    RaiseEvent(mine);
    // Looks under id 1, the local player. No frame is needed, since the other player's bubble was
    // found right after its event too.
    EXPECT_EQ(s.Find<HUDChatInput>()->playertFishCaughtBubbles.count(1), 0u);
}

// Covers two parts of the meeting on one scene: first the tombstone of a player who died since the
// last meeting, with its sounds and effect, then the outline that follows the pointer.
TEST(GameScenePlacement, MeetingOutlinesTheHoveredPlayerAndDropsFreshTombstones) {
    GameScreen s;
    // The character templates are registered before the bodies below are created and initialised.
    CharacterTemplates::Register(s.e);
    Crew(s, 4);
    GamePlayer* dead = s.Runner().Players().at(4).Get();
    // Both flags are set before the meeting begins: the first makes the player dead, the second
    // marks the death as new, which is what makes the tombstone fall.
    dead->isDead = true;
    dead->diedBeforeMeeting = true;
    for (const auto& [id, ref] : s.Runner().Players()) {
        GamePlayer* p = ref.Get();
        // Every player gets a body as a child of the player's own transform, so it moves along
        // with the player and gives the outline something to draw around.
        auto* body = s.e.CreateObject("CharacterBody", &p->GetTransform())->AddComponent<CharacterBody>();
        body->Init();
        body->SetGendre(DataCosmeticGender::Male, true, false);
        p->bodyCharacter = body;
    }
    s.Configure();
    s.State(GameState::InGame);
    s.LocalState(s.Runner().LocalPlayer());
    s.Frames(3);
    // Installed ahead of the meeting state, because the sound of the fall is expected within two
    // frames of it.
    Sounds sounds;
    // Ends in 30 s: within the 45 s of voting, so no discussion.
    s.State(GameState::MeetingReport, 30000, 2);
    s.Frames(2);
    EXPECT_TRUE(sounds.Played("Sounds/SFX/SFX_TombstoneFall"));
    auto* meeting = s.Find<HUDStateMeetingWidget>();
    ASSERT_TRUE(Until(
        s, [&] { return sounds.Played("Sounds/SFX/SFX_TombstoneHit"); }, 120))
        << "the fresh tombstone lands";
    bool dust = false;
    // Passes true and then looks at the container's own state; one effect with an active container
    // is enough. This runs straight after the wait for the landing sound, while the effect should
    // still be on.
    for (auto* effect : s.e.FindObjectsOfType<VFXTriggerer>(true))
        dust |= effect->container && effect->container->ActiveSelf();
    EXPECT_TRUE(dust) << "its effect plays on landing";

    // The pointer over the players' spot: one of them is outlined in blue.
    render::Camera* camera = render::Camera::Main();
    ASSERT_NE(camera, nullptr);
    // The pointer's target is computed from the camera and the local player's position, so the
    // test does not depend on where the meeting seats the players. It does not say which player
    // gets outlined, as several may stand close to that point.
    const engine::Vector3 screen = camera->WorldToScreenPoint(s.Runner().LocalPlayer()->Position());
    input::ScriptedInput().MoveMouse({screen.x, screen.y});
    ASSERT_TRUE(Until(
        s, [&] { return static_cast<bool>(meeting->highlightedPlayer); }, 120));
    EXPECT_EQ(meeting->highlightedPlayer->outlineColor, HUDStateMeetingWidget::kHoverColor);
    // An outline with no renderers would have the right colour and show nothing.
    EXPECT_FALSE(meeting->highlightedPlayer->mRenderers.empty());
    // Near the corner of the screen, away from the players.
    input::ScriptedInput().MoveMouse({5, 5});
    ASSERT_TRUE(Until(
        s, [&] { return !meeting->highlightedPlayer; }, 120))
        << "moving away clears the outline";
}

// Follows a task line whose single step has a wait of 30 s, before the wait is started and then
// through the countdown.
TEST(GameScenePlacement, ATaskLineCountsDownItsTimedWait) {
    GameScreen s;
    Crew(s, 2);
    auto wait = std::make_shared<DataTaskAction>();
    wait->id = 5;
    wait->internalName = "TimedWaitWidget";
    wait->hasGlobalWaitTime = true;
    // In seconds, like the game clock it is compared with. The step below finds this action by its
    // id, 5, so it has to be in the data service before the task is set up.
    wait->globalWaitTime = 30;
    GameDataDocument doc;
    doc.taskActions = {wait};
    DataService::Instance()->TakeIn(doc);
    LocalMapScene::Install(s.e);
    auto* map = s.e.CreateObject("Map")->AddComponent<GameMap>();
    auto* trigger = s.e.CreateObject("Console")->AddComponent<LocalMapTaskTrigger>();
    trigger->id = "Trigger1";
    // The step names its trigger by this key, and the map has to hold it, and the runner the map,
    // before the task hooks itself up.
    map->taskTriggers[trigger->id] = engine::Ref<LocalMapTaskTrigger>(trigger);
    s.Runner().localMap = engine::Ref<GameMap>(map);
    auto data = std::make_shared<DataTask>();
    data->id = 9;
    data->description = "cancel";  // a key the language has: "Cancel"
    DataTaskActionContext step;
    step.id = 1;
    step.actionId = 5;
    step.attachTo = "Trigger1";
    data->actions = {step};
    LocalPlayerTask task(data);
    task.InitAndHookToMap(false);
    auto* line = s.e.CreateObject("Line")->AddComponent<HUDTaskEntry>();
    line->SetTask(&task);
    // An unstarted wait counts from the start of the game clock: after 30 s it is over.
    ASSERT_TRUE(Until(
        s, [&] { return s.e.GetTime().GameTime() > 31; }, 60 * 40));
    EXPECT_EQ(line->ComputeText(), "Cancel");
    LocalTaskState& state = task.Actions()[0]->State();
    // Starts the wait at the present moment, so the full 30 s lie ahead again.
    state.globalWaitStartedAt = s.e.GetTime().GameTime();
    struct Case {
        int frames;
        const char* text;
    };
    // The frames add up from row to row. After 30 frames 0.5 s have passed and 29.5 s are left,
    // shown as 29; 1200 more make 20.5 s, leaving 9.5 s, shown as 9; 600 more make 30.5 s, past
    // the end, and the suffix disappears. Parts of a second are cut off, not rounded, and the half
    // second keeps the checks clear of the exact boundaries.
    for (const Case c :
         {Case{0, "Cancel (30s)"}, Case{30, "Cancel (29s)"}, Case{60 * 20, "Cancel (9s)"}, Case{60 * 10, "Cancel"}}) {
        s.Frames(c.frames);
        EXPECT_EQ(line->ComputeText(), c.text) << c.frames;
    }
    // The line holds a plain pointer to the task. The task is declared after the scene and is
    // destroyed before it, so the line has to let go of it here.
    line->SetTask(nullptr);
}

// A task with one step, on a trigger of the map.
std::unique_ptr<LocalPlayerTask> OneStepTask(GameScreen& s, GameMap& map, int id, const std::string& description) {
    // The trigger is named after the task's id, such as Trigger11 for task 11, which keeps tasks
    // on one map apart. The step uses action 5, which the caller must have put into the data
    // service first. The caller owns the returned task and has to keep it alive while lines point
    // at it.
    auto* trigger = s.e.CreateObject("Console")->AddComponent<LocalMapTaskTrigger>();
    trigger->id = "Trigger" + std::to_string(id);
    map.taskTriggers[trigger->id] = engine::Ref<LocalMapTaskTrigger>(trigger);
    auto data = std::make_shared<DataTask>();
    data->id = id;
    data->description = description;
    DataTaskActionContext step;
    step.id = 1;
    step.actionId = 5;
    step.attachTo = trigger->id;
    data->actions = {step};
    auto task = std::make_unique<LocalPlayerTask>(data);
    task->InitAndHookToMap(false);
    return task;
}

// A missing image or sprite becomes a readable text, so a failed comparison prints what was found
// and does not crash.
std::string SpriteName(ui::Image* image) { return image && image->sprite ? image->sprite->Name() : "<none>"; }

// Puts two tasks and two sabotages on the list and checks their text, font, icon and height, and
// then how the lines are stacked.
TEST(GameScenePlacement, TaskAndSabotageLinesShowTheirIconTheirTextHeightAndTheStrokedFont) {
    GameScreen s;
    Crew(s, 2);
    s.Configure();
    s.State(GameState::InGame);
    auto step = std::make_shared<DataTaskAction>();
    // The id that OneStepTask uses for its step. It is taken into the data service before the
    // tasks are created.
    step->id = 5;
    step->internalName = "SwipeCardWidget";
    auto repair = std::make_shared<DataTask>();
    repair->id = 40;
    repair->description = "task_turn_on_lights";  // "Turn on lights"
    GameDataDocument doc;
    doc.taskActions = {step};
    doc.tasks = {repair};
    DataService::Instance()->TakeIn(doc);
    LocalMapScene::Install(s.e);
    auto* map = s.e.CreateObject("Map")->AddComponent<GameMap>();
    // This id is the folder in the expected path of the abduction icon further down.
    map->id = 2;
    s.Runner().localMap = engine::Ref<GameMap>(map);
    auto shortTask = OneStepTask(s, *map, 11, "cancel");  // "Cancel"
    // A text the language has that wraps onto more lines than one.
    auto longTask = OneStepTask(s, *map, 12, "task_restore_power_description");
    // The events carry plain pointers; the tasks stay owned by the two local variables above.
    for (LocalPlayerTask* t : {shortTask.get(), longTask.get()}) {
        GamePlayerTaskUpdatedEvent added;
        added.task = t;
        RaiseEvent(added);
    }
    auto* list = s.Find<HUDTasks>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->playerTaskEntries.size(), 2u);
    s.Frames(4);
    HUDTaskEntry* one = list->playerTaskEntries[0].second.Get();
    HUDTaskEntry* two = list->playerTaskEntries[1].second.Get();
    ASSERT_TRUE(one && two && one->taskDescription && two->taskDescription);

    // The label's font and material are the language's stroked interface text.
    auto font = LocalizationService::Instance()->GetCurrentFont(FontTargetType::DefaultUI,
                                                                FontMaterialType::PrincipalColorStroke);
    ASSERT_TRUE(font && font->material);
    for (HUDTaskEntry* line : {one, two}) {
        EXPECT_EQ(line->taskDescription->Material(), font->material);
        EXPECT_EQ(line->taskDescription->font, font->font);
        // The line is as tall as its text; a text that wraps makes a taller line.
        const float preferred = line->taskDescription->PreferredHeight();
        // Needed before the comparison of heights, which would also hold if both were zero.
        EXPECT_GT(preferred, 0.0f);
        EXPECT_FLOAT_EQ(line->GetRectTransform()->SizeDelta().y, preferred);
        EXPECT_FLOAT_EQ(line->GetRectTransform()->SizeDelta().x, HUDTaskEntry::WIDTH);
    }
    EXPECT_EQ(one->taskDescription->GetText(), "Cancel");
    // A second line of text would roughly double the height; asking for half as much again leaves
    // room for differences in spacing.
    EXPECT_GT(two->GetRectTransform()->SizeDelta().y, one->GetRectTransform()->SizeDelta().y * 1.5f);

    // The icon follows the step: not completed, then completed.
    EXPECT_EQ(SpriteName(one->taskIconGroup.Get()), "icon_task_bg");
    // Changes the step directly, without an event, so the line has to notice the new status by
    // itself within the next frame. The other task's line must keep its icon.
    shortTask->Actions()[0]->SetStatus(GameTaskActionStatus::Completed);
    s.Frames(1);
    EXPECT_EQ(SpriteName(one->taskIconGroup.Get()), "icon_task_completed_bg");
    EXPECT_EQ(SpriteName(two->taskIconGroup.Get()), "icon_task_bg");

    // Sabotage lines: the shared icon for lights, the map's own for the others.
    struct Case {
        GameSabotageType type;
        const char* path;
    };
    // Both sabotages share one repair task, so their lines read the same and differ in the icon
    // alone.
    const Case cases[] = {{GameSabotageType::Lights, "Textures/Minimap/MinimapIcons/Shared/Lights"},
                          {GameSabotageType::AlienAbduction, "Textures/Minimap/MinimapIcons/2/AlienAbduction"}};
    uint8_t id = 1;
    for (const Case& c : cases) {
        auto* sabotage = s.e.CreateObject("Sabotage")->AddComponent<LocalMapSabotage>();
        // The ids run from 1 up, so the second sabotage is a new one to the list and gets its own
        // entry.
        sabotage->id = id++;
        sabotage->sabotageType = c.type;
        // Points at the repair task with id 40, whose description becomes the text of the line.
        sabotage->targetTaskIds = {40};
        GameMapSabotageTriggeredEvent triggered;
        triggered.sabotage = sabotage;
        RaiseEvent(triggered);
        s.Frames(2);
        // The newest entry is the last one, which is the line of the sabotage raised just above.
        HUDTaskEntry* line = list->sabotageTaskEntries.back().second.Get();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->IconPath(), c.path);
        EXPECT_EQ(line->taskDescription->GetText(), "Turn on lights");
        ui::Image* icon = line->taskIconGroup.Get();
        ASSERT_NE(icon, nullptr);
        auto expected = AssetManager::Instance()->GetAsset<render::Sprite>(c.path);
        // Makes sure the picture exists, since a missing asset and an empty icon would otherwise
        // compare as equal.
        ASSERT_NE(expected, nullptr) << c.path;
        EXPECT_EQ(icon->sprite, expected) << c.path;
        EXPECT_EQ(line->taskDescription->Material(), font->material);
        EXPECT_FLOAT_EQ(line->GetRectTransform()->SizeDelta().y, line->taskDescription->PreferredHeight());
    }
    // The layout pass stacks the lines by their own heights.
    s.Frames(4);
    const float firstHeight = one->GetRectTransform()->SizeDelta().y;
    // Downwards is negative here, and the lines follow each other without a gap: the second begins
    // exactly where the first one ends.
    EXPECT_FLOAT_EQ(two->GetRectTransform()->AnchoredPosition().y, -firstHeight);
    std::string error;
    ASSERT_TRUE(s.Shot("game_task_list_icons.png", &error)) << error;
    // The round ends while both tasks still exist. They are declared after the scene and are
    // therefore destroyed before it.
    GameRoundEndedEvent ended;
    RaiseEvent(ended);
    s.Frames(1);
}

// Fills a map with a task, a repair and three sabotage points, announces it once, and checks the
// icon of each entry.
TEST(GameScenePlacement, TheMinimapShowsTaskRepairAndSabotageIcons) {
    GameScreen s({}, true);  // the map's data places the entries
    Crew(s, 4);
    s.Runner().LocalPlayer()->role = GamePlayerRole::Turncloak;  // sees the sabotages
    s.Configure();
    LocalMapScene::Install(s.e);
    auto* map = s.e.CreateObject("Map")->AddComponent<GameMap>();
    map->id = 1;
    // Creates a trigger and stores it in the map under its id. The repair flag is what later
    // decides between the two icons.
    auto trigger = [&](const char* id, engine::Vector3 at, bool repair) {
        auto* t = s.e.CreateObject(id)->AddComponent<LocalMapTaskTrigger>();
        t->id = id;
        t->isForSabotageTask = repair;
        t->GetTransform().SetPosition(at);
        t->SetIsInteractable(true);
        map->taskTriggers[t->id] = engine::Ref<LocalMapTaskTrigger>(t);
    };
    trigger("Task", {-22, 0, 14}, false);
    trigger("Repair", {26, 0, 4}, true);
    struct Case {
        uint8_t id;
        GameSabotageType type;
        engine::Vector3 at;
        const char* icon;
    };
    const Case cases[] = {{1, GameSabotageType::Lights, {-8, 0, -14}, "Lights"},
                          {2, GameSabotageType::AlienAbduction, {20, 0, -10}, "AlienAbduction"},
                          {3, GameSabotageType::Door, {-30, 0, -2}, "Door"}};
    for (const Case& c : cases) {
        auto* point = s.e.CreateObject("Sabotage")->AddComponent<LocalMapSabotage>();
        // The same id serves as the key in the map and as the means of finding the entry again
        // below.
        point->id = c.id;
        point->sabotageType = c.type;
        point->GetTransform().SetPosition(c.at);
        map->sabotages[c.id] = point;
    }
    s.Runner().localMap = engine::Ref<GameMap>(map);
    GameMapUpdatedEvent built;
    built.map = map;
    // Raised after the triggers and the sabotage points are in the map, at their places, because
    // the minimap makes its entries from the announced map.
    RaiseEvent(built);
    s.State(GameState::InGame);
    s.LocalState(s.Runner().LocalPlayer());
    RaiseEvent(GameRoundStartedEvent{});
    auto* minimap = s.Find<HUDMinimap>();
    ASSERT_NE(minimap, nullptr);
    minimap->Show(false);
    s.Frames(20);
    for (const HUDMinimapTask& t : minimap->tasks)
        if (t.task && t.task->id == "Task") {
            EXPECT_EQ(t.mainRect->AnchoredPosition(), minimap->ConvertFromWorldToLocal({-22, 0, 14}));
            // Guards the comparison above, which uses the minimap's own conversion and would also
            // pass if a missing scale put everything near the middle.
            EXPECT_GT(std::abs(t.mainRect->AnchoredPosition().x), 100.0f) << "placed by the map's scale";
        }

    // A task's place shows the task icon, a repair's the sabotage icon.
    ASSERT_EQ(minimap->tasks.size(), 2u);
    for (const HUDMinimapTask& t : minimap->tasks) {
        ASSERT_TRUE(t.mainRect && t.task);
        EXPECT_TRUE(t.mainRect->GetGameObject().ActiveSelf()) << t.task->id;
        EXPECT_EQ(SpriteName(t.mainRect->GetGameObject().GetComponent<ui::Image>()),
                  t.task->IsForSabotageTask() ? "icon_sabotage_bg" : "icon_task_bg")
            << t.task->id;
    }
    // Each sabotage point shows its type's icon.
    ASSERT_EQ(minimap->sabotages.size(), 3u);
    for (const Case& c : cases) {
        // Searched by id, so the test does not depend on the order in which the minimap keeps its
        // entries.
        auto it = std::find_if(minimap->sabotages.begin(), minimap->sabotages.end(),
                               [&](const HUDMinimapSabotage& m) { return m.sabotage && m.sabotage->id == c.id; });
        ASSERT_NE(it, minimap->sabotages.end()) << c.icon;
        EXPECT_TRUE(it->mainRect->GetGameObject().ActiveSelf()) << c.icon;
        // A sabotage entry carries its picture on a child object, while the task entries above
        // have theirs on the entry itself.
        engine::Transform* icon = it->mainRect->GetTransform().Find("EntryIcon");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(SpriteName(icon->GetGameObject().GetComponent<ui::Image>()), c.icon);
    }
    std::string error;
    ASSERT_TRUE(s.Shot("game_minimap_icons.png", &error)) << error;
}

}  // namespace
