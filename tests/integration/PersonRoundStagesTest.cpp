// A core round of six played by a person at the window (keys, pointer, text) against stand-in
// players (and, for the chat, another player's client). As crew: the avatar meets a wall and
// slides along it, walks to the card reader and swipes the card and charges the machine with the
// pointer. As the Turncloak: the kill key out of reach kills nobody, beside a crew member it
// kills; the report key by the body opens a meeting, typed chat is sent with Enter and shows on
// the other client (and a line typed there on the person's), a click on a player and on the
// confirm button votes; the stand-ins play the round to a win and the result screen shows.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/TransformExtensions.h"
#include "hud/HUDChatInput.h"
#include "hud/HUDMeetingTimer.h"
#include "hud/HUDStateMeetingVoteWidget.h"
#include "hud/HUDStateMeetingWidget.h"
#include "hud/MatchVanillaStartWidget.h"
#include "match/GameRunnerEvents.h"
#include "match/MatchTypes.h"
#include "minigames/cardslide/CardSlideTaskWidget.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/render/Camera.h"
#include "platform/ui/InputField.h"
#include "tests/integration/PersonAtTheWindow.h"
#include "tests/support/NodeStandin.h"
#include "tools/standin/backend/BackendStandIn.h"
#include "tools/standin/match/MatchRefereeHost.h"
#include "tools/standin/match/StandinMapPlan.h"

namespace {

using namespace std::chrono_literals;
using engine::Vector2;
using itest::Ground;
using itest::LocalPlayer;
using itest::Person;
using itest::ScreenCentre;

// Swipe card: one step at the card reader, a swipe and a held energy button.
constexpr int32_t kSwipeCard = 101;
// Fix wiring (three consoles) and upload data (two): the stand-ins' long errands.
constexpr int32_t kFixWiring = 102, kUploadData = 103;
constexpr size_t kPlayers = 6;
constexpr int32_t kMurderDistance = 3;

std::string GameData() { return std::string(CLIENT_SOURCE_DIR) + "/resources/Data/Moltrane-data/game.json"; }

// The backend, the refereed match server and the gateway, the person's client and, when asked
// for, a second player's client that joins the person's lobby before the start.
struct Round {
    standin::BackendStandIn backend;
    standin::MatchRefereeHost host;
    std::optional<testsupport::NodeStandin> gateway;
    std::optional<Person> person;
    std::optional<itest::Bystander> second;
    std::shared_ptr<const standin::StandinMapPlan> plan;

    ~Round() {
        if (person) person->alongside = nullptr;
        second.reset();
    }

