// The lobby's match settings object in the game scene: only the lobby leader reaches it, and
// using it opens the match settings screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "core/EventManager.h"
#include "core/localization/LocalizationLanguageChangeEvent.h"
#include "core/data/DataService.h"
#include "core/input/InputService.h"
#include "core/SceneLoadedEvent.h"
#include "hud/GameConfigurationWidget.h"
#include "match/GameMap.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "match/MatchTemplates.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/physics/Collider.h"
#include "tests/support/BuildScreenshots.h"
#include "tests/support/LobbySceneKit.h"
#include "tests/support/UiTestKit.h"
#include "app/ClientSceneTemplates.h"
#include "world/GameLobbyManager.h"
#include "world/GameSettingsInteractableHandler.h"
#include "world/InteractableActor.h"
#include "world/LocalPlayerNameStatus.h"
#include "world/MenuInteractableBuilder.h"
#include "world/MenuInteractableMessage.h"
#include "world/SortableRenderer.h"
#include "match/GameRoomType.h"
#include "world/MapLayout.h"
#include "world/MapLayoutBuilder.h"
#include "world/WorldMapTemplates.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "world/MenuInteractableObject.h"

namespace {

constexpr float kFrame = 1.0f / 60;
// The role handed to each OnPlayerState call stays the same, so the leader flag is the only thing
// that changes between them.
constexpr uint8_t kCrew = static_cast<uint8_t>(GamePlayerRole::Crewmate);

// Starts a full lobby scene for each test and keeps the runner, the map and the local player; the
// helper that started it ends with SetUp. The desk and the actor are looked up on each call and
// not stored.
struct LobbySettings : ::testing::Test {
    engine::Engine e;
    GameRunner* runner = nullptr;
    GameMap* map = nullptr;
    GamePlayer* local = nullptr;

    void SetUp() override {
        // The screen is set up first, as the scene started below brings its own widgets.
        testsupport::InstallUi(e, 1920, 1080);
        testsupport::LobbyScene scene;
        ASSERT_TRUE(scene.Start(e, kFrame));
        runner = scene.runner;
        map = scene.map;
        local = scene.local;
    }

    GameSettingsInteractableHandler* Guard() { return e.FindObjectOfType<GameSettingsInteractableHandler>(true); }
    // The desk is reached through the handler's own reference, so the tests look at the very
    // object that the handler guards. Null when either is missing.
    MenuInteractableObject* Desk() {
        auto* g = Guard();
        return g ? g->lobbySettingsInteractable.Get() : nullptr;
    }
    InteractableActor* Actor() { return local->GetGameObject().GetComponentInChildren<InteractableActor>(true); }
    // The actor has no list for a type until something of it registers, so a missing list counts
    // as not listed.
    bool ActorLists(MenuInteractableObject* o) {
        const auto* list = Actor()->GetInteractablesByType(InteractableType::MapInteraction);
        if (!list) return false;
        for (const auto& r : *list)
            if (r.Get() == o) return true;
        return false;
    }
    // Puts the player on the floor 1.6 units to the desk's east by a teleport, then runs 20
    // frames, a third of a second, for the contacts and the pick to settle. The desk must exist.
    void StandAtDesk() {
        const engine::Vector3 at = Desk()->GetTransform().Position();
        local->OnPlayerTeleported(1, {at.x + 1.6f, 0, at.z}, engine::Quaternion::Identity(), true);
        e.StepFrames(20, kFrame);
    }
};

// Goes through three states: not leader, leader, and no longer leader. The player is placed at the
// desk once and never walks away, so each change in highlight or use comes from the leader flag
// alone.
TEST_F(LobbySettings, TheLeaderWalksUpAndOpensTheMatchSettings) {
    auto* lobby = e.FindObjectOfType<GameLobbyManager>(true);
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(lobby->currentLobby) << "the spaceship's lobby decoration";
    ASSERT_NE(Guard(), nullptr) << "the lobby carries the settings object";
    MenuInteractableObject* desk = Desk();
    ASSERT_NE(desk, nullptr);
    auto* editor = e.FindObjectOfType<GameConfigurationWidget>(true);
    ASSERT_NE(editor, nullptr) << "the match settings screen of the game scene";
    ASSERT_NE(Actor(), nullptr);

    // Not the leader: no collider, no title, nothing to use.
    EXPECT_FALSE(Guard()->settingsObjCollider->Enabled());
    EXPECT_FALSE(Guard()->settingsTitle->ActiveSelf());
    StandAtDesk();
    EXPECT_FALSE(desk->isActionHighlighted);
    // With its collider off the desk makes no contact, so it never gets on the actor's list
    // however near the player stands.
    EXPECT_FALSE(ActorLists(desk));

    // Made leader: the object comes alive and the use key opens the settings.
    local->OnPlayerState(true, false, false, kCrew);
    e.StepFrames(20, kFrame);
    EXPECT_TRUE(Guard()->settingsObjCollider->Enabled());
    EXPECT_TRUE(Guard()->settingsTitle->ActiveSelf());
    EXPECT_TRUE(desk->isRangeHighlighted);
    EXPECT_TRUE(desk->isActionHighlighted);
    auto* prompt = desk->GetGameObject().GetComponent<MenuInteractableMessage>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->isMessageVisible);
    testsupport::WriteScreenshot("lobby_settings_object");
    // The desk's texts lie on the floor: the player standing by the desk is drawn over them.
    ASSERT_TRUE(local->sortableRenderer);
    engine::Transform* promptText = desk->GetTransform().Find(MenuInteractableBuilder::kPromptName);
    ASSERT_NE(promptText, nullptr);
    // Both labels are checked: the title that the handler shows and hides, and the prompt under
    // the desk.
    for (engine::GameObject* label : {Guard()->settingsTitle.Get(), &promptText->GetGameObject()}) {
        auto* text = label->GetComponent<render::TextRenderer>();
        ASSERT_NE(text, nullptr);
        EXPECT_LT(text->sortingOrder, local->sortableRenderer->order) << label->Name();
    }
    // Without a context the key presses below would have nowhere to go, so this tells a missing
    // context from a desk that does not respond.
    ASSERT_NE(InputService::Instance()->CurrentContext(), nullptr) << "the game scene's input context";
    // Press and release are both sent, as in a real key stroke, and 40 frames, about 0.67 s, leave
    // time for the screen to open.
    InputService::Instance()->TriggerActionKey();
    InputService::Instance()->TriggerActionKeyUp();
    e.StepFrames(40, kFrame);
    EXPECT_TRUE(editor->IsVisible()) << "the settings object opens the match settings";
    testsupport::WriteScreenshot("lobby_settings_screen");
    // Closed before leadership is taken away, so that the last check cannot be decided by a screen
    // still open from this step.
    editor->Hide(true);
    e.StepFrames(5, kFrame);

