#pragma once
// The rules of a match for the stand-in server: lobby and leader, settings, rounds with roles
// and tasks, murders, bodies, meetings and votes, sabotages, doors, vents, blinds, sticky bugs
// and the round's end. Pure logic: requests come in by player id with the network time, and
// every answer goes out through the sender as a call on the runner, the map or a player object.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/MatchReach.h"
#include "platform/net/WireTypes.h"
#include "tools/standin/match/RefereeFishingShop.h"
#include "tools/standin/match/RefereeFishing.h"
#include "tools/standin/match/RefereeMovement.h"

struct MapLayout;

namespace standin {

struct RefereeMessage {
    enum class Object { Runner, Map, Player };
    Object object = Object::Runner;
    uint8_t player = 0;  // the player object (Object::Player)
    std::string call;    // a call name, "" for a field change
    net::Values args;
    std::optional<uint8_t> onlyTo;  // one receiving player; all when empty
    // Field changes (call empty): index -> value.
    std::vector<std::pair<size_t, net::Value>> fields;
    // A kick: the host closes this player's connection (call and fields empty).
    bool disconnect = false;
};

struct MatchRules {
    // The client's match settings' defaults.
    MatchRules();

    uint8_t mode;  // Core 1, HideAndSeek 2, Hangout 3, Fishing 4
    int32_t mapId;
    int32_t turncloakCount;
    int32_t requiredPlayers;
    int32_t taskCount;
    bool shouldConfirmVoteResult;
    int32_t murderCooldown;
    int32_t murderDistance;
    int32_t sabotageCooldown;
    int32_t blindLimit;
    int32_t blindCooldown;
    int32_t meetingLimit;
    int32_t meetingCooldown;
    int32_t discussionDuration;
    int32_t voteDuration;
    float speedModifier;
    float visionNormalModifier;
    float visionTurncloakModifier;
    uint8_t taskProgressType;
    bool shouldRevealTasks;
    bool isAnonymousVote;
    bool jesterRoleEnabled;
    bool sheriffRoleEnabled;

    net::Values AsConfigArgs() const;
    // From the runner's UpdateConfig (22 values, no requiredPlayers); false when malformed.
    bool ReadUpdate(const net::Values& args);
};

class MatchReferee {
public:
    enum class State : uint8_t { Initializing = 0, Lobby = 1, InGame = 2, MeetingReport = 3, MeetingEmergency = 4 };
    enum Role : uint8_t { None = 0, Crewmate = 2, Turncloak = 4, Jester = 8, Sheriff = 16 };
    enum class SabotageKind : uint8_t {
        Door = 0,
        Lights = 1,
        AlienAbduction = 2,
        ParticleAccelerator = 3,
        StickyBugs = 4,
        Network = 5
    };

    // Countdown between the leader's start and the round, ms.
    static constexpr uint64_t kStartCountdown = 3000;
    // A hide-and-seek round lasts as long as the client's round gauge runs; the monster waits
    // frozen for the grace time (the client shows it "Frozen" as long), then is unleashed and stands
    // still for the client's unleash pause.
    static constexpr uint64_t kHideAndSeekDuration = 360000;
    static constexpr uint64_t kHideAndSeekGrace = 10000;
    static constexpr uint64_t kUnleashPause = 2500;
    // After a vote the meeting lasts while the client's ejection scene plays (5 s), ms.
    static constexpr uint64_t kEjectionDuration = 5500;
    static constexpr float kBlindRadius = 6.0f;
    static constexpr float kBlindDuration = 5.0f;
    // The longest chat message taken, in bytes.
    static constexpr size_t kChatLimit = 200;
    // A stand-in leading the lobby starts the round after this wait, ms.
    static constexpr uint64_t kStandinLeaderWait = 10000;

    struct Player {
        uint8_t id = 0;
        bool leader = false;
        bool dead = false;
        uint8_t role = None;
        bool stuck = false;
        bool accelerated = false;
        uint8_t vent = 0;
        bool standin = false;
        net::Vector3 position{};  // the movement authority's
        std::map<int32_t, bool> tasks;
        std::optional<uint8_t> vote;
        int meetingsCalled = 0;
        uint64_t meetingAt = 0, murderAt = 0, sabotageAt = 0, blindAt = 0;
        int32_t blindsLeft = 0;
        net::Values config;  // the last OnPlayerConfig arguments
    };

    using Sender = std::function<void(const RefereeMessage&)>;
    explicit MatchReferee(Sender send, uint32_t seed = 1);

    // Rooms with spawn points: the lobby, the round's spawn room and the meeting room.
    enum class Room : uint8_t { Lobby = 0, Spawn = 1, Meeting = 2 };
    using Spawns = std::map<Room, std::vector<net::Vector3>>;