    bool Start(standin::MatchRefereeHost::Options options, const std::string& shots, std::string& error,
               bool withSecond = false) {
        if (!backend.Start()) {
            error = "the backend stand-in did not start";
            return false;
        }
        options.standins = int(kPlayers) - 1 - int(withSecond);
        options.gameData = GameData();
        options.rules.requiredPlayers = int(kPlayers);
        if (!host.Start(options, error)) return false;
        gateway.emplace("server.js", std::vector<std::string>{"--match-port", std::to_string(host.Server().Port()),
                                                              "--match-version", "1.0.0"});
        if (!gateway->Started()) {
            error = "the gateway did not start";
            return false;
        }
        auto plans = standin::LoadMapPlans(options.gameData, std::string(CLIENT_RESOURCE_DIR) + "/Maps", error);
        if (!error.empty()) return false;
        if (!plans.count(1)) {
            error = "no plan of the spaceship";
            return false;
        }
        plan = plans.at(1);
        person.emplace(backend.Domain(), gateway->HttpBase() + "/gateway/", shots);
        if (!person->Kit().Ready()) {
            error = "no window events";
            return false;
        }
        std::function<bool(std::string&)> joined;
        if (withSecond) {
            second.emplace(backend.Domain(), gateway->HttpBase() + "/gateway/", *person);
            person->alongside = [this](float dt) { second->Step(dt); };
            joined = [this](std::string& e) { return second->Join(*person, host, e); };
        }
        return itest::JoinOwnLobby(*person, host, kPlayers, error, joined) && itest::StartByButton(*person, error);
    }
    Vector2 Authority(uint8_t id) {
        const net::Vector3 p = host.Players().at(id).position;
        return {p.x, p.z};
    }
};

float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

// Holds one movement key until the avatar, having walked, stops (a wall), at most the timeout;
// true when stopped.
bool WalkIntoWall(Person& person, const std::string& key, std::chrono::milliseconds timeout) {
    person.Key(key, true);
    const auto end = itest::PersonClock::now() + timeout;
    const Vector2 from = Ground(LocalPlayer()->Position());
    Vector2 before = from;
    bool stopped = false;
    while (!stopped && itest::PersonClock::now() < end) {
        person.RunFor(250ms);
        const Vector2 now = Ground(LocalPlayer()->Position());
        stopped = Vector2::Distance(now, before) < 0.05f && Vector2::Distance(now, from) > 0.5f;
        before = now;
    }
    return stopped;
}

// A line of the chat's feed ends with the text (the feed puts the sender's name before it).
bool Fed(const HUDChatInput& chat, const std::string& text) {
    for (const auto& l : chat.GetMessagesFeed())
        if (l.size() >= text.size() && l.compare(l.size() - text.size(), text.size(), text) == 0) return true;
    return false;
}

bool IntroShown(Person& person) {
    for (auto* w : person.Engine().FindObjectsOfType<MatchVanillaStartWidget>())
        if (w->IsVisible()) return true;
    return false;
}

TEST(PersonRoundStages, ACrewMemberSlidesAlongAWallAndSwipesTheCardByPointer) {
    Round round;
    standin::MatchRefereeHost::Options options;
    // The stand-ins' long errands keep the round going while the person plays.
    options.onlyTasks = {kSwipeCard, kFixWiring, kUploadData};
    // The seed makes the person crew.
    options.seed = 1;
    options.rules.taskCount = 3;
    // No murder and no meeting cuts into the person's walk and game.
    options.rules.murderCooldown = 120;
    options.rules.meetingLimit = 0;
    std::string error;
    ASSERT_TRUE(round.Start(options, "person_stages_crew_", error)) << error;
    Person& person = *round.person;
    const uint8_t id = LocalPlayer()->id;
    ASSERT_FALSE(LocalPlayer()->IsTurncloak()) << "the seed makes the person crew";
    ASSERT_TRUE(person.RunUntil([&] { return !LocalPlayer()->tasks.empty(); }, 10s));
    person.RunFor(1000ms);
    person.Shoot("1_round");
    ASSERT_TRUE(person.RunUntil([&] { return !IntroShown(person); }, 20s)) << "the round's intro ends";

    // Into a wall, then a diagonal into it: the avatar keeps to the wall and slides along it.
    struct Way {
        const char* key;
        Vector2 dir;
        const char* sideKeys[2];
        Vector2 sides[2];
    };
    const Way ways[] = {{"D", {1, 0}, {"W", "S"}, {{0, 1}, {0, -1}}},
                        {"A", {-1, 0}, {"W", "S"}, {{0, 1}, {0, -1}}},
                        {"W", {0, 1}, {"A", "D"}, {{-1, 0}, {1, 0}}},
                        {"S", {0, -1}, {"A", "D"}, {{-1, 0}, {1, 0}}}};
    bool slid = false;
    for (const Way& way : ways) {
        if (slid) break;
        if (!WalkIntoWall(person, way.key, 6s)) {
            person.ReleaseAll();
            continue;
        }
        for (int side = 0; side < 2 && !slid; ++side) {
            SCOPED_TRACE(std::string(way.key) + "+" + way.sideKeys[side]);
            const Vector2 start = Ground(LocalPlayer()->Position());
            // The wall runs on unbroken for the stretch the slide takes (no door beside the avatar), and
            // the ground along it is open (no corner). The slide stops soon after 2 units (below), so
            // it stays inside the 4 checked.
            bool unbroken = true;
            for (float k = 0; k <= 4.0f && unbroken; k += 0.25f)
                unbroken = !round.plan->grid->Walkable(start + way.sides[side] * k + way.dir * 0.2f) &&
                           (k < 0.5f || round.plan->grid->Walkable(start + way.sides[side] * k - way.dir * 0.5f));
            if (!unbroken) continue;
            const float wall = Dot(start, way.dir);
            person.Key(way.sideKeys[side], true);
            float across = 0, along = 0, apart = 0;
            for (int sample = 0; sample < 8 && along <= 2.0f; ++sample) {
                person.RunFor(175ms);
                const Vector2 at = Ground(LocalPlayer()->Position());
                across = std::max(across, std::fabs(Dot(at, way.dir) - wall));
                along = Dot(at - start, way.sides[side]);
                apart = std::max(apart, Vector2::Distance(at, round.Authority(id)));
            }
            person.Key(way.sideKeys[side], false);
            slid = true;
            EXPECT_GT(along, 2.0f) << "the avatar slides along the wall";
            EXPECT_LT(across, 0.1f) << "the avatar stays at the wall";
            EXPECT_LT(apart, 1.0f) << "client and referee agree while sliding";
        }
        person.ReleaseAll();
    }
    ASSERT_TRUE(slid) << "a wall near the spawn lets the avatar slide along it";
    person.RunFor(800ms);
    const Vector2 rest = Ground(LocalPlayer()->Position());
    EXPECT_LT(Vector2::Distance(rest, round.Authority(id)), 0.1f)
        << "the referee has the avatar where the client has it";
    person.RunFor(800ms);
    EXPECT_LT(Vector2::Distance(Ground(LocalPlayer()->Position()), rest), 0.05f) << "no snap back";
    person.Shoot("2_wall_slide");

    // Through the corridors to the card reader, and the use key there.
    ASSERT_TRUE(round.plan->taskSteps.count(kSwipeCard));
    const Vector2 reader = round.plan->taskSteps.at(kSwipeCard).at(0);
    ASSERT_TRUE(person.WalkTo(*round.plan->grid, reader, 1.0f, 60s)) << "walked to the card reader";
    EXPECT_LT(Vector2::Distance(round.Authority(id), Ground(LocalPlayer()->Position())), 0.5f)
        << "the referee agrees where the person stands";
    person.TapKey("E");
    ASSERT_TRUE(person.RunUntil([&] { return person.OpenTask() != nullptr; }, 10s)) << "the use key opens the game";
    auto* game = dynamic_cast<CardSlideTaskWidget*>(person.OpenTask());
    ASSERT_NE(game, nullptr) << "the swipe card's game is the card slide";
    HUDCardSlide* card = game->slideElement.Get();
    ASSERT_NE(card, nullptr);
    person.RunFor(500ms);
    person.Shoot("3_card_reader");

    // A tap sends the card to the reader; a swipe of about 0.7 s along it is accepted.
    person.Click(ScreenCentre(card->GetGameObject()));
    ASSERT_TRUE(person.RunUntil([&] { return card->lastState == HUDCardSlideFlags::Sliding; }, 5s))
        << "the tapped card flies to the reader";
    const engine::Vector3 end = card->SlideEnd();
    person.Drag(ScreenCentre(card->GetGameObject()), {end.x + 40, end.y}, 700ms);
    ASSERT_TRUE(person.RunUntil([&] { return game->isMachineOpen; }, 5s))
        << "the swipe is accepted and the machine opens";
    EXPECT_FALSE(card->canDrag) << "the accepted card stays at the end of the reader";
    person.Shoot("4_machine_open");

    // The energy button held until the machine is charged.
    engine::Transform* button =
        TransformExtensions::FindRecursive(&game->GetGameObject().GetTransform(), "EnergyButton");
    ASSERT_NE(button, nullptr);
    const Vector2 at = ScreenCentre(button->GetGameObject());
    person.Kit().Move(at);
    person.Frame();
    person.Kit().Down(at);
    ASSERT_TRUE(person.RunUntil([&] { return game->isCompleted; }, 5s)) << "holding the button charges the machine";
    person.Kit().Up(at);
    person.Shoot("5_charged");
    ASSERT_TRUE(person.RunUntil([&] { return person.OpenTask() == nullptr; }, 10s)) << "the game closes at its end";
    ASSERT_TRUE(person.RunUntil(
        [&] {
            const auto tasks = round.host.Players().at(id).tasks;
            return tasks.count(kSwipeCard) && tasks.at(kSwipeCard);
        },
        10s))
        << "the referee records the task";
}

TEST(PersonRoundStages, ATurncloakKillsReportsChatsAndVotesUntilTheRoundIsWon) {
    // Before the round: the listener below outlives nothing it touches.
    std::vector<std::string> reports;
    Round round;
    standin::MatchRefereeHost::Options options;
    // Long errands keep the crew from winning by tasks before the meeting.
    options.onlyTasks = {kFixWiring, kUploadData};
    options.rules.taskCount = 2;
    // The seed makes the person the only Turncloak.
    options.seed = 4;
    options.rules.turncloakCount = 1;
    options.rules.murderCooldown = 0;
    options.rules.murderDistance = kMurderDistance;
    options.rules.meetingLimit = 0;
    options.rules.discussionDuration = 8;
    options.rules.voteDuration = 40;
    std::string error;
    ASSERT_TRUE(round.Start(options, "person_stages_turncloak_", error, true)) << error;
    Person& person = *round.person;
    auto& host = round.host;
    const uint8_t id = LocalPlayer()->id;
    EventManager::Instance()->Subscribe<GameEventTriggeredEvent>([&](const GameEventTriggeredEvent& e) {
        if (e.eventType == GameEventType::BodyReported) reports.push_back(e.eventData);
    });
    ASSERT_TRUE(LocalPlayer()->IsTurncloak()) << "the seed makes the person the Turncloak";
    auto deadCount = [&] {
        int dead = 0;
        for (auto& [pid, p] : host.Players()) dead += p.dead;
        return dead;
    };
    // The other client's player stays alive to talk in the meeting: the hunt is for a stand-in.
    const uint8_t secondId = round.second->Local()->id;
    // The nearest living crew member as the client sees it, and how far (stand-ins only, when asked).
    auto nearestCrew = [&](bool standinsOnly = false) -> std::pair<GamePlayer*, float> {
        GamePlayer* best = nullptr;
        float distance = 1e9f;
        for (auto& [pid, ref] : GameRunner::Current()->Players()) {
            GamePlayer* p = ref.Get();
            if (!p || pid == id || p->isDead || p->IsTurncloak() || (standinsOnly && pid == secondId)) continue;
            const float d = engine::Vector3::Distance(p->Position(), LocalPlayer()->Position());
            if (d < distance) distance = d, best = p;
        }
        return {best, distance};
    };

    ASSERT_TRUE(person.RunUntil([&] { return !IntroShown(person); }, 20s)) << "the round's intro ends";
    // The kill key with nobody in reach kills nobody, on either side.
    ASSERT_TRUE(person.RunUntil([&] { return nearestCrew().second > kMurderDistance + 1.5f; }, 60s))
        << "the crew walk off to their tasks";
    person.TapKey("Q");
    person.RunFor(1000ms);
    EXPECT_EQ(deadCount(), 0) << "out of reach the kill key kills nobody";
    person.Shoot("1_out_of_reach");

    // Walked up to a crew member by the movement keys, the kill key kills the nearest one.
    GamePlayer* chased = nearestCrew(true).first;
    ASSERT_NE(chased, nullptr);
    ASSERT_TRUE(person.WalkTo(
        *round.plan->grid, [&] { return Ground(chased->Position()); }, 1.2f, 60s))
        << "caught up with a crew member";
    GamePlayer* victim = nearestCrew(true).first;
    ASSERT_NE(victim, nullptr);
    ASSERT_LT(nearestCrew(true).second, nearestCrew().second + 0.01f) << "the other client's player is not the nearest";
    const uint8_t victimId = victim->id;
    EXPECT_LE(Vector2::Distance(round.Authority(id), round.Authority(victimId)), float(kMurderDistance))
        << "the referee has them within the murder distance";
    // The crew member may walk on between the press and the referee's check (slow frames on a
    // loaded machine): the person stays beside them and presses again, as a player would.
    std::string apartAtPresses;
    const auto killBy = itest::PersonClock::now() + 20s;
    bool killed = false;
    for (int press = 0; !killed && itest::PersonClock::now() < killBy; ++press) {
        if (press > 0) {
            ASSERT_TRUE(person.WalkTo(
                *round.plan->grid, [&] { return Ground(victim->Position()); }, 1.2f, 15s))
                << "kept up with the crew member";
        }
        apartAtPresses += " " + std::to_string(Vector2::Distance(round.Authority(id), round.Authority(victimId)));
        person.TapKey("Q");
        killed = person.RunUntil([&] { return host.Players().at(victimId).dead; }, 2s);
    }
    ASSERT_TRUE(killed) << "the kill key beside a crew member kills them (apart at the referee at each press:"
                        << apartAtPresses << ")";
    ASSERT_TRUE(person.RunUntil([&] { return victim->isDead; }, 5s)) << "the client shows the crew member dead";
    EXPECT_EQ(deadCount(), 1);

    // The report key by the body at once (before a stand-in finds it) opens a meeting.
    person.TapKey("R");
    ASSERT_TRUE(person.RunUntil([&] { return GameRunner::Current()->CurrentState() == GameState::MeetingReport; }, 10s))
        << "the report key by the body opens a meeting";
    EXPECT_EQ(host.State(), standin::MatchReferee::State::MeetingReport);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("\"reporterId\":" + std::to_string(id)), std::string::npos) << "the person reported it";
    person.RunFor(1500ms);
    person.Shoot("3_meeting");

