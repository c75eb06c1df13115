/*
 * Feeds match events to three full-screen widgets and reads back whether they show, what they show
 * and what they raise. The meeting alarm is tested twice: its parser alone, over a table of
 * payloads, and then the whole path from a triggered event to the coloured icon. The result screen
 * is only prepared, never shown, since its kind and label are settled there. Time passes only
 * through engine steps of 0.02 s, so a widget that hides itself needs enough of them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/Logger.h"
#include "hud/MatchStartWidget.h"
#include "hud/MatchStartWidgetCloseEvent.h"
#include "hud/MatchVanillaResultWidget.h"
#include "hud/MeetingEmergencyCinematicWidget.h"
#include "match/GameRunnerEvents.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/hud/HudMatchFixture.h"

namespace {

// An id must be a whole JSON number from 0 to 255 inside an object. 256 and -1 are refused instead
// of wrapping to 0 and 255, and a fraction, a string, a null, a missing key or cut-off text is
// refused too. In the last case the explicit length of 13 keeps the zero byte, which a plain
// literal would lose.
TEST(MeetingEmergencyCinematicWidget, CallerIdIsReadDefensively) {
    const std::vector<std::pair<std::string, std::optional<uint8_t>>> cases = {
        {R"({"callerId":2})", 2},
        {R"({"callerId":255,"other":[1,2]})", 255},
        {R"({"callerId":0})", 0},
        {R"({"callerId":256})", std::nullopt},
        {R"({"callerId":-1})", std::nullopt},
        {R"({"callerId":2.5})", std::nullopt},
        {R"({"callerId":"2"})", std::nullopt},
        {R"({"callerId":null})", std::nullopt},
        {R"({"reporterId":2})", std::nullopt},
        {R"([2])", std::nullopt},
        {R"({"callerId":2)", std::nullopt},
        {"", std::nullopt},
        {std::string("{\"callerId\":\0", 13), std::nullopt},
    };
    for (const auto& [json, id] : cases) {
        Logger::SetRepeatClock(nullptr);  // each refusal logs afresh, not as a repeat
        engine::LogCapture cap;
        EXPECT_EQ(MeetingEmergencyCinematicWidget::ReadCallerId(json), id) << json;
        if (!id) {
            EXPECT_TRUE(cap.Contains("not showing the caller")) << "a refusal is logged: " << json;
        }
    }
}

// A match with one red player, Bob, under id 4, and the alarm widget with its icon. The match
// takes the engine by reference, so it is declared after it and destroyed before it.
struct CinematicScene {
    engine::Engine e;
    hudtest::Match match{e};
    MeetingEmergencyCinematicWidget* widget = nullptr;
    ui::Image* icon = nullptr;

    CinematicScene() {
        auto* bob = match.AddPlayer(4, "Bob");
        bob->looks.color = engine::Color::Red();
        e.Build([&] {
            engine::GameObject* root = e.CreateObject("MeetingEmergencyCinematic");
            root->AddComponent<ui::RectTransform>();
            engine::GameObject* g = engine::GameObject::Create("Caller", &root->GetTransform());
            g->AddComponent<ui::RectTransform>();
            icon = g->AddComponent<ui::Image>();
            widget = root->AddComponent<MeetingEmergencyCinematicWidget>();
            widget->playerColor = icon;
        });
        e.Step(0.02f);
    }
    void Call(const std::string& data) {
        GameEventTriggeredEvent ev;
        ev.eventType = GameEventType::MeetingCalled;
        ev.eventData = data;
        EventManager::Instance()->Trigger(ev);
        e.Step(0.02f);
    }
};

// The three refused calls fail at different points: broken JSON, a valid id that no player has,
// and an id too large for a byte. Each gets a fresh scene, so the white icon and hidden widget
// can't be left over from another case.
TEST(MeetingEmergencyCinematicWidget, OnlyAKnownCallerShowsTheAlarmInTheirColour) {
    for (const char* bad : {"{oops", R"({"callerId":9})", R"({"callerId":300})"}) {
        CinematicScene s;
        Logger::SetRepeatClock(nullptr);  // each refusal logs afresh, not as a repeat
        engine::LogCapture cap;
        s.Call(bad);
        EXPECT_FALSE(s.widget->IsVisible()) << bad;
        EXPECT_EQ(s.icon->color, engine::Color::White()) << bad;
        EXPECT_TRUE(cap.Contains("not showing the caller")) << bad;
    }
    CinematicScene s;
    s.Call(R"({"callerId":4})");
    EXPECT_TRUE(s.widget->IsVisible());
    EXPECT_EQ(s.icon->color, engine::Color::Red());
    // 120 steps of 0.02 s make 2.4 s, longer than the alarm stays up.
    for (int i = 0; i < 120; ++i) s.e.Step(0.02f);
    EXPECT_FALSE(s.widget->IsVisible()) << "hides itself after its duration";
}

// The Turncloaks' flag beats everything, even a task marker; next comes the marker, which beats
// the Jester's flag; a crew win without either counts as won by votes. "all tasks done" shows that
// the marker may stand anywhere in the text.
TEST(MatchVanillaResultWidget, CrewVictoryKindFollowsTheTaskMarker) {
    struct Case {
        bool turncloaks, jester;
        std::string endRoundData;
        MatchResultKind kind;
        std::string winner;
    };
    const std::vector<Case> cases = {
        {true, false, "task", MatchResultKind::TurncloaksWin, "Turncloaks"},
        {false, false, "all tasks done", MatchResultKind::CrewmatesByTasks, "Crewmates"},
        {false, false, "task", MatchResultKind::CrewmatesByTasks, "Crewmates"},
        {false, false, "vote", MatchResultKind::CrewmatesByVotes, "Crewmates"},
        {false, false, "", MatchResultKind::CrewmatesByVotes, "Crewmates"},
        {false, true, "", MatchResultKind::JesterWin, "Jester"},
        {false, true, "task", MatchResultKind::CrewmatesByTasks, "Crewmates"},
    };
    engine::Engine e;
    hudtest::Match match(e);
    // One screen serves all cases, so each Prepare must fully replace the kind and label left by
    // the one before.
    auto* screen = e.CreateObject("Result")->AddComponent<MatchVanillaResultWidget>();
    for (const auto& c : cases) {
        GameRoundEndedEvent end;
        end.didTurncloaksWin = c.turncloaks;
        end.didJesterWin = c.jester;
        end.endRoundData = c.endRoundData;
        end.playerIds = {1, 2};
        end.hasPlayerIds = true;
        ASSERT_TRUE(screen->Prepare(end));
        EXPECT_EQ(screen->resultKind, c.kind) << c.endRoundData;
        EXPECT_EQ(screen->winnerLabel, c.winner) << c.endRoundData;
    }
    // With nothing filled in, Prepare returns false, which tells the caller there is no result to
    // show.
    GameRoundEndedEvent gone;  // raised when the runner goes away
    EXPECT_FALSE(screen->Prepare(gone));
}

TEST(MatchStartWidget, EachRealHideRaisesTheCloseEventOnce) {
    engine::Engine e;
    auto* intro = e.CreateObject("Intro")->AddComponent<MatchStartWidget>();
    e.Step(0.02f);
    hudtest::Recorder<MatchStartWidgetCloseEvent> closed;
    intro->duration = 0.1f;
    intro->Show(false);
    // Twenty steps are 0.4 s against a duration of 0.1 s, so the widget hides itself and raises
    // the first event. The Hide after that finds it already hidden and adds none; the second event
    // comes from the next Show and Hide pair.
    for (int i = 0; i < 20; ++i) e.Step(0.02f);
    EXPECT_FALSE(intro->IsVisible());
    intro->Hide(false);
    EXPECT_EQ(closed.seen.size(), 1u);
    intro->Show(false);
    intro->Hide(false);
    EXPECT_EQ(closed.seen.size(), 2u);
}

}  // namespace