    // Task ids of each map (from the game data) and the kind of each sabotage id of each map.
    void SetTasks(std::map<int32_t, std::vector<int32_t>> tasksByMap) { tasksByMap_ = std::move(tasksByMap); }
    // The consoles of each map's tasks (task id -> its steps' consoles on the ground): a completion
    // is taken only from a player in use range of one of them. A task without consoles is not checked.
    void SetTaskConsoles(std::map<int32_t, std::map<int32_t, std::vector<engine::Vector2>>> consoles) {
        taskConsoles_ = std::move(consoles);
    }
    void SetSabotages(std::map<int32_t, std::map<uint8_t, SabotageKind>> kinds) { sabotageKinds_ = std::move(kinds); }
    void SetRules(const MatchRules& rules) { rules_ = rules; }
    // Spawn points of each map's rooms: a player is teleported to its point of the spawn room at
    // the round's start, of the meeting room at a meeting, of the lobby at the round's end.
    void SetSpawns(std::map<int32_t, Spawns> spawns) { spawns_ = std::move(spawns); }
    // Each map's layout: the walls, doors and vents the players move among. A map without one
    // is walked freely.
    void SetLayouts(std::map<int32_t, std::shared_ptr<const MapLayout>> layouts) {
        layouts_ = std::move(layouts);
        movementMap_ = -1;  // the walls are built again at the next use
    }
    // A private lobby (no matchmaking fills it) and the share code it is joined by ("" none).
    void SetLobby(bool isPrivate, std::string shareCode) {
        privateLobby_ = isPrivate;
        shareCode_ = std::move(shareCode);
    }
    // The reach of a report (tests whose players do not walk widen it).
    void SetReportDistance(float distance) { reportDistance_ = distance; }
    // How far outside a console's use volume a completion is taken (tests whose players do not walk
    // widen it).
    void SetUseReach(float reach) { useReach_ = reach; }
    // Refused requests are told here (a line for the log); none by default.
    void SetLog(std::function<void(const std::string&)> log) { log_ = std::move(log); }

    // A stand-in player is kept by the server. A person joining a lobby without another person
    // leads it.
    void Join(uint8_t id, uint64_t now, bool standin = false);
    void Leave(uint8_t id, uint64_t now);
    // A call of a player on the runner, the map or its own player object.
    void OnCall(uint8_t from, RefereeMessage::Object object, const std::string& call, const net::Values& args,
                uint64_t now);
    // Timers (the countdown, meeting ends, the hide-and-seek clock) and the movement's fixed steps
    // up to now.
    void Tick(uint64_t now);
    // The movement authority, made on first use; Release drops it.
    RefereeMovement& Movement();
    void ReleaseMovement() { movement_.reset(); }

    // A call as its handler sees it: the caller (known), its arguments and the network time.
    struct Request {
        uint8_t from;
        Player& p;
        const net::Values& args;
        uint64_t now;
    };
    using Handler = void (MatchReferee::*)(const Request&);
    struct CallHandler {
        RefereeMessage::Object object;
        const char* call;
        Handler handle;
    };
    // Every call the referee answers, by the object it is made on and its name; OnCall runs the
    // one named after the fishing shop and, in a fishing match, the angling passed it on.
    static const std::vector<CallHandler>& Handlers();

    State CurrentState() const { return state_; }
    const MatchRules& Rules() const { return rules_; }
    const std::map<uint8_t, Player>& Players() const { return players_; }
    std::optional<uint8_t> Leader() const;
    RefereeFishingShop& Fishing() { return fishing_; }
    const RefereeFishingShop& Fishing() const { return fishing_; }
    RefereeFishing& Angling() { return angling_; }

private:
    static Handler HandlerFor(RefereeMessage::Object object, const std::string& call);

    // On the runner.
    void OnUpdateRules(const Request& r);
    void OnRunCommand(const Request& r);
    // On the map; the first argument is the door, camera network or sabotage id.
    void OnOpenDoor(const Request& r);
    void OnCloseDoor(const Request& r);
    void OnActivateCameraNetwork(const Request& r);
    void OnDeactivateCameraNetwork(const Request& r);
    void OnTriggerSabotage(const Request& r);
    void OnDeactivateSabotageHeld(const Request& r);
    // On the caller's player object.
    void OnUpdateInputs(const Request& r);
    void OnAcknowledgeTeleport(const Request& r);
    void OnUpdatePlayerConfig(const Request& r);
    void OnStartRound(const Request& r);
    void OnCompleteTask(const Request& r);
    void OnMurderPlayer(const Request& r);
    void OnReportBody(const Request& r);
    void OnCallMeeting(const Request& r);
    void OnCastVote(const Request& r);
    void OnEnterVent(const Request& r);
    void OnLeaveVent(const Request& r);
    void OnUnstickPlayer(const Request& r);
    void OnBlindNearbyPlayers(const Request& r);
    void OnSendChatMessage(const Request& r);
    void OnPerformEmote(const Request& r);
    void OnKickPlayer(const Request& r);
    void SetDoor(uint8_t id, uint8_t state);

