// Whole matches played by separate client processes against one refereed stand-in match
// server, reached through the gateway stand-in: each client is scripted through its console
// (standard input) and reports its state in a status file; every client takes a screenshot at
// every stage.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/integration/ClientProcess.h"
#include "tests/support/BuildScreenshots.h"
#include "tests/support/NodeStandin.h"
#include "tests/support/TempDir.h"
#include "tools/standin/backend/BackendStandIn.h"
#include "tools/standin/match/MatchRefereeHost.h"

namespace {

using namespace std::chrono_literals;
using Status = itest::ClientProcess::Status;

// GameState on the wire: Lobby 1, InGame 2, MeetingReport 3. Roles: Crewmate 2, Turncloak 4.
const std::string kLobby = "1", kInGame = "2", kMeetingReport = "3";
// Tested as a bit, not as a whole value: 4 & 4 is non-zero for the Turncloak, while a Crewmate's 2
// & 4 is 0. A role carrying further bits still counts as long as this one is set.
constexpr int kTurncloak = 4;
constexpr uint8_t kModeCore = 1, kModeHideAndSeek = 2, kModeHangout = 3;
// Upload data: one step at each of two consoles, each a press of the transfer button.
constexpr int32_t kUploadData = 103;

// The spawn points (x, z) of a room type of the spaceship's layout document.
std::vector<std::pair<float, float>> SpawnPoints(const std::string& roomType) {
    // Parsing runs with exceptions off, so a missing or malformed document becomes a discarded
    // value, which is not an object, and the result is an empty list. AtSpawnPoint takes an empty
    // list as "not there".
    std::ifstream in(std::string(CLIENT_RESOURCE_DIR) + "/Maps/map-spaceship.json");
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::pair<float, float>> out;
    if (!doc.is_object()) return out;
    // Absent keys fall back to defaults, so objects without a kind, room or spawns are passed
    // over. Points of several rooms of one type are joined in document order, and that order
    // matters because AtSpawnPoint picks by index.
    for (const auto& o : doc.value("objects", nlohmann::json::array()))
        if (o.value("kind", "") == "room" && o.value("room", "") == roomType)
            for (const auto& p : o.value("spawns", nlohmann::json::array()))
                out.emplace_back(p[0].get<float>(), p[1].get<float>());
    return out;
}

// The client stands at spawn point (id - 1) modulo the count.
bool AtSpawnPoint(const Status& s, const std::vector<std::pair<float, float>>& points) {
    // A status without a position means "not there yet" rather than an error, so a wait built on
    // this keeps polling until the client reports one.
    if (!s.count("at") || points.empty()) return false;
    float x = 0, z = 0;
    if (std::sscanf(s.at("at").c_str(), "%f,%f", &x, &z) != 2) return false;
    // With 4 points, id 1 takes index 0 and id 5 wraps to index 0 again. The id must already be
    // assigned: 0 would give -1, which turns into a huge unsigned index before the modulo and
    // picks an arbitrary point.
    const auto& want = points[size_t(std::stoi(s.at("id")) - 1) % points.size()];
    return std::fabs(x - want.first) < 0.15f && std::fabs(z - want.second) < 0.15f;
}

// Owns the servers and the client processes of one match. A test checks Started(), then calls
// ReachLobby() and, if roles are dealt, StartRound(), each relying on the state the one before
// waited for. The steps return false on failure, so the test wraps them in ASSERT_TRUE.
class Match {
public:
    // A constructor cannot return a failure, so each early return leaves started_ false. The order
    // is fixed by the addresses: the gateway needs the match server's port, and the clients need
    // the backend's domain and the gateway's address.
    Match(const std::string& name, int clients, standin::MatchRules rules) : name_(name), mode_(rules.mode) {
        if (!backend_.Start()) return;
        standin::MatchRefereeHost::Options options;
        options.rules = rules;
        options.gameData = std::string(CLIENT_SOURCE_DIR) + "/resources/Data/Moltrane-data/game.json";
        // Keeps the dealt task to the one whose consoles and button PlayCoreRound knows how to
        // play.
        options.onlyTasks = {kUploadData};
        // The scripted players do not walk: a report reaches any body, a use any console.
        options.reportDistance = 1000;
        options.useReach = 1000;
        std::string error;
        if (!host_.Start(options, error)) {
            ADD_FAILURE() << error;
            return;
        }
        gateway_ = std::make_unique<testsupport::NodeStandin>(
            "server.js", std::vector<std::string>{"--match-port", std::to_string(host_.Server().Port()),
                                                  "--match-version", "1.0.0"});
        if (!gateway_->Started()) return;
        const std::vector<std::string> args{"--scheme",        "http",      "--domain",
                                            backend_.Domain(), "--gateway", gateway_->HttpBase() + "/gateway/"};
        // Each process gets its own path in the temporary directory, client0, client1 and so on,
        // while the arguments are shared.
        for (int i = 0; i < clients; ++i)
            clients_.push_back(
                std::make_unique<itest::ClientProcess>(dir_.Path() / ("client" + std::to_string(i)), args));
        started_ = true;
    }

