// A full meeting in each core map's meeting room as the client shows it, at both window sizes
// and in every packaged language: the players stand at the room's spots and the match camera
// frames the room; seen through that camera, no text of the meeting panel (nor the message that
// opens the voting) lies on a player or its name tag, no player or tag reaches under the timer
// panel and every tag stays on the floor, off the room's walls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/EventManager.h"
#include "core/TransformExtensions.h"
#include "core/localization/LocalizationLanguageChangeEvent.h"
#include "core/localization/LocalizationService.h"
#include "hud/HUDStateMeetingWidget.h"
#include "match/GameMap.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "match/MatchTemplates.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/BuildScreenshots.h"
#include "ui/PopupMessage.h"
#include "ui/PopupMessageService.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/LobbySceneKit.h"
#include "tests/support/UiTestKit.h"
#include "match/GameRoomType.h"
#include "world/LocalMapRoom.h"
#include "world/LocalPlayerNameStatus.h"
#include "world/MapLayout.h"
#include "world/WorldMapTemplates.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr uint8_t kCrew = static_cast<uint8_t>(GamePlayerRole::Crewmate);
// A full meeting: a player on every spot of the room.
constexpr uint8_t kPlayers = 10;
// The room's walls are drawn inside its area; a tag keeps this far in from the area's edge.
constexpr float kWallBand = 0.5f;

// A screen rectangle in pixels, y up.
struct Box {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    void Add(engine::Vector3 p) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    std::string Describe() const {
        return "[" + std::to_string(int(x0)) + "," + std::to_string(int(y0)) + " .. " + std::to_string(int(x1)) + "," +
               std::to_string(int(y1)) + "]";
    }
};

Box UiBox(const engine::GameObject& g) {
    Box b;
    for (const auto& c : g.GetComponent<ui::RectTransform>()->GetWorldCorners()) b.Add(c);
    return b;
}