    // Leadership passes on: the highlight goes at once and the object cannot be used.
    local->OnPlayerState(false, false, false, kCrew);
    // Two frames only, against the 20 allowed for turning on: the desk must let go without waiting
    // for the player to leave.
    e.StepFrames(2, kFrame);
    EXPECT_FALSE(Guard()->settingsObjCollider->Enabled());
    EXPECT_FALSE(Guard()->settingsTitle->ActiveSelf());
    EXPECT_FALSE(desk->isActionHighlighted);
    EXPECT_FALSE(ActorLists(desk));
    // The same key stroke and the same 40 frames as before, so a screen that merely opened late
    // would be noticed.
    InputService::Instance()->TriggerActionKey();
    InputService::Instance()->TriggerActionKeyUp();
    e.StepFrames(40, kFrame);
    EXPECT_FALSE(editor->IsVisible());
}

// The lobby's floor texts of every packaged map with a lobby: each lies whole on the lobby's
// floor; the settings title lies by its desk, clear of every row of spawning players and their
// name tags, in every language.
TEST(LobbyFloorTexts, StayOnTheFloorAndOffTheSpawnPoints) {
    engine::Engine e;
    testsupport::InstallUi(e, 1920, 1080);
    WorldMapTemplates::Register(e);
    int lobbies = 0;
    std::set<std::string> titles;
    for (const char* language : {"EN", "PT", "ES", "KO"})
        for (const char* sku : WorldMapTemplates::kPackagedMaps) {
            SCOPED_TRACE(std::string(sku) + " " + language);
            LocalizationLanguageChangeEvent change;
            change.languageName = language;
            // Sent before the lobby is instantiated, so that its texts are created in this
            // language.
            EventManager::Instance()->Trigger(change);
            auto layout = WorldMapTemplates::LoadLayout(e, sku);
            ASSERT_TRUE(layout) << layout.Error();
            // A map without lobby objects has nothing to check and is not counted in lobbies.
            if (layout.Value().lobby.empty()) continue;
            const MapLayoutObject* room = nullptr;
            for (const MapLayoutObject& o : layout.Value().objects)
                if (o.kind == MapLayoutKind::Room && o.roomType == GameRoomType::Lobby) room = &o;
            ASSERT_NE(room, nullptr);
            ++lobbies;
            engine::GameObject* lobby = e.Instantiate(std::string(GameLobbyManager::kLobbyFolder) + sku);
            ASSERT_NE(lobby, nullptr);
            // A text's footprint on the floor: its drawn width along x, its lines along z.
            struct Box {
                float x0, z0, x1, z1;
            };
            // The box is centred on the text's position: a text 4 wide at x = 10 reaches from 8 to
            // 12. The width is measured from the current string, so it differs between languages.
            const auto footprint = [&](render::TextRenderer& text) {
                const float w = text.Measure(render::RenderSystem::Fonts(e));
                const float h = text.RenderedHeight();
                const engine::Vector3 at = text.GetTransform().Position();
                return Box{at.x - w / 2, at.z - h / 2, at.x + w / 2, at.z + h / 2};
            };
            int prompts = 0;
            for (auto* text : lobby->GetComponentsInChildren<render::TextRenderer>(true)) {
                const std::string& name = text->GetGameObject().Name();
                if (name != MenuInteractableBuilder::kPromptName && name != MapLayoutBuilder::kSettingsTitleName)
                    continue;
                SCOPED_TRACE(name + " \"" + text->text + "\"");
                ASSERT_FALSE(text->text.empty());
                // Adds one for each prompt. The total is checked after the loop, so a lobby whose
                // prompts were absent or renamed cannot pass by having nothing to test.
                prompts += name == MenuInteractableBuilder::kPromptName;
                const Box b = footprint(*text);
                // The room's position is its centre, so each edge lies half its size away.
                EXPECT_GE(b.x0, room->at.x - room->size.x / 2) << "runs off the floor to the west";
                EXPECT_LE(b.x1, room->at.x + room->size.x / 2) << "runs off the floor to the east";
                EXPECT_GE(b.z0, room->at.y - room->size.y / 2);
                EXPECT_LE(b.z1, room->at.y + room->size.y / 2);
                // What follows holds for the title only; a prompt just has to stay on the floor.
                if (name != MapLayoutBuilder::kSettingsTitleName) continue;
                titles.insert(text->text);
                // By the desk, clear of it and large enough to read.
                auto* desk = text->GetTransform().Parent();
                auto* look =
                    desk->Find(MapLayoutBuilder::kLookName)->GetGameObject().GetComponent<render::SpriteRenderer>();
                ASSERT_NE(look, nullptr);
                const engine::Vector3 d = desk->Position();
                // Taken from the size of the desk's drawn sprite, not its collider, since the
                // title must not cover the picture.
                const Box deskBox{d.x - look->size.x / 2, d.z - look->size.y / 2, d.x + look->size.x / 2,
                                  d.z + look->size.y / 2};
                // Two boxes are apart as soon as they are clear of each other on one side. Edges
                // that just touch count as apart.
                EXPECT_TRUE(b.x0 >= deskBox.x1 || b.x1 <= deskBox.x0 || b.z0 >= deskBox.z1 || b.z1 <= deskBox.z0)
                    << "lies over the desk";
                // The gap along an axis is 0 where the boxes overlap on it. A title starting 1
                // unit east of the desk and level with it has gaps of 1 and 0, and the larger one,
                // 1, is under the limit.
                const float gapX = std::max({deskBox.x0 - b.x1, b.x0 - deskBox.x1, 0.0f});
                const float gapZ = std::max({deskBox.z0 - b.z1, b.z0 - deskBox.z1, 0.0f});
                EXPECT_LT(std::max(gapX, gapZ), 2.5f) << "far from its desk";
                EXPECT_GE(text->lineHeight, 0.5f) << "too small to read";
                // No player who spawns, on any row, stands on it or floats a name tag over it: a row
                // covers the floor from its feet (a little below the spawn point) up to the top of its
                // name tags, which stand over the head and step up when crowded.
                const float tagTop = LocalPlayerNameStatus{}.offset.z +
                                     LocalPlayerNameStatus::kStaggerStep * LocalPlayerNameStatus::kMaxStagger + 0.3f;
                // Only z is compared, so a spawn point blocks its whole row from west to east. For
                // one at z = 0 the title must end below -0.5 or begin above tagTop.
                for (const engine::Vector2& spawn : room->spawns)
                    EXPECT_TRUE(b.z1 < spawn.y - 0.5f || b.z0 > spawn.y + tagTop)
                        << "lies under the row of players spawning at " << spawn.x << "," << spawn.y;
                // Nor under any lobby object.
                for (const MapLayoutObject& o : layout.Value().lobby) {
                    // The title's own desk, already tested above with its drawn size.
                    if (o.kind == MapLayoutKind::LobbySettings) continue;
                    EXPECT_TRUE(b.x1 <= o.at.x - o.size.x / 2 || b.x0 >= o.at.x + o.size.x / 2 ||
                                b.z1 <= o.at.y - o.size.y / 2 || b.z0 >= o.at.y + o.size.y / 2)
                        << "lies under " << o.id;
                }
            }
            EXPECT_EQ(prompts, 2) << "the desk's and the wardrobe's prompts";
            // Removed after each round, so lobbies do not pile up in the one engine the loops
            // share.
            engine::Destroy(lobby);
        }
    // Counted once per map and language, so with four languages a single map with a lobby is
    // enough.
    EXPECT_GE(lobbies, 4);
    // Exactly four different strings: two languages with the same title, such as one left
    // untranslated, would give fewer, and maps that differ within a language would give more.
    EXPECT_EQ(titles.size(), 4u) << "the title in each language";
    // The event manager is shared beyond this test's engine, so the language is set back to
    // English for whatever runs next.
    LocalizationLanguageChangeEvent english;
    english.languageName = "EN";
    EventManager::Instance()->Trigger(english);
}

}  // namespace