    // A line typed into the chat and sent with Enter comes back into the meeting's chat.
    HUDChatInput* chat = person.Engine().FindObjectOfType<HUDChatInput>(true);
    ASSERT_TRUE(chat && chat->IsVisible() && chat->inputField) << "the meeting shows the chat";
    const std::string line = "It was not me";
    person.Click(ScreenCentre(chat->inputField->GetGameObject()));
    ASSERT_TRUE(person.RunUntil([&] { return chat->inputField->IsFocused(); }, 2s)) << "a click puts the typing there";
    person.Kit().Type(line);
    person.TapKey("Return");
    ASSERT_TRUE(person.RunUntil([&] { return Fed(*chat, line); }, 5s)) << "the sent line shows in the meeting's chat";
    EXPECT_EQ(chat->inputField->GetText(), "");

    // The other client's meeting chat shows the person's line; a line typed there shows here.
    itest::Bystander& second = *round.second;
    HUDChatInput* otherChat = second.Engine().FindObjectOfType<HUDChatInput>(true);
    ASSERT_TRUE(otherChat && otherChat->inputField) << "the other client has the meeting's chat";
    ASSERT_TRUE(person.RunUntil([&] { return Fed(*otherChat, line); }, 5s)) << "the line shows on the other client";
    ASSERT_TRUE(person.RunUntil([&] { return otherChat->IsVisible(); }, 5s)) << "the other client shows the chat";
    const std::string answer = "Then who";
    const Vector2 field = ScreenCentre(otherChat->inputField->GetGameObject());
    second.Pointer(input::InputEvent::Kind::MouseMove, field);
    person.Frame();
    second.Pointer(input::InputEvent::Kind::MouseDown, field);
    person.Frame();
    second.Pointer(input::InputEvent::Kind::MouseUp, field);
    ASSERT_TRUE(person.RunUntil([&] { return otherChat->inputField->IsFocused(); }, 2s))
        << "a click puts the other client's typing there";
    second.Text(answer);
    person.Frame();
    second.Key(input::KeyCode::Return, true);
    person.Frame();
    person.Frame();
    second.Key(input::KeyCode::Return, false);
    ASSERT_TRUE(person.RunUntil([&] { return Fed(*chat, answer); }, 5s)) << "the other client's line shows here";
    EXPECT_TRUE(person.RunUntil([&] { return Fed(*otherChat, answer); }, 5s)) << "and on the client that sent it";
    person.Shoot("4_chat");
    // The other player leaves; the stand-ins play the round on.
    person.alongside = nullptr;
    second.Leave();