// The screen box of a world box through the camera.
Box Project(const render::Camera& camera, const render::Bounds& world) {
    Box b;
    const engine::Vector3 lo = world.Min(), hi = world.Max();
    for (int i = 0; i < 8; ++i)
        b.Add(camera.WorldToScreenPoint({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
    return b;
}

struct MeetingRoom {
    engine::Engine e;
    testsupport::LobbyScene scene;
    std::vector<GamePlayer*> players;
    int width, height;

    MeetingRoom(int32_t mapId, int w, int h) : width(w), height(h) { scene.mapId = mapId; }

    bool Start() {
        testsupport::InstallUi(e, width, height);
        if (!scene.Start(e, kFrame)) return false;
        players.push_back(scene.local);
        const char* names[] = {"Ann", "Bartholomew", "Cid",         "Dee", "Evangeline",
                               "Fay", "Gus",         "Maximiliana", "Ivo", "Jo"};
        scene.local->OnPlayerConfig(true, "Ann#1", names[0], 0, 0, {}, 0);
        for (uint8_t id = 2; id <= kPlayers; ++id) {
            auto* p = e.Instantiate<GamePlayer>(MatchTemplates::kPlayer);
            if (!p) return false;
            p->networkObject.Attach(10 + id, false, {}, {});
            p->networkObject.SetSender([](uint8_t, const net::Values&) { return true; });
            p->NetworkStart();
            p->OnPlayerId(id, false);
            p->OnPlayerState(false, false, false, kCrew);
            p->OnPlayerConfig(true, std::string(names[id - 1]) + "#1", names[id - 1], id - 1, 0, {}, 0);
            players.push_back(p);
        }
        e.StepFrames(3, kFrame);
        // The meeting: everyone at the spot of their id, the camera on the room.
        scene.runner->OnStateUpdated(static_cast<uint8_t>(GameState::InGame),
                                     static_cast<uint8_t>(GameState::MeetingReport), 0, 0, 1);
        LocalMapRoom* room = Room();
        if (!room) return false;
        for (GamePlayer* p : players) {
            const auto spot = room->GetSpawnPoint(p->id);
            if (!spot) return false;
            p->OnPlayerTeleported(1, spot->position, spot->rotation, true);
        }
        e.StepFrames(120, kFrame);
        return true;
    }
    LocalMapRoom* Room() {
        GameMap* map = scene.runner->LocalMap();
        if (!map) return nullptr;
        auto it = map->rooms.find(GameRoomType::Meeting);
        return it == map->rooms.end() ? nullptr : it->second.Get();
    }
    // The world box of a name tag's texts.
    static render::Bounds TagBounds(GamePlayer& p) {
        render::Bounds b{};
        bool any = false;
        for (auto* t : p.nameStatus->GetGameObject().GetComponentsInChildren<render::TextRenderer>()) {
            if (t->text.empty() || t->RenderedWidth() <= 0) continue;
            // The text lies in its local XY plane, centred on the object.
            const float w = t->RenderedWidth() / 2, h = t->RenderedHeight() / 2;
            for (engine::Vector3 corner : {engine::Vector3{-w, -h, 0}, {w, -h, 0}, {-w, h, 0}, {w, h, 0}}) {
                const engine::Vector3 at = t->GetTransform().TransformPoint(corner);
                if (!any)
                    b = {at, {}}, any = true;
                else
                    b.Encapsulate({at, {}});
            }
        }
        return b;
    }
    // A standing character: from its feet to the top of its head, a body wide.
    static render::Bounds BodyBounds(GamePlayer& p) {
        const engine::Vector3 at = p.Position();
        return render::Bounds::FromMinMax({at.x - 0.6f, at.y, at.z - 0.6f}, {at.x + 0.6f, at.y + 2, at.z + 1.9f});
    }
};

struct Setting {
    int32_t mapId;
    const char* sku;
    int width, height;
};

struct MeetingRoomLayout : ::testing::TestWithParam<Setting> {};

TEST_P(MeetingRoomLayout, TextsTagsAndTimerPanelKeepClearOfEachOther) {
    const Setting& setting = GetParam();
    MeetingRoom m(setting.mapId, setting.width, setting.height);
    ASSERT_TRUE(m.Start()) << "the game scene, the map and ten players in its meeting room";
    auto* meeting = m.e.FindObjectOfType<HUDStateMeetingWidget>(true);
    ASSERT_TRUE(meeting && meeting->IsVisible()) << "the meeting panel shows";
    render::Camera* camera = render::Camera::Main();
    ASSERT_NE(camera, nullptr);
    auto layout = WorldMapTemplates::LoadLayout(m.e, setting.sku);
    ASSERT_TRUE(layout) << layout.Error();
    const MapLayoutObject* area = nullptr;
    for (const MapLayoutObject& o : layout.Value().objects)
        if (o.kind == MapLayoutKind::Room && o.roomType == GameRoomType::Meeting) area = &o;
    ASSERT_NE(area, nullptr);
    const float floorNorth = area->at.y + area->size.y / 2 - kWallBand;
    const float floorSouth = area->at.y - area->size.y / 2 + kWallBand;
    const std::string size = std::string(setting.sku) + "_" + std::to_string(m.width) + "x" + std::to_string(m.height);

    engine::Transform* timerT = TransformExtensions::FindRecursive(&meeting->GetTransform(), "HUDMeetingTimer");
    ASSERT_NE(timerT, nullptr);
    const Box timer = UiBox(timerT->GetGameObject());

    engine::Ref<PopupMessage> lastMessage;
    for (const char* language : {"EN", "ES", "PT", "KO"}) {
        SCOPED_TRACE(std::string(language) + " " + size);
        LocalizationLanguageChangeEvent change;
        change.languageName = language;
        EventManager::Instance()->Trigger(change);
        m.e.StepFrames(10, kFrame);
        // The meeting opened in this language, with both tips on: the discussion tip shows first,
        // the vote tip once voting opens.
        meeting->Hide(true);
        meeting->Show(true);
        // The message that opens the voting, as the timer shows it (the last language's one gone).
        if (PopupMessage* last = lastMessage.Get()) engine::Destroy(&last->GetGameObject());
        PopupMessage* message = PopupMessageService::Instance()->ShowMessage(TranslateOrKey("cast_your_vote"));
        lastMessage = message;
        ASSERT_TRUE(message && message->messageRect);
        meeting->discussionTip->SetActive(true);
        meeting->voteTip->SetActive(true);
        m.e.StepFrames(2, kFrame);
        testsupport::WriteScreenshot(std::string("meeting_room_") + language + "_" + size);

        std::vector<std::pair<std::string, Box>> texts;
        for (const char* name : {"Instructions", "VoteTip", "DiscussionTip"}) {
            engine::Transform* t = TransformExtensions::FindRecursive(&meeting->GetTransform(), name);
            ASSERT_NE(t, nullptr) << name;
            auto* label = t->GetGameObject().GetComponent<ui::Text>();
            ASSERT_TRUE(label && !label->GetText().empty()) << name << " shows a text";
            texts.emplace_back(name, UiBox(t->GetGameObject()));
        }
        texts.emplace_back("the voting message", UiBox(message->messageRect->GetGameObject()));
        int tags = 0;
        for (GamePlayer* p : m.players) {
            const render::Bounds tagWorld = MeetingRoom::TagBounds(*p);
            if (tagWorld.size.x <= 0) continue;
            ++tags;
            const Box tag = Project(*camera, tagWorld), body = Project(*camera, MeetingRoom::BodyBounds(*p));
            EXPECT_LE(tagWorld.Max().z, floorNorth) << p->name << "'s tag reaches the north wall";
            EXPECT_GE(tagWorld.Min().z, floorSouth) << p->name << "'s tag reaches the south wall";
            EXPECT_FALSE(tag.Overlaps(timer))
                << p->name << "'s tag " << tag.Describe() << " under the timer " << timer.Describe();
            EXPECT_FALSE(body.Overlaps(timer)) << p->name << " under the timer";
            // Clear of the timer panel by a line, so a tag does not read as part of it.
            EXPECT_LE(tag.y1, timer.y0 - 40)
                << p->name << "'s tag " << tag.Describe() << " right under the timer " << timer.Describe();
            for (const auto& [name, box] : texts) {
                EXPECT_FALSE(box.Overlaps(tag))
                    << name << " " << box.Describe() << " on " << p->name << "'s tag " << tag.Describe();
                EXPECT_FALSE(box.Overlaps(body))
                    << name << " " << box.Describe() << " on " << p->name << " " << body.Describe();
            }
            for (const auto& [name, box] : texts) EXPECT_FALSE(box.Overlaps(timer)) << name << " under the timer";
        }
        EXPECT_EQ(tags, kPlayers) << "every player shows its name tag";
        testsupport::LayoutCheckOptions options;
        options.width = m.width;
        options.height = m.height;
        const auto faults = testsupport::CheckLayout(m.e, options);
        EXPECT_TRUE(faults.empty()) << testsupport::Describe(faults);
    }
}

INSTANTIATE_TEST_SUITE_P(MapsAndSizes, MeetingRoomLayout,
                         ::testing::Values(Setting{1, "map-spaceship", 1920, 1080},
                                           Setting{1, "map-spaceship", 1280, 720},
                                           Setting{2, "map-hauntedmansion", 1920, 1080},
                                           Setting{2, "map-hauntedmansion", 1280, 720}));

}  // namespace
