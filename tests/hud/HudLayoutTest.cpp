// The game scene's screens at both window sizes, as a player meets them: the lobby (with the
// chat opened by its button), a round, a meeting and the result. Each gets a screenshot and the
// layout check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "characters/CharacterTemplates.h"
#include "core/SceneLoadedEvent.h"
#include "core/ToggleFPSDisplayEvent.h"
#include "core/TransformExtensions.h"
#include "core/localization/LocalizationLanguageChangeEvent.h"
#include "core/data/DataService.h"
#include "core/input/InputService.h"
#include "hud/HUDChatButton.h"
#include "hud/HUDChatInput.h"
#include "hud/HUDFpsCounter.h"
#include "hud/HUDLobbyPlayersList.h"
#include "hud/HUDMinimap.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "hud/HUDStateLobbyWidget.h"
#include "hud/HUDStateMeetingWidget.h"
#include "hud/HUDTaskCompletion.h"
#include "hud/MatchVanillaResultWidget.h"
#include "hud/UIDialogueAutoWriter.h"
#include "hud/UiHudIndicatorAudio.h"
#include "hud/UiHudIndicators.h"
#include "core/audio/emitters/LocalAudioAtPositionEvent.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/hud/HudScreens.h"
#include "tests/hud/HudWindowInput.h"
#include "tests/support/DrawCensus.h"
#include "tests/support/LayoutCheck.h"