    bool Started() const { return started_; }
    standin::MatchRefereeHost& Host() { return host_; }
    itest::ClientProcess& Client(size_t i) { return *clients_.at(i); }
    size_t Size() const { return clients_.size(); }

    // Polls the status files until pred holds; a client that died fails at once.
    bool WaitUntil(const std::function<bool()>& pred, std::chrono::seconds timeout, const std::string& what) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        // The condition is tested before the liveness and time checks, so one that already holds
        // passes at once, even if a client has since ended.
        while (!pred()) {
            for (size_t i = 0; i < clients_.size(); ++i)
                if (!clients_[i]->Running()) {
                    // ADD_FAILURE records the message without stopping the test; the false return
                    // lets the caller's ASSERT_TRUE do that.
                    ADD_FAILURE() << what << ": client " << i << " ended\n" << clients_[i]->Log();
                    return false;
                }
            if (std::chrono::steady_clock::now() > end) {
                std::string states;
                // The last status of every client goes into the message, since a timeout alone
                // would not show which client lagged or in what state.
                for (size_t i = 0; i < clients_.size(); ++i) {
                    states += "client " + std::to_string(i) + ":";
                    for (auto& [k, v] : clients_[i]->Last()) states += " " + k + "=" + v;
                    states += "\n";
                }
                ADD_FAILURE() << what << ": timed out\n" << states;
                return false;
            }
            std::this_thread::sleep_for(50ms);
        }
        return true;
    }
    bool WaitEach(const std::function<bool(size_t, const Status&)>& pred, std::chrono::seconds timeout,
                  const std::string& what) {
        return WaitUntil(
            [&] {
                // All clients must satisfy pred in the same pass. One that met it earlier and has
                // moved on no longer counts, so pred should describe a state that lasts until the
                // slowest client arrives.
                for (size_t i = 0; i < clients_.size(); ++i)
                    if (!pred(i, clients_[i]->Last())) return false;
                return true;
            },
            timeout, what);
    }
    bool WaitOne(size_t i, const std::function<bool(const Status&)>& pred, std::chrono::seconds timeout,
                 const std::string& what) {
        // Only client i is tested, but WaitUntil still fails if any other client ends meanwhile.
        return WaitUntil([&] { return pred(clients_[i]->Last()); }, timeout, what);
    }

    // Every client draws its screen into screenshots/<name>_<stage>_<client>.png.
    bool ShootAll(const std::string& stage) {
        std::vector<std::string> paths;
        for (size_t i = 0; i < clients_.size(); ++i) {
            // All requests go out before the wait, so the clients draw side by side. Stage names
            // must differ within a match: the wait looks for the path in what the client wrote,
            // and a repeated name would be satisfied by the earlier picture's line.
            paths.push_back(testsupport::BuildScreenshotPath(name_ + "_" + stage + "_" + std::to_string(i) + ".png"));
            clients_[i]->Send("screenshot " + paths.back());
        }
        return WaitUntil(
            [&] {
                for (size_t i = 0; i < clients_.size(); ++i)
                    if (!clients_[i]->Wrote("shot " + paths[i])) return false;
                return true;
            },
            120s, "screenshots of " + stage);
    }

