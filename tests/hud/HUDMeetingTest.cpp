/*
 * Checks how votes leave the meeting screen and how match changes come back to it. Buttons, cards
 * and the skip control raise input events, which Recorder objects collect, while the runner's
 * callbacks are called by hand to play the part of the network. Widgets are built alone, without
 * the full screen, so a test creates just the parts it needs and wires them itself. Raising a vote
 * does not count as having voted: that changes only when the runner reports the vote through
 * OnVoteCasted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/HapticsService.h"
#include "core/audio/AudioManager.h"
#include "core/input/InputEvents.h"
#include "hud/HUDStateMeetingPlayer.h"
#include "hud/HUDStateMeetingVoteWidget.h"
#include "hud/HUDStateMeetingWidget.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/audio/AudioDevice.h"
#include "platform/haptics/HapticsDevice.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/hud/HudMatchFixture.h"

namespace {

// Adds the RectTransform before T, so that T finds one on its object from the beginning. Works
// inside Build as well as later, when a test adds a card to a running engine.
template <class T>
T* MakeUi(engine::Engine& e, const char* name) {
    engine::GameObject* g = e.CreateObject(name);
    g->AddComponent<ui::RectTransform>();
    return g->AddComponent<T>();
}

// Returns the targets in the order they were raised. Comparing the whole list also catches an
// extra or repeated vote.
std::vector<int> Targets(const hudtest::Recorder<InputCastVoteEvent>& r) {
    std::vector<int> ids;
    for (const auto& v : r.seen) ids.push_back(v.targetId);
    return ids;
}

// Three routes, the confirm button, a card and the skip control, end in the same event. Since
// target 0 means skip, no real player may have the id 0.
TEST(HUDMeeting, EveryVoteControlRaisesItsTargetAndSkipIsZero) {
    engine::Engine e;
    hudtest::Match match(e);
    match.AddPlayer(1, "Ann", true);
    auto* bob = match.AddPlayer(5, "Bob");
    match.SetState(GameState::MeetingReport);
    hudtest::Recorder<InputCastVoteEvent> votes;
    hudtest::Recorder<InputVoteWidgetCloseEvent> closed;

    HUDStateMeetingVoteWidget* box = nullptr;
    ui::Button* confirm = nullptr;
    HUDStateMeetingWidget* meeting = nullptr;
    e.Build([&] {
        box = MakeUi<HUDStateMeetingVoteWidget>(e, "HUDVoteWidget");
        confirm = MakeUi<ui::Button>(e, "ConfirmButton");
        box->confirmButton = confirm;
        meeting = MakeUi<HUDStateMeetingWidget>(e, "Meeting");
        meeting->voteWidget = box;
    });
    e.Step(0.02f);
    meeting->Show(false);

    box->Vote();  // nobody attached
    // With no player set nothing may be raised at all, because a vote with target 0 would count as
    // a skip.
    EXPECT_TRUE(votes.seen.empty());

    box->SetPlayer(bob);
    box->Show(false);
    EXPECT_TRUE(box->AreButtonsInteractable());
    // One press does everything before it returns: it raises the vote for 5, hides the box, locks
    // its buttons, raises the close event and disables the meeting's skip button. No frame is
    // stepped before the checks.
    confirm->Press();
    EXPECT_EQ(Targets(votes), std::vector<int>{5});
    EXPECT_FALSE(box->IsVisible());
    EXPECT_FALSE(box->AreButtonsInteractable());
    EXPECT_EQ(closed.seen.size(), 1u);
    EXPECT_FALSE(meeting->IsSkipInteractable()) << "any vote input disables the skip button";

    auto* card = MakeUi<HUDStateMeetingPlayer>(e, "Card");
    // The match has no player 7. The card raises the id it was given without looking it up.
    card->SetPlayerData(7, engine::Color::White());
    card->OnTriggerVote();
    EXPECT_EQ(Targets(votes), (std::vector<int>{5, 7}));

    // The skip button is disabled by now, yet the handler still raises a vote: it goes by whether
    // the local player's vote has been reported, not by the state of the button. After
    // OnVoteCasted(1, 0) the same call raises nothing.
    meeting->OnTriggerSkipVote();
    EXPECT_EQ(Targets(votes), (std::vector<int>{5, 7, 0}));
    match.runner->OnVoteCasted(1, 0);
    meeting->OnTriggerSkipVote();
    EXPECT_EQ(votes.seen.size(), 3u) << "the local player has voted already";
}

TEST(HUDMeeting, AConfirmedVotePlaysTheVoteSoundAndALightHaptic) {
    engine::Engine e;
    hudtest::Match match(e);
    match.AddPlayer(1, "Ann", true);
    auto* bob = match.AddPlayer(5, "Bob");
    match.SetState(GameState::MeetingReport);
    auto sound = std::make_shared<audio::RecordingAudioDevice>();
    AudioManager::Instance()->SetDevice(sound);
    auto felt = std::make_shared<haptics::RecordingHapticsDevice>();
    HapticsService::Instance()->Package().SetDevice(felt);
    HUDStateMeetingVoteWidget* box = nullptr;
    ui::Button* confirm = nullptr;
    e.Build([&] {
        box = MakeUi<HUDStateMeetingVoteWidget>(e, "HUDVoteWidget");
        confirm = MakeUi<ui::Button>(e, "ConfirmButton");
        box->confirmButton = confirm;
    });
    e.Step(0.02f);
    box->SetPlayer(bob);
    box->Show(false);
    confirm->Press();
    ASSERT_EQ(sound->started.size(), 1u);
    EXPECT_EQ(sound->started[0].clip, "Sounds/SFX/SFX_PlayerVoteYes");
    EXPECT_EQ(felt->played, std::vector<haptics::HapticType>{haptics::HapticType::LightImpact});
    // The service is one shared instance, so the recording device is taken off before later tests
    // use it.
    HapticsService::Instance()->Package().SetDevice(nullptr);
}

// The card follows the match every frame: opaque with its vote button for a living player
// while the local player may vote, half transparent without it otherwise.
TEST(HUDMeeting, APlayerCardFollowsTheMatch) {
    // In the table, alpha depends on the card's own player alone: 1.0 if known and alive,
    // otherwise 0.5. The button also needs a local player who is alive and has not voted, so
    // "local has voted" expects an opaque card without a button.
    struct Case {
        const char* what;
        uint8_t cardPlayer;
        bool cardDead, localDead, localVoted, cardVoted;
        float alpha;
        bool button, mark;
    };
    const std::vector<Case> cases = {
        {"living, local may vote", 5, false, false, false, false, 1.0f, true, false},
        {"living and has voted", 5, false, false, false, true, 1.0f, true, true},
        {"local has voted", 5, false, false, true, false, 1.0f, false, false},
        {"local is dead", 5, false, true, false, false, 1.0f, false, false},
        {"card player dead", 5, true, false, false, false, 0.5f, false, false},
        {"unknown player", 9, false, false, false, false, 0.5f, false, false},
    };
    for (const Case& c : cases) {
        // Each case gets its own engine and match, so votes from one case cannot reach the next.
        engine::Engine e;
        hudtest::Match match(e);
        match.AddPlayer(1, "Ann", true, c.localDead);
        match.AddPlayer(5, "Bob", false, c.cardDead);
        match.SetState(GameState::MeetingReport);
        HUDStateMeetingPlayer* card = nullptr;
        ui::Text* name = nullptr;
        engine::GameObject *button = nullptr, *mark = nullptr;
        e.Build([&] {
            engine::GameObject* root = e.CreateObject("Card");
            root->AddComponent<ui::RectTransform>();
            root->AddComponent<ui::CanvasGroup>();
            // The test sets no references on the card, so these children and their names are all
            // it has to find its label, button and mark by. They exist before the card component
            // is added.
            auto child = [&](const char* n) {
                engine::GameObject* g = engine::GameObject::Create(n, &root->GetTransform());
                g->AddComponent<ui::RectTransform>();
                return g;
            };
            name = child("NameLabel")->AddComponent<ui::Text>();
            button = child("VoteButton");
            button->AddComponent<ui::Button>();
            mark = child("VoteIndicator");
            card = root->AddComponent<HUDStateMeetingPlayer>();
        });
        e.Step(0.02f);
        card->SetPlayerData(c.cardPlayer, engine::Color::White());
        // Checked before any frame runs: SetPlayerData must set the alpha itself, or a new card
        // would show one frame with the wrong one. The votes come afterwards, so the button and
        // the mark must follow from the next frame.
        EXPECT_FLOAT_EQ(card->alpha, c.alpha) << c.what << " at once";
        if (c.localVoted) match.runner->OnVoteCasted(1, 0);
        if (c.cardVoted) match.runner->OnVoteCasted(5, 0);
        e.Step(0.02f);
        EXPECT_FLOAT_EQ(card->alpha, c.alpha) << c.what;
        EXPECT_EQ(button->ActiveSelf(), c.button) << c.what;
        // The mark is compared only on opaque cards; its state on a half transparent card is left
        // open.
        if (c.alpha == 1.0f) EXPECT_EQ(mark->ActiveSelf(), c.mark) << c.what;
        if (c.cardPlayer == 5) EXPECT_EQ(name->GetText(), "Bob") << c.what;
    }
}

TEST(HUDMeeting, DeadPlayersCannotSkip) {
    engine::Engine e;
    hudtest::Match match(e);
    // The last two arguments make Ann the local player and dead.
    match.AddPlayer(1, "Ann", true, true);
    hudtest::Recorder<InputCastVoteEvent> votes;
    auto* meeting = MakeUi<HUDStateMeetingWidget>(e, "Meeting");
    e.Step(0.02f);
    meeting->Show(false);
    EXPECT_FALSE(meeting->IsSkipInteractable());
    // Calls the handler directly, so the refusal has to come from the handler and not just from a
    // disabled button.
    meeting->OnTriggerSkipVote();
    EXPECT_TRUE(votes.seen.empty());
}

TEST(HUDMeeting, ReportOrCallMarksExactlyThePlayersWithABody) {
    engine::Engine e;
    hudtest::Match match(e);
    auto* ann = match.AddPlayer(1, "Ann", true);
    auto* bob = match.AddPlayer(2, "Bob");
    auto* cid = match.AddPlayer(3, "Cid");
    // The widget is created only for its reaction to the runner's events, so its pointer is not
    // kept.
    MakeUi<HUDStateMeetingWidget>(e, "Meeting");
    e.Step(0.02f);
    ann->SetHasBodyOnMeeting(true);  // left over from an earlier meeting

    // A body alone marks nobody. The marks are set when a report or a call arrives, and then for
    // every player: Ann loses her old mark, Bob gains one and Cid stays without.
    match.runner->OnMurderedBody(bob, {1, 0, 1});
    match.runner->OnEventTriggered(static_cast<uint8_t>(GameEventType::FadeToBlack), "{}");
    EXPECT_FALSE(bob->HasDeadBodyOnMeeting()) << "other events change nothing";
    match.runner->OnEventTriggered(static_cast<uint8_t>(GameEventType::BodyReported), "{\"reporterId\":1}");
    EXPECT_FALSE(ann->HasDeadBodyOnMeeting());
    EXPECT_TRUE(bob->HasDeadBodyOnMeeting());
    EXPECT_FALSE(cid->HasDeadBodyOnMeeting());

    match.runner->OnStateUpdated(2, 3, 0, 0, 1);  // the meeting clears the bodies
    // Bob's body is gone and only Cid's is new, so the call must take Bob's mark away as well as
    // give Cid his.
    match.runner->OnMurderedBody(cid, {2, 0, 2});
    match.runner->OnEventTriggered(static_cast<uint8_t>(GameEventType::MeetingCalled), "{\"callerId\":1}");
    EXPECT_FALSE(bob->HasDeadBodyOnMeeting());
    EXPECT_TRUE(cid->HasDeadBodyOnMeeting());
}

}  // namespace
