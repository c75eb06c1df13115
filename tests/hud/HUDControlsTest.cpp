/*
 * Tests four separate HUD parts, each in its own engine, by calling the component's methods and
 * reading the events it raises or its public values. The help popup, kick and emergency button
 * tests record outgoing events, so a request that must not go out shows as an unchanged count. The
 * task bar test instead changes the runner's settings and counts, steps frames and reads the value
 * shown. The match state and settings are written straight into the test match, which stands for
 * what the server would report.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/input/InputEvents.h"
#include "hud/HUDGameEmergencyButton.h"
#include "hud/HUDHelpTriggerPopup.h"
#include "hud/HUDLobbyPlayersList.h"
#include "hud/HUDTaskCompletion.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "tests/hud/HudMatchFixture.h"
#include "ui/PopupEvents.h"

namespace {

TEST(HUDHelpTriggerPopup, OpensTheHelpOfTheCurrentModeOrTheDefault) {
    engine::Engine e;
    auto* help = e.CreateObject("Help")->AddComponent<HUDHelpTriggerPopup>();
    // Both pairs name the same mode on purpose, so the result shows which of them is taken.
    help->gameModeHelpPopupPairs = {{PopupType::HowToFish, GameMode::Fishing},
                                    {PopupType::AlphaTest, GameMode::Fishing}};
    hudtest::Recorder<ShowPopupEvent> shown;
    // The match is created only after this call, so the first event covers the default used when
    // there is no mode to look up.
    help->OnShowPopup();  // no match
    hudtest::Match match(e);
    match.runner->settings.mode = GameMode::Fishing;
    help->OnShowPopup();
    // Hangout has no pair in the list, so the default comes back even though a match is running.
    match.runner->settings.mode = GameMode::Hangout;
    help->OnShowPopup();
    ASSERT_EQ(shown.seen.size(), 3u);
    EXPECT_EQ(shown.seen[0].popupType, PopupType::HowToPlay);
    EXPECT_EQ(shown.seen[1].popupType, PopupType::HowToFish) << "the first pair of the mode wins";
    EXPECT_EQ(shown.seen[2].popupType, PopupType::HowToPlay);
}

TEST(HUDLobbyPlayersList, KickGoesOutOnlyAfterConfirmationWithTheChosenId) {
    engine::Engine e;
    hudtest::Match match(e);
    auto* bob = match.AddPlayer(6, "Bob");
    auto* list = e.CreateObject("List")->AddComponent<HUDLobbyPlayersList>();
    hudtest::Recorder<PopupConfirmationEvent> asked;
    hudtest::Recorder<InputKickPlayerEvent> kicked;
    list->OnTriggerKick(bob);
    // A null player asks nothing: the count below stays at the one question about Bob.
    list->OnTriggerKick(nullptr);
    ASSERT_EQ(asked.seen.size(), 1u);
    EXPECT_EQ(asked.seen[0].popupType, PopupType::Confirmation);
    EXPECT_TRUE(kicked.seen.empty()) << "nothing before the confirmation";
    bob->id = 9;  // the confirmation kicks the player chosen, not whatever the object holds later
    // Running the stored callback stands for pressing the confirm button. The kick carries id 6,
    // fixed when the question was asked, although the object now says 9.
    asked.seen[0].onConfirm();
    ASSERT_EQ(kicked.seen.size(), 1u);
    EXPECT_EQ(kicked.seen[0].targetId, 6);
}

TEST(HUDGameEmergencyButton, CallsAMeetingOnlyWhileTheLocalPlayerHasOneLeft) {
    engine::Engine e;
    hudtest::Match match(e);
    match.AddPlayer(1, "Ann", true);
    match.SetState(GameState::InGame);
    HUDGameEmergencyButton* panel = nullptr;
    e.Build([&] {
        engine::GameObject* g = e.CreateObject("Emergency");
        g->AddComponent<ui::RectTransform>();
        panel = g->AddComponent<HUDGameEmergencyButton>();
    });
    e.Step(0.02f);
    hudtest::Recorder<InputCallMeetingEvent> calls;

    panel->Show(false);
    EXPECT_EQ(panel->meetingsRemaning, 1);
    // The first press sends the request and hides the panel, so the second finds nothing to send,
    // even though the match has not counted the meeting yet.
    panel->OnTriggerButton();
    panel->OnTriggerButton();
    EXPECT_EQ(calls.seen.size(), 1u) << "one press, one request";
    EXPECT_FALSE(panel->IsVisible());

    // The calls are kept by player id, and 1 is the local player. The panel is shown again before
    // its remaining count is read.
    match.runner->data.meetingsCalled[1] = 1;  // the server counted it
    panel->Show(false);
    EXPECT_EQ(panel->meetingsRemaning, 0);
    panel->OnTriggerButton();
    EXPECT_EQ(calls.seen.size(), 1u);

    match.SetState(GameState::Lobby);
    // With the count cleared a meeting would be left again, so the lobby state is the only reason
    // for the refusal below.
    match.runner->data.meetingsCalled.clear();
    panel->Hide(false);
    panel->Show(false);
    panel->OnTriggerButton();
    EXPECT_EQ(calls.seen.size(), 1u) << "only during play";
}

TEST(HUDTaskCompletion, BarFollowsTheRunnersTaskCountsByProgressType) {
    engine::Engine e;
    hudtest::Match match(e);
    for (uint8_t id = 1; id <= 8; ++id) match.AddPlayer(id, "P" + std::to_string(id), id == 1);
    match.runner->settings.turncloakCount = 2;
    // The order of the two fields matters: total first, then completed.
    auto setCounts = [&](int32_t total, int32_t completed) {
        match.runner->networkObject.SetInitialFields({total, completed});
    };
    auto* bar = e.CreateObject("TaskBar")->AddComponent<HUDTaskCompletion>();
    match.SetState(GameState::InGame);

    match.runner->settings.taskProgressType = TaskProgressType::Snap;
    setCounts(24, 5);
    bar->SetTaskBarValues();
    EXPECT_FLOAT_EQ(bar->tickEvery, 2.0f);
    // With a tick every 2 tasks, five completed fill two whole ticks, so the bar shows 4. The
    // sixth completes the third tick and moves it to 6.
    EXPECT_FLOAT_EQ(bar->currentValue, 4.0f) << "five tasks show four under Snap";
    setCounts(24, 6);
    // Twelve steps of 0.02 s make 0.24 s, just past the length of the fill, so the value read is
    // the final one and not one on the way.
    e.StepFrames(12, 0.02f);  // the fill moves over 0.2 s
    EXPECT_FLOAT_EQ(bar->currentValue, 6.0f);

    match.runner->settings.taskProgressType = TaskProgressType::RealTime;
    // More completed than the total: 30 of 24 has to be cut to 24.
    setCounts(24, 30);
    e.StepFrames(12, 0.02f);
    EXPECT_FLOAT_EQ(bar->currentValue, 24.0f) << "never beyond the total";

    match.runner->settings.taskProgressType = TaskProgressType::Meeting;
    // The count drops to 10 while the bar still holds 24 from before, so an early update during
    // play would be visible.
    setCounts(24, 10);
    e.Step(0.02f);
    EXPECT_FLOAT_EQ(bar->currentValue, 24.0f) << "still during play";
    match.SetState(GameState::MeetingReport);
    e.StepFrames(12, 0.02f);
    EXPECT_FLOAT_EQ(bar->currentValue, 10.0f) << "caught up in the meeting";

    // Disable empties the bar at once on the direct call, with no frames stepped for a fill.
    match.runner->settings.taskProgressType = TaskProgressType::Disable;
    bar->SetTaskBarValues();
    EXPECT_FLOAT_EQ(bar->currentValue, 0.0f);
    // With a total of zero the tick size is zero too, so snapping must return 0 rather than divide
    // by it.
    setCounts(0, 0);
    bar->SetTaskBarValues();
    EXPECT_FLOAT_EQ(bar->tickEvery, 0.0f);
    match.runner->settings.taskProgressType = TaskProgressType::Snap;
    EXPECT_FLOAT_EQ(bar->SnapToTicks(3.0f), 0.0f) << "no total, no ticks";
}

}  // namespace