    // Main menu, then matchmaking: the first client first, so it leads the lobby.
    bool ReachLobby() {
        // The key is looked up with count first because at() throws on a missing one, and a client
        // still starting may not have reported a scene.
        if (!WaitEach([](size_t, const Status& s) { return s.count("scene") && s.at("scene") == "MainMenuScene"; },
                      300s, "main menu"))
            return false;
        if (!ShootAll("1_menu")) return false;
        clients_[0]->Send("matchmake");
        // The others wait until client 0 leads, because the later start-round and server-restart
        // commands are sent through it.
        if (!WaitOne(
                0, [](const Status& s) { return s.at("state") == kLobby && s.at("leader") == "1"; }, 120s,
                "first in the lobby"))
            return false;
        for (size_t i = 1; i < clients_.size(); ++i) clients_[i]->Send("matchmake");
        // Id 0 means none is assigned yet; the spawn point check and the lookups on the server
        // both need a real one.
        if (!WaitEach([](size_t, const Status& s) { return s.at("state") == kLobby && s.at("id") != "0"; }, 300s,
                      "everyone in the lobby"))
            return false;
        // StartRound looks up each id in the server's players with at(), which throws if one is
        // missing.
        if (!WaitUntil([&] { return host_.Players().size() == clients_.size(); }, 60s, "the server sees everyone"))
            return false;
        return ShootAll("2_lobby");
    }

    // The leader starts; every client shows the role the server gave it.
    bool StartRound() {
        clients_[0]->Send("start-round");
        if (!WaitEach(
                [](size_t, const Status& s) {
                    return s.at("state") == kInGame && s.count("role") && s.at("role") != "0";
                },
                120s, "round started with roles"))
            return false;
        const auto players = host_.Players();
        for (size_t i = 0; i < clients_.size(); ++i) {
            const Status s = clients_[i]->Last();
            const uint8_t id = uint8_t(std::stoi(s.at("id")));
            // Only the Turncloak bit is compared, so a difference in other role bits goes
            // unreported. EXPECT lets the loop go on and name every client that disagrees.
            EXPECT_EQ(std::stoi(s.at("role")) & kTurncloak, players.at(id).role & kTurncloak) << "client " << i;
        }
        // The server teleports everyone to the spawn room's points; the hide-and-seek monster waits at
        // one of them apart from the hiders.
        const auto spawns = SpawnPoints("spawn");
        // Without points the wait below could only time out; this records the cause first.
        EXPECT_FALSE(spawns.empty());
        auto placed = [&](size_t, const Status& s) {
            if (mode_ != kModeHideAndSeek || !s.count("role") || !(std::stoi(s.at("role")) & kTurncloak))
                return AtSpawnPoint(s, spawns);
            for (size_t k = 0; k < spawns.size(); ++k) {
                // A copy of the status is given id k + 1, which AtSpawnPoint turns back into index
                // k, so the monster is tried against each point in turn instead of the one its own
                // id would select.
                Status at = s;
                at["id"] = std::to_string(k + 1);
                if (AtSpawnPoint(at, spawns)) return true;
            }
            return false;
        };
        if (!WaitEach(placed, 60s, "at the spawn points")) return false;
        return ShootAll("3_roles");
    }

    static int Id(const Status& s) { return std::stoi(s.at("id")); }
    // Needs a reported role, so it is called only after StartRound has waited for one.
    static bool IsTurncloak(const Status& s) { return std::stoi(s.at("role")) & kTurncloak; }

private:
    std::string name_;
    uint8_t mode_ = 0;
    standin::BackendStandIn backend_;
    standin::MatchRefereeHost host_;
    std::unique_ptr<testsupport::NodeStandin> gateway_;
    // Declared before the clients, so the directory outlives the processes that use it.
    testsupport::TempDir dir_;
    // Last: the clients end before the servers.
    std::vector<std::unique_ptr<itest::ClientProcess>> clients_;
    bool started_ = false;
};

standin::MatchRules Rules(uint8_t mode, int players) {
    standin::MatchRules r;
    r.mode = mode;
    r.requiredPlayers = players;
    // One task each is what makes the worker's count go from "0/1" to "1/1" in PlayCoreRound.
    r.taskCount = 1;
    r.murderCooldown = 0;
    // The scripted players do not walk: distance is not what is tested here.
    r.murderDistance = 1000;
    r.meetingCooldown = 0;
    r.sabotageCooldown = 0;
    r.discussionDuration = 0;
    // The vote has to stay open while the clients reach their seats and take the meeting
    // screenshot, since the votes are sent only after that.
    r.voteDuration = 120;
    return r;
}