    // Voting opens; a click on a living crew member's character and on the confirm button votes.
    auto* meeting = person.Engine().FindObjectOfType<HUDStateMeetingWidget>(true);
    ASSERT_TRUE(meeting && meeting->IsVisible() && meeting->meetingTimerWidget && meeting->voteWidget);
    ASSERT_TRUE(person.RunUntil([&] { return !meeting->meetingTimerWidget->IsDiscussionTime(); }, 20s));
    person.RunFor(300ms);
    // A living player whose character is on the screen, clear of its edges and of the chat.
    render::Camera* camera = render::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const auto& screen = person.Engine().Slot<input::Input>();
    const float width = float(screen.ScreenWidth()), height = float(screen.ScreenHeight());
    GamePlayer* target = nullptr;
    engine::Vector3 head{};
    for (auto& [pid, ref] : GameRunner::Current()->Players()) {
        GamePlayer* p = ref.Get();
        if (!p || pid == id || p->isDead) continue;
        // The head of the character as it stands drawn (tilted towards the meeting's camera).
        const engine::Vector3 at = camera->WorldToScreenPoint(p->Position() + p->BodyUp() * 1.5f);
        const bool onScreen = at.z > 0 && at.x > 60 && at.x < width - 60 && at.y > 60 && at.y < height - 60;
        const auto chatCorners = chat->GetGameObject().GetComponent<ui::RectTransform>()->GetWorldCorners();
        const bool overChat = at.x >= chatCorners[0].x && at.x <= chatCorners[2].x && at.y >= chatCorners[0].y &&
                              at.y <= chatCorners[2].y;
        if (onScreen && !overChat) target = p, head = at;
    }
    ASSERT_NE(target, nullptr) << "a crew member stands in view in the meeting room";
    const uint8_t targetId = target->id;
    auto* box = meeting->voteWidget.Get();
    person.Click({head.x, head.y});
    ASSERT_TRUE(person.RunUntil([&] { return box->IsVisible() && box->GetPlayer() == target; }, 3s))
        << "a click on the player's character opens the vote box";
    person.Shoot("5_vote_box");
    engine::Transform* confirm = TransformExtensions::FindRecursive(&box->GetTransform(), "ConfirmButton");
    ASSERT_NE(confirm, nullptr);
    person.Click(ScreenCentre(confirm->GetGameObject()));
    ASSERT_TRUE(person.RunUntil(
        [&] {
            auto me = host.Players().at(id);
            return me.vote.has_value() && *me.vote == targetId;
        },
        5s))
        << "the referee records the vote";
    person.RunFor(500ms);
    person.Shoot("6_voted");

    // The stand-ins play on: the round ends by a win and the result screen shows.
    ASSERT_TRUE(person.RunUntil([&] { return itest::ResultShown(person); }, 300s))
        << "the round ends by a win with the stand-ins playing";
    EXPECT_NE(host.State(), standin::MatchReferee::State::InGame);
    person.RunFor(1000ms);
    person.Shoot("7_result");
}

}  // namespace