    void Send(RefereeMessage::Object object, uint8_t player, std::string call, net::Values args,
              std::optional<uint8_t> onlyTo = std::nullopt);
    void SendState(const Player& p, std::optional<uint8_t> onlyTo = std::nullopt);
    void SendCooldowns(const Player& p);
    void SetState(State to, uint64_t now, uint64_t endsAt, uint8_t triggeredBy);
    void TryStart(uint8_t from, uint64_t now);
    void BeginRound(uint64_t now);
    void EndRound(bool turncloaksWon, const std::string& why, bool jesterWon, uint64_t now);
    void Murder(Player& killer, Player& victim, uint8_t killType, uint64_t now);
    void StartMeeting(State kind, uint8_t by, uint64_t now);
    void CloseVote(uint64_t now);
    void FinishEjection(uint64_t now);
    // Announces the rules' map to everyone after the leader changed it.
    void ChangeMap();
    void CheckWin(uint64_t now);
    void TeleportTo(Player& p, const net::Vector3& at);
    // Hide and seek: the monster's place at the round's start, apart from the hiders.
    void PlaceMonster();
    // Plays the movement steps due by now; with `until`, stops early once it holds.
    void StepMovement(uint64_t now, const std::function<bool()>& until = {});
    void BuildMovementMap();
    void Refuse(const std::string& why);
    void SetLeader(uint8_t id);
    void StandinLeaderStart(uint64_t now);
    void Sabotage(Player& p, uint8_t id, uint64_t now);
    void Repair(uint8_t id, uint64_t now);
    void ResetCooldowns(Player& p, uint64_t now);
    void TeleportAll(Room room);
    void TeleportTo(Player& p, Room room);
    bool InPlay() const { return state_ == State::InGame; }
    bool InMeeting() const { return state_ == State::MeetingReport || state_ == State::MeetingEmergency; }
    // The player stands in use range of one of the task's consoles (or the task has none known).
    bool InUseRange(const Player& p, int32_t task) const;
    bool Ejecting() const { return ejectionEndsAt_ != 0; }
    Player* Find(uint8_t id);
    int AliveWith(bool turncloak) const;
    // The colour id of a player's configuration (none before its first one).
    static std::optional<uint8_t> ColourOf(const Player& p);
    bool ColourTaken(uint8_t colour, uint8_t except) const;
    // The lowest colour id from 1 that no player but except wears.
    uint8_t FreeColour(uint8_t except) const;

    Sender send_;
    std::mt19937 random_;
    MatchRules rules_;
    std::map<int32_t, std::vector<int32_t>> tasksByMap_;
    std::map<int32_t, std::map<uint8_t, SabotageKind>> sabotageKinds_;
    std::map<int32_t, std::map<int32_t, std::vector<engine::Vector2>>> taskConsoles_;
    std::map<int32_t, Spawns> spawns_;
    std::map<uint8_t, Player> players_;
    std::vector<uint8_t> order_;  // join order, for the leadership
    State state_ = State::Lobby;
    uint64_t startingAt_ = 0;
    uint64_t stateEndsAt_ = 0;
    uint64_t voteOpensAt_ = 0;
    uint64_t ejectionEndsAt_ = 0;
    uint8_t ejected_ = 0;
    uint64_t roundStartedAt_ = 0;
    bool unleashed_ = false;
    // The hide-and-seek monster may not move: frozen before the unleash, then its pause.
    bool MonsterLocked(const Player& p, uint64_t now) const;
    bool frozen_ = false;
    std::map<uint8_t, uint8_t> bodies_;       // victim -> killer, unreported
    std::map<uint8_t, net::Vector3> bodyAt_;  // victim -> where it fell
    std::set<uint8_t> activeSabotages_;
    std::map<uint8_t, uint8_t> doors_;
    int32_t totalTasks_ = 0, completedTasks_ = 0;
    std::map<int32_t, std::shared_ptr<const MapLayout>> layouts_;
    std::function<void(const std::string&)> log_;
    float reportDistance_ = MatchReach::kReportDistance;
    float useReach_ = MatchReach::kUseReach;
    bool privateLobby_ = false;
    std::string shareCode_;
    std::unique_ptr<RefereeMovement> movement_;
    int32_t movementMap_ = -1;
    uint8_t movementMode_ = 0;
    uint64_t nextStepAt_ = 0;
    uint64_t leaderSince_ = 0;
    RefereeFishingShop fishing_{[this](const RefereeMessage& m) { send_(m); }};
    RefereeFishing angling_;
};

}  // namespace standin