// A core round: a task through its mini-game, a murder, a report, votes, the Turncloak ejected,
// the crew's win on the result screen, back in the lobby.
void PlayCoreRound(const std::string& name, int players) {
    Match m(name, players, Rules(kModeCore, players));
    ASSERT_TRUE(m.Started());
    ASSERT_TRUE(m.ReachLobby());
    ASSERT_TRUE(m.StartRound());

    size_t turncloak = 0;
    std::vector<size_t> crew;
    for (size_t i = 0; i < m.Size(); ++i) {
        if (Match::IsTurncloak(m.Client(i).Last()))
            turncloak = i;
        else
            crew.push_back(i);
    }
    // Proves exactly one Turncloak: with 4 players, none would leave 4 in the crew and two would
    // leave 2, where 3 are expected. It also guarantees the two crew members picked next.
    ASSERT_EQ(crew.size(), m.Size() - 1) << "one Turncloak";
    const size_t worker = crew[0], victim = crew[1];
    ASSERT_EQ(m.Client(worker).Last().at("tasks"), "0/1");

    // The task's two steps, each opened at its console and played by tapping its button.
    const char* consoles[] = {"Navigation_DataTransfer", "Admin_DataTransfer"};
    for (int step = 0; step < 2; ++step) {
        m.Client(worker).Send(std::string("use ") + consoles[step]);
        ASSERT_TRUE(m.WaitOne(
            worker, [](const Status& s) { return s.at("widget") == "DataTransferTaskWidget"; }, 60s, "mini-game open"));
        // Only the first step is pictured; both would share one stage name.
        if (step == 0) {
            ASSERT_TRUE(m.ShootAll("4_task"));
        }
        m.Client(worker).Send("tap TransferButton");
        // The widget must be gone before the next console is used, or the next wait for the same
        // widget name could be met by the one still open.
        ASSERT_TRUE(m.WaitOne(
            worker, [](const Status& s) { return s.at("widget") == "-"; }, 60s, "mini-game done"));
    }
    ASSERT_TRUE(m.WaitOne(
        worker, [](const Status& s) { return s.at("tasks") == "1/1"; }, 60s, "task completed"));

    // The fourth sabotage point of the spaceship's layout is the particle accelerator: every
    // client shows it until the round's end.
    constexpr const char* kAccelerator = "4";
    // The same string is the command's argument and the whole expected status value, so a second
    // active sabotage would fail the comparison.
    m.Client(turncloak).Send(std::string("sabotage ") + kAccelerator);
    ASSERT_TRUE(m.WaitEach([&](size_t, const Status& s) { return s.at("sabotages") == kAccelerator; }, 60s,
                           "the sabotage on every client"));
    ASSERT_TRUE(m.ShootAll("4b_sabotage"));

    const int victimId = Match::Id(m.Client(victim).Last());
    m.Client(turncloak).Send("murder " + std::to_string(victimId));
    // The other clients pass trivially; only the victim's own status has to show the death.
    ASSERT_TRUE(m.WaitEach([&](size_t i, const Status& s) { return i != victim || s.at("dead") == "1"; }, 60s,
                           "the victim dies"));
    ASSERT_TRUE(m.WaitUntil([&] { return m.Host().Players().at(uint8_t(victimId)).dead; }, 30s, "dead on the server"));
    ASSERT_TRUE(m.ShootAll("5_murder"));

    m.Client(worker).Send("report " + std::to_string(victimId));
    ASSERT_TRUE(m.WaitEach([](size_t, const Status& s) { return s.at("state") == kMeetingReport; }, 60s, "meeting"));
    const auto seats = SpawnPoints("meeting");
    ASSERT_TRUE(m.WaitEach([&](size_t i, const Status& s) { return i == victim || AtSpawnPoint(s, seats); }, 60s,
                           "the living at the meeting room's points"));
    ASSERT_TRUE(m.ShootAll("6_meeting"));

    const std::string target = std::to_string(Match::Id(m.Client(turncloak).Last()));
    // The dead victim casts no vote. The Turncloak votes 0, which is no client's id, so with 4
    // players the count is 2 against 1, and with 12 it is 10 against 1.
    for (size_t i = 0; i < m.Size(); ++i)
        if (i != victim) m.Client(i).Send(i == turncloak ? "vote 0" : "vote " + target);
    // The server is asked here, not the clients: it returns to its lobby state while they still
    // have the ejection and the result to show, which the next two pictures catch.
    ASSERT_TRUE(m.WaitUntil([&] { return m.Host().State() == standin::MatchReferee::State::Lobby; }, 120s,
                            "the ejection ends the round"));
    ASSERT_TRUE(m.ShootAll("7_ejection"));
    ASSERT_TRUE(m.WaitEach([](size_t, const Status& s) { return s.at("result") == "1"; }, 120s, "result screen"));
    ASSERT_TRUE(m.ShootAll("8_result"));
    ASSERT_TRUE(m.WaitEach(
        [](size_t, const Status& s) {
            return s.at("state") == kLobby && s.at("result") == "0" && s.at("sabotages") == "-";
        },
        180s, "back in the lobby, the sabotage over"));
    ASSERT_TRUE(m.ShootAll("9_lobby_again"));
}