namespace {

using Size = std::pair<int, int>;

struct Screen : hudtest::GameScreen {
    int width, height;
    explicit Screen(Size size)
        : GameScreen(
              {}, false,
              [](engine::Engine& engine) {
                  CharacterTemplates::Register(engine);
                  InputService::Instance();  // as at start-up: keys and the chat button reach the chat
              },
              size.first, size.second),
          width(size.first),
          height(size.second) {
        SceneLoadedEvent loaded;  // as the scene transition announces it: the game's keys take over
        loaded.name = ClientSceneTemplates::kGameScene;
        RaiseEvent(loaded);
        DataService::Instance()->FetchGameData();
        const char* names[] = {"Ann", "Bob", "Cid", "Dee", "Eve", "Fay"};
        for (uint8_t id = 1; id <= 6; ++id) {
            GamePlayer* p = match->AddPlayer(id, names[id - 1], id == 1);
            p->role = id == 2 ? GamePlayerRole::Turncloak : GamePlayerRole::Crewmate;
            p->looks.color = engine::Color{0.2f + 0.1f * id, 0.5f, 0.9f - 0.1f * id, 1};
        }
        Runner().LocalPlayer()->isLeader = true;
        Configure();
    }
    std::string Tag(const std::string& what) const {
        return what + "_" + std::to_string(width) + "x" + std::to_string(height);
    }
    // A screenshot and the layout check of what is shown now.
    void Check(const std::string& what) {
        std::string error;
        EXPECT_TRUE(Shot("hud_" + Tag(what) + ".png", &error)) << error;
        testsupport::LayoutCheckOptions options;
        options.width = width;
        options.height = height;
        const auto faults = testsupport::CheckLayout(e, options);
        EXPECT_TRUE(faults.empty()) << Tag(what) << testsupport::Describe(faults);
        const auto census = testsupport::TakeDrawCensus(e);
        EXPECT_TRUE(census.faults.empty()) << Tag(what) << testsupport::Describe(census.faults);
    }
    ui::RectTransform* Rect(engine::Component* c) {
        return c ? c->GetGameObject().GetComponent<ui::RectTransform>() : nullptr;
    }
};

// Screen-pixel boxes of two rects overlap.
bool Overlap(const ui::RectTransform& a, const ui::RectTransform& b) {
    const auto ca = a.GetWorldCorners(), cb = b.GetWorldCorners();
    return ca[0].x < cb[2].x - 0.5f && cb[0].x < ca[2].x - 0.5f && ca[0].y < cb[2].y - 0.5f && cb[0].y < ca[2].y - 0.5f;
}

// The screen box of a rect and its active descendants (an icon may hang outside its frame).
struct Extent {
    float x0, y0, x1, y1;
};
Extent ExtentOf(engine::Transform& t) {
    Extent e{1e9f, 1e9f, -1e9f, -1e9f};
    if (!t.GetGameObject().ActiveInHierarchy()) return e;
    if (auto* rt = t.GetGameObject().GetComponent<ui::RectTransform>())
        for (const auto& c : rt->GetWorldCorners()) {
            e.x0 = std::min(e.x0, c.x);
            e.y0 = std::min(e.y0, c.y);
            e.x1 = std::max(e.x1, c.x);
            e.y1 = std::max(e.y1, c.y);
        }
    for (engine::Transform* child : t.Children()) {
        const Extent c = ExtentOf(*child);
        e = {std::min(e.x0, c.x0), std::min(e.y0, c.y0), std::max(e.x1, c.x1), std::max(e.y1, c.y1)};
    }
    return e;
}
bool Apart(const Extent& a, const Extent& b) {
    return a.x1 <= b.x0 + 0.5f || b.x1 <= a.x0 + 0.5f || a.y1 <= b.y0 + 0.5f || b.y1 <= a.y0 + 0.5f;
}

class HudLayout : public ::testing::TestWithParam<Size> {};

TEST_P(HudLayout, TheLobbyWithItsChatOpenKeepsThePlayersListInView) {
    Screen s(GetParam());
    hudtest::WindowInput window(s.e);
    s.Runner().OnShareCodeUpdated("K7Q2ZP");
    s.State(GameState::Lobby);
    window.Frames(40);
    ASSERT_TRUE(s.Find<HUDStateLobbyWidget>()->IsVisible());
    s.Check("lobby");

    auto* chat = s.Find<HUDChatInput>();
    ASSERT_FALSE(chat->IsVisible());
    window.Click(s.Find<HUDChatButton>()->GetGameObject());
    window.Frames(40);
    ASSERT_TRUE(chat->IsVisible()) << "the chat button opens the chat";
    auto* players = s.Rect(s.Find<HUDLobbyPlayersList>());
    ASSERT_NE(players, nullptr);
    EXPECT_FALSE(Overlap(*s.Rect(chat), *players)) << "the open chat lies over the players list";
    s.Check("lobby_chat");
}

// The fishing lobby's own panels and a full lobby's players list keep clear of each other and of
// the lobby's buttons.
TEST_P(HudLayout, TheFishingLobbyAndAFullLobbyKeepEveryPanelApart) {
    struct Case {
        const char* what;
        GameMode mode;
        int players;
    };
    for (const Case& c : {Case{"fishing_lobby", GameMode::Fishing, 6}, Case{"lobby_12", GameMode::Core, 12}}) {
        SCOPED_TRACE(c.what);
        Screen s(GetParam());
        hudtest::WindowInput window(s.e);
        for (uint8_t id = 7; id <= c.players; ++id) s.match->AddPlayer(id, "Player" + std::to_string(id), false);
        s.Configure(c.mode);
        s.Runner().OnShareCodeUpdated("K7Q2ZP");
        s.State(GameState::Lobby);
        window.Frames(60);
        ASSERT_TRUE(s.Find<HUDStateLobbyWidget>()->IsVisible());
        s.Check(c.what);
        auto* list = s.Find<HUDLobbyPlayersList>();
        ASSERT_NE(list, nullptr);
        const Extent players = ExtentOf(list->GetTransform());
        int others = 0;
        for (const char* name : {"LeaveButton", "HUDFishingQuests", "HUDFishingData", "HUDFishingLeaderboard",
                                 "FishingInventory", "ShareCode", "StartControl", "SettingsView"}) {
            engine::Transform* t =
                TransformExtensions::FindRecursive(s.Find<HUDStateLobbyWidget>()->GetTransform().Root(), name);
            if (!t || !t->GetGameObject().ActiveInHierarchy() ||
                ui::CanvasGroup::EffectiveAlpha(t->GetGameObject()) <= 0.01f)
                continue;
            ++others;
            EXPECT_TRUE(Apart(players, ExtentOf(*t))) << "the players list runs over " << name;
        }
        EXPECT_GE(others, 2);
    }
}

// The frame-rate read-out, once switched on, stands clear of every button of the lobby, a round,
// a meeting and the match's settings screen.
TEST_P(HudLayout, TheFrameRateReadoutCoversNoButton) {
    Screen s(GetParam());
    hudtest::WindowInput window(s.e);
    ToggleFPSDisplayEvent on;
    on.shouldRender = true;
    RaiseEvent(on);
    auto* counter = s.Find<HUDFpsCounter>();
    ASSERT_NE(counter, nullptr);
    auto* readout = TransformExtensions::FindRecursive(&counter->GetTransform(), "FPSTxt");
    ASSERT_NE(readout, nullptr);
    struct Step {
        const char* what;
        std::function<void()> go;
    };
    const Step steps[] = {
        {"lobby", [&] { s.State(GameState::Lobby); }},
        {"round", [&] { s.State(GameState::InGame); }},
        {"settings", [&] { window.Key(SDLK_ESCAPE); }},
        {"meeting",
         [&] {
             window.Key(SDLK_ESCAPE);
             s.State(GameState::MeetingReport, 60000, 3);
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.go();
        window.Frames(60);
        ASSERT_TRUE(readout->GetGameObject().ActiveInHierarchy());
        ASSERT_FALSE(readout->GetGameObject().GetComponent<ui::Text>()->GetText().empty());
        s.Check(std::string("fps_") + step.what);
        const Extent fps = ExtentOf(*readout);
        int buttons = 0;
        for (auto* button : s.e.FindObjectsOfType<ui::Button>()) {
            engine::GameObject& g = button->GetGameObject();
            if (!g.ActiveInHierarchy() || ui::CanvasGroup::EffectiveAlpha(g) <= 0.01f) continue;
            ++buttons;
            EXPECT_TRUE(Apart(ExtentOf(g.GetTransform()), fps)) << "the read-out lies over " << g.Name();
        }
        EXPECT_GT(buttons, 0);
    }
}

TEST_P(HudLayout, ARoundAMeetingAndTheResultFitTheWindow) {
    Screen s(GetParam());
    hudtest::WindowInput window(s.e);
    s.Runner().networkObject.SetInitialFields({24, 6});
    s.State(GameState::InGame);
    s.LocalState(s.Runner().LocalPlayer());
    window.Frames(40);
    s.Check("round");
    // The map, opened with Tab, lies clear of the round's buttons around it.
    window.Key(SDLK_TAB);
    window.Frames(30);
    auto* minimap = s.Find<HUDMinimap>();
    ASSERT_TRUE(minimap->IsVisible()) << "Tab opens the map";
    s.Check("round_map");
    const Extent map = ExtentOf(minimap->GetTransform());
    int buttons = 0;
    for (auto* button : s.e.FindObjectsOfType<ui::Button>()) {
        engine::GameObject& g = button->GetGameObject();
        if (TransformExtensions::FindRecursive(&minimap->GetTransform(), g.Name()) == &g.GetTransform()) continue;
        if (ui::CanvasGroup::EffectiveAlpha(g) <= 0.01f) continue;
        ++buttons;
        EXPECT_TRUE(Apart(ExtentOf(g.GetTransform()), map)) << g.Name() << " lies over the map";
    }
    EXPECT_GT(buttons, 0);
    window.Key(SDLK_TAB);
    window.Frames(30);

    s.State(GameState::MeetingReport, 60000, 3);
    window.Frames(10);
    s.Runner().OnVoteCasted(3, 2);
    window.Frames(40);
    auto* meeting = s.Find<HUDStateMeetingWidget>();
    ASSERT_TRUE(meeting->IsVisible());
    s.Check("meeting");
    // The panels along the top stand side by side, the task bar's icon whole on screen.
    auto* timer = TransformExtensions::FindRecursive(&meeting->GetTransform(), "HUDMeetingTimer");
    ASSERT_TRUE(timer && meeting->taskBarProgress);
    const Extent bar = ExtentOf(meeting->taskBarProgress->GetTransform());
    EXPECT_TRUE(Apart(bar, ExtentOf(*timer))) << "the task bar runs under the meeting timer";
    EXPECT_GE(bar.x0, 0.0f) << "the task bar's icon is clipped by the window's edge";
    // The chat shows through the meeting at the left edge: the players stand in the meeting room
    // in the middle of the window (its west wall a little over a fifth of the width in), and
    // are voted for by pointing at them, so the panel must not lie over them.
    auto* chat = s.Find<HUDChatInput>();
    ASSERT_TRUE(chat->IsVisible());
    const Extent panel = ExtentOf(chat->GetTransform());
    EXPECT_LE(panel.x1, 0.27f * s.width) << "the meeting's chat lies over the meeting room";
    EXPECT_GE(panel.x0, 0.0f);

    s.State(GameState::InGame);
    window.Frames(10);
    s.Runner().OnRoundEnded(false, {1, 3, 4}, "tasks", false, false);
    auto* result = s.Find<MatchVanillaResultWidget>();
    for (int i = 0; i < 600 && (result->winInfoTitle->entry->GetText() != "All Task" ||
                                result->winInfoSubTitle->entry->GetText() != "Complete");
         ++i)
        window.Frame();
    ASSERT_TRUE(result->IsVisible());
    EXPECT_EQ(result->winInfoTitle->entry->GetText(), "All Task");
    EXPECT_EQ(result->winInfoSubTitle->entry->GetText(), "Complete");
    window.Frames(30);
    s.Check("result");

    // Back in the lobby the chat stands beside the players list again.
    s.State(GameState::Lobby);
    window.Frames(20);
    auto* players = s.Rect(s.Find<HUDLobbyPlayersList>());
    ASSERT_NE(players, nullptr);
    EXPECT_FALSE(Overlap(*s.Rect(chat), *players)) << "the lobby's chat lies over the players list";
}

// The lobby and the meeting in each language: the captions are translated and still fit.
TEST_P(HudLayout, TheLobbyAndTheMeetingInEachLanguage) {
    Screen s(GetParam());
    hudtest::WindowInput window(s.e);
    struct Language {
        const char* code;
        const char* start;  // the start button's caption
    };
    const Language languages[] = {
        {"PT", "INICIAR"}, {"ES", "EMPEZAR"}, {"KO", "\xEC\x8B\x9C\xEC\x9E\x91"}, {"EN", "START"}};
    for (const Language& l : languages) {
        SCOPED_TRACE(l.code);
        LocalizationLanguageChangeEvent change;
        change.languageName = l.code;
        RaiseEvent(change);
        s.State(GameState::Lobby);
        window.Frames(40);
        auto* lobby = s.Find<HUDStateLobbyWidget>();
        ASSERT_TRUE(lobby->IsVisible());
        auto* start = lobby->startButton->GetGameObject().GetComponentInChildren<ui::Text>();
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(start->GetText(), l.start);
        s.Check(std::string("lobby_") + l.code);
        s.State(GameState::MeetingReport, 60000, 3);
        window.Frames(40);
        ASSERT_TRUE(s.Find<HUDStateMeetingWidget>()->IsVisible());
        s.Check(std::string("meeting_") + l.code);
    }
}

// A heard footstep is marked at the same place relative to the window at both sizes: its offset
// from the centre is a share of the window's size.
TEST(HudLayoutAcrossSizes, AHeardFootstepIsMarkedAtTheSameShareOfTheWindow) {
    std::vector<engine::Vector2> shares;
    for (Size size : {Size{1920, 1080}, Size{1280, 720}}) {
        Screen s(size);
        s.Runner().LocalPlayer()->role = GamePlayerRole::Turncloak;
        s.Runner().settings.visionTurncloakModifier = 0.0f;
        s.State(GameState::InGame);
        s.Frames(60);
        auto* indicators = s.Find<UiHudIndicators>();
        ASSERT_TRUE(indicators->isTurncloakAndInGame);
        std::string error;
        ASSERT_TRUE(s.Shot("hud_" + s.Tag("round_turncloak") + ".png", &error))
            << error;  // a drawn frame sizes the canvas
        LocalAudioAtPositionEvent step;
        step.playerId = 2;
        step.type = IndicatorAudioType::Footstep;
        step.position = {4, 0, 3};
        RaiseEvent(step);
        ASSERT_EQ(indicators->playerAudioIndicators.count(2), 1u);
        UiHudIndicatorAudio* shown = indicators->playerAudioIndicators[2].Get();
        const auto c = shown->GetGameObject().GetComponent<ui::RectTransform>()->GetWorldCorners();
        const float x = (c[0].x + c[2].x) / 2, y = (c[0].y + c[2].y) / 2;
        const engine::Vector2 share{(x - s.width / 2.0f) / s.width, (y - s.height / 2.0f) / s.height};
        EXPECT_LE(std::fabs(share.x), 0.12f + 1e-3f) << s.Tag("footstep");
        EXPECT_LE(std::fabs(share.y), 0.12f + 1e-3f) << s.Tag("footstep");
        shares.push_back(share);
    }
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_GT(std::fabs(shares[0].x) + std::fabs(shares[0].y), 0.01f) << "off the centre, toward the sound";
    EXPECT_NEAR(shares[1].x, shares[0].x, 2e-3f);
    EXPECT_NEAR(shares[1].y, shares[0].y, 2e-3f);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, HudLayout, ::testing::Values(Size{1920, 1080}, Size{1280, 720}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