TEST(MatchProcesses, FourPlayersPlayACoreRound) { PlayCoreRound("match4p", 4); }

TEST(MatchProcesses, TwelvePlayersPlayACoreRound) { PlayCoreRound("match12p", 12); }

TEST(MatchProcesses, HideAndSeekTheSeekerCatchesEveryone) {
    Match m("hideandseek", 4, Rules(kModeHideAndSeek, 4));
    ASSERT_TRUE(m.Started());
    ASSERT_TRUE(m.ReachLobby());
    ASSERT_TRUE(m.StartRound());
    size_t seeker = 0;
    int seekers = 0;
    for (size_t i = 0; i < m.Size(); ++i)
        if (Match::IsTurncloak(m.Client(i).Last())) seeker = i, ++seekers;
    // The loop keeps the last seeker found, so the count must be checked before that index is
    // relied on.
    ASSERT_EQ(seekers, 1);
    // Catches count only once the seeker is unleashed: asked again until every hider is caught.
    auto catchAll = [&] {
        // Hiders already shown dead are skipped, so each repeat asks only for those still to be
        // caught.
        for (size_t i = 0; i < m.Size(); ++i)
            if (i != seeker && m.Client(i).Last().at("dead") == "0")
                m.Client(seeker).Send("murder " + std::to_string(Match::Id(m.Client(i).Last())));
    };
    auto last = std::chrono::steady_clock::now();
    ASSERT_TRUE(m.WaitUntil(
        [&] {
            // WaitUntil polls about every 50 ms, so without this gate each hider would be asked
            // for some 40 times in two seconds. The clock starts at the wait, so the first request
            // also comes after two seconds.
            if (std::chrono::steady_clock::now() - last > 2s) catchAll(), last = std::chrono::steady_clock::now();
            return m.Host().State() == standin::MatchReferee::State::Lobby;
        },
        120s, "every hider caught"));
    ASSERT_TRUE(m.ShootAll("4_caught"));
    ASSERT_TRUE(m.WaitEach([](size_t, const Status& s) { return s.at("state") == kLobby; }, 120s, "back in the lobby"));
    ASSERT_TRUE(m.ShootAll("5_lobby_again"));
}

TEST(MatchProcesses, HangoutRoundEndsByTheConsoleRestart) {
    Match m("hangout", 4, Rules(kModeHangout, 4));
    ASSERT_TRUE(m.Started());
    ASSERT_TRUE(m.ReachLobby());
    // StartRound is not used here, as it also waits for roles and spawn points; this test needs
    // only the in-game state.
    m.Client(0).Send("start-round");
    ASSERT_TRUE(m.WaitEach([](size_t, const Status& s) { return s.at("state") == kInGame; }, 120s, "hangout in play"));
    ASSERT_TRUE(m.ShootAll("3_in_play"));
    m.Client(0).Send("server-restart");
    ASSERT_TRUE(m.WaitEach([](size_t, const Status& s) { return s.at("state") == kLobby; }, 120s, "back in the lobby"));
    ASSERT_TRUE(m.ShootAll("4_lobby_again"));
}

}  // namespace
