/*
 * Keeps the authoritative state of a match and steps it from lobby to round to meeting and back,
 * telling clients of the changes through send_. TryStart only sets a countdown; Tick later turns
 * it into BeginRound, and a meeting passes through StartMeeting, CloseVote and FinishEjection
 * before play resumes or EndRound returns everybody to the lobby. Deadlines are network times in
 * milliseconds, with 0 meaning that none is pending, so Tick has to be called regularly for
 * anything timed to happen. Player positions belong to the movement authority and are copied into
 * players_ after it steps. CheckWin may end the round inside a call, so callers must look at
 * state_ again afterwards.
 */
#include "tools/standin/match/MatchReferee.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "match/GameRunner.h"
#include "tools/standin/match/RefereeArgs.h"
#include "tools/standin/match/RefereeWire.h"
#include "world/MapLayout.h"

namespace standin {

namespace {
using Obj = RefereeMessage::Object;
}  // namespace
using namespace wire;

// Copies a default-constructed GameRunnerSettings, so the referee's defaults follow the game's
// own. The two enums are narrowed to uint8_t, the type in which they travel in the config
// arguments.
MatchRules::MatchRules() {
    const GameRunnerSettings d;
    mode = static_cast<uint8_t>(d.mode);
    mapId = d.mapId;
    turncloakCount = d.turncloakCount;
    requiredPlayers = d.requiredPlayers;
    taskCount = d.taskCount;
    shouldConfirmVoteResult = d.shouldConfirmVoteResult;
    murderCooldown = d.murderCooldown;
    murderDistance = d.murderDistance;
    sabotageCooldown = d.sabotageCooldown;
    blindLimit = d.blindLimit;
    blindCooldown = d.blindCooldown;
    meetingLimit = d.meetingLimit;
    meetingCooldown = d.meetingCooldown;
    discussionDuration = d.discussionDuration;
    voteDuration = d.voteDuration;
    speedModifier = d.speedModifier;
    visionNormalModifier = d.visionNormalModifier;
    visionTurncloakModifier = d.visionTurncloakModifier;
    taskProgressType = static_cast<uint8_t>(d.taskProgressType);
    shouldRevealTasks = d.shouldRevealTasks;
    isAnonymousVote = d.isAnonymousVote;
    jesterRoleEnabled = d.jesterRoleEnabled;
    sheriffRoleEnabled = d.sheriffRoleEnabled;
}

// The receiver reads these 23 values by position, so order and field types are part of the
// protocol. requiredPlayers sits at index 3 here but is absent from the update that ReadUpdate
// takes, which shifts what follows: taskCount is index 4 here and index 3 there.
net::Values MatchRules::AsConfigArgs() const {
    return {mode,
            mapId,
            turncloakCount,
            requiredPlayers,
            taskCount,
            shouldConfirmVoteResult,
            murderCooldown,
            murderDistance,
            sabotageCooldown,
            blindLimit,
            blindCooldown,
            meetingLimit,
            meetingCooldown,
            discussionDuration,
            voteDuration,
            speedModifier,
            visionNormalModifier,
            visionTurncloakModifier,
            taskProgressType,
            shouldRevealTasks,
            isAnonymousVote,
            jesterRoleEnabled,
            sheriffRoleEnabled};
}

bool MatchRules::ReadUpdate(const net::Values& a) {
    // Parses into a copy, so a bad argument halfway through leaves the current rules untouched.
    // The copy also carries requiredPlayers over, since the update has no value for it.
    MatchRules r = *this;
    const bool ok =
        a.size() == 22 && ArgAt(a, 0, r.mode) && ArgAt(a, 1, r.mapId) && ArgAt(a, 2, r.turncloakCount) &&
        ArgAt(a, 3, r.taskCount) && ArgAt(a, 4, r.shouldConfirmVoteResult) && ArgAt(a, 5, r.murderCooldown) &&
        ArgAt(a, 6, r.murderDistance) && ArgAt(a, 7, r.sabotageCooldown) && ArgAt(a, 8, r.blindLimit) &&
        ArgAt(a, 9, r.blindCooldown) && ArgAt(a, 10, r.meetingLimit) && ArgAt(a, 11, r.meetingCooldown) &&
        ArgAt(a, 12, r.discussionDuration) && ArgAt(a, 13, r.voteDuration) && ArgAt(a, 14, r.speedModifier) &&
        ArgAt(a, 15, r.visionNormalModifier) && ArgAt(a, 16, r.visionTurncloakModifier) &&
        ArgAt(a, 17, r.taskProgressType) && ArgAt(a, 18, r.shouldRevealTasks) && ArgAt(a, 19, r.isAnonymousVote) &&
        ArgAt(a, 20, r.jesterRoleEnabled) && ArgAt(a, 21, r.sheriffRoleEnabled);
    // Discussion and vote durations must not be negative because StartMeeting casts them to
    // uint64_t without clamping. The cooldowns are let through here, as they are clamped to 0
    // where they are used.
    if (!ok || r.mode < 1 || r.mode > 4 || r.turncloakCount < 1 || r.taskCount < 0 || r.meetingLimit < 0 ||
        r.discussionDuration < 0 || r.voteDuration < 0 || !std::isfinite(r.speedModifier))
        return false;
    *this = r;
    return true;
}

// Player 0 in the angling callback stands for the runner object; other numbers address that
// player's object. fishing_ is declared before angling_ in the class, so it is already constructed
// when it is passed on. The callbacks capture this, so the referee has to stay at one address.
MatchReferee::MatchReferee(Sender send, uint32_t seed)
    : send_(std::move(send)),
      random_(seed),
      angling_(
          [this](uint8_t player, std::string call, net::Values args) {
              Send(player ? Obj::Player : Obj::Runner, player, std::move(call), std::move(args));
          },
          fishing_, seed) {}

// send_ runs synchronously, often in the middle of a loop over players_. A sender must not call
// Leave from inside it, because erasing the current player would invalidate that loop's iterator.
void MatchReferee::Send(Obj object, uint8_t player, std::string call, net::Values args, std::optional<uint8_t> onlyTo) {
    RefereeMessage m;
    m.object = object;
    m.player = player;
    m.call = std::move(call);
    m.args = std::move(args);
    m.onlyTo = onlyTo;
    send_(m);
}

MatchReferee::Player* MatchReferee::Find(uint8_t id) {
    auto it = players_.find(id);
    return it == players_.end() ? nullptr : &it->second;
}

bool MatchReferee::InUseRange(const Player& p, int32_t task) const {
    auto map = taskConsoles_.find(rules_.mapId);
    if (map == taskConsoles_.end()) return true;
    auto consoles = map->second.find(task);
    if (consoles == map->second.end() || consoles->second.empty()) return true;
    // Consoles are points on the ground plane, so the height y is dropped and z becomes the second
    // coordinate.
    const engine::Vector2 at{p.position.x, p.position.z};
    for (const engine::Vector2& console : consoles->second)
        if (MatchReach::UseReaches(at, console, useReach_)) return true;
    return false;
}

std::optional<uint8_t> MatchReferee::Leader() const {
    for (auto& [id, p] : players_)
        if (p.leader) return id;
    return std::nullopt;
}

std::optional<uint8_t> MatchReferee::ColourOf(const Player& p) {
    uint8_t colour = 0;
    if (!ArgAt(p.config, 3, colour)) return std::nullopt;
    return colour;
}

// A player without a configuration yields an empty optional, which equals no colour, so it blocks
// none.
bool MatchReferee::ColourTaken(uint8_t colour, uint8_t except) const {
    for (auto& [id, q] : players_)
        if (id != except && ColourOf(q) == colour) return true;
    return false;
}

// Tries colours upwards from 1: with 1, 2 and 4 worn by others the result is 3. The search stops
// at 255, which keeps the uint8_t from wrapping round to 0.
uint8_t MatchReferee::FreeColour(uint8_t except) const {
    uint8_t colour = 1;
    while (colour < 255 && ColourTaken(colour, except)) ++colour;
    return colour;
}

// Whatever lacks the Turncloak bit counts as crew. That includes the jester, the sheriff and a
// player who joined during the round and still has role None.
int MatchReferee::AliveWith(bool turncloak) const {
    int n = 0;
    for (auto& [id, p] : players_) n += !p.dead && ((p.role & Turncloak) != 0) == turncloak;
    return n;
}

void MatchReferee::SendState(const Player& p, std::optional<uint8_t> onlyTo) {
    // Everyone sees its own role; Turncloaks also see each other; the rest see a crew member. The
    // hide-and-seek monster is no secret: everyone sees it (its body, the round's intro).
    const bool locked = frozen_ && (p.role & Turncloak);
    // One message goes out per viewer, because the role shown depends on who looks.
    for (auto& [id, viewer] : players_) {
        if (onlyTo && *onlyTo != id) continue;
        // A sheriff (2 | 16 = 18) sees 18 for itself while the others get 2. A turncloak (4) is
        // shown as 4 to another turncloak and as 2 to the crew. None stays None, so a player
        // without a role is not passed off as crew.
        uint8_t shown = p.role;
        if (id != p.id && rules_.mode != kModeHideAndSeek && !((viewer.role & Turncloak) && (p.role & Turncloak)))
            shown = p.role == None ? None : Crewmate;
        Send(Obj::Player, p.id, "OnPlayerState", {p.leader, p.dead, locked, shown}, id);
    }
}

// The times are absolute network times rather than remaining durations, and only the owner
// receives them.
void MatchReferee::SendCooldowns(const Player& p) {
    Send(Obj::Player, p.id, "OnCooldownsUpdated", {p.meetingAt, p.murderAt, p.sabotageAt, p.blindAt, p.blindsLeft},
         p.id);
}

// Rules hold seconds and the clocks milliseconds: a cooldown of 20 at now = 5000 ends at 25000.
// Clamping comes before the cast, since a negative number turned into uint64_t would put the end
// practically out of reach. The count of blinds left is sent along but not refilled.
void MatchReferee::ResetCooldowns(Player& p, uint64_t now) {
    p.meetingAt = now + uint64_t(std::max(0, rules_.meetingCooldown)) * 1000;
    p.murderAt = now + uint64_t(std::max(0, rules_.murderCooldown)) * 1000;
    p.sabotageAt = now + uint64_t(std::max(0, rules_.sabotageCooldown)) * 1000;
    p.blindAt = now + uint64_t(std::max(0, rules_.blindCooldown)) * 1000;
    SendCooldowns(p);
}

void MatchReferee::TeleportAll(Room room) {
    for (auto& [id, p] : players_) TeleportTo(p, room);
}

// With four points, players 1 to 4 take points 0 to 3 and player 5 shares point 0 with player 1.
// Without points for the map or the room the player stays where it is and no message is sent.
void MatchReferee::TeleportTo(Player& p, Room room) {
    auto map = spawns_.find(rules_.mapId);
    if (map == spawns_.end()) return;
    auto points = map->second.find(room);
    if (points == map->second.end() || points->second.empty()) return;
    // The client's rule: point (id - 1) modulo the room's count.
    TeleportTo(p, points->second[size_t(p.id - 1) % points->second.size()]);
}

// The movement authority hands out a number for the teleport, which is sent with the position.
// Both the local position and the authority's are set, so range checks made before the next step
// already use the new place.
void MatchReferee::TeleportTo(Player& p, const net::Vector3& at) {
    p.position = at;
    const uint32_t teleport = Movement().Teleport(p.id, p.position);
    Send(Obj::Player, p.id, "OnPlayerTeleported", {teleport, p.position, net::Quaternion{}, true});
}

void MatchReferee::PlaceMonster() {
    auto map = spawns_.find(rules_.mapId);
    if (map == spawns_.end()) return;
    auto points = map->second.find(Room::Spawn);
    if (points == map->second.end() || points->second.empty()) return;
    // The monster waits out its wait at the spawn room's point farthest from every hider.
    for (auto& [id, monster] : players_) {
        // For each point the inner loop finds the distance to the nearest hider, and the point
        // with the largest such distance wins: gaps of 0, 3 and 7 select the third. This needs the
        // hiders to be at their spawn points already, so BeginRound calls it after TeleportAll.
        // With no hiders the gaps are all equal and the first point is taken.
        if (!(monster.role & Turncloak)) continue;
        const net::Vector3* best = nullptr;
        float bestGap = -1;
        for (const net::Vector3& point : points->second) {
            float gap = std::numeric_limits<float>::max();
            for (auto& [otherId, q] : players_)
                if (!(q.role & Turncloak)) gap = std::min(gap, Distance(point, q.position));
            if (gap > bestGap) bestGap = gap, best = &point;
        }
        if (best) TeleportTo(monster, *best);
    }
}

RefereeMovement& MatchReferee::Movement() {
    // A fresh authority knows neither players nor walls. The present players are added here, and
    // setting movementMap_ to -1 forces a build even if the rules have not changed since the last
    // one was released.
    if (!movement_) {
        movement_ =
            std::make_unique<RefereeMovement>([this](uint8_t id, std::vector<std::pair<size_t, net::Value>> fields) {
                RefereeMessage m;
                m.object = Obj::Player;
                m.player = id;
                m.fields = std::move(fields);
                send_(m);
            });
        for (auto& [id, p] : players_) movement_->Add(id, p.position);
        movementMap_ = -1;
    }
    // Changed rules need no separate notice: the next use compares map and mode with those last
    // built and rebuilds on a difference.
    if (movementMap_ != rules_.mapId || movementMode_ != rules_.mode) BuildMovementMap();
    return *movement_;
}

void MatchReferee::BuildMovementMap() {
    movementMap_ = rules_.mapId;
    movementMode_ = rules_.mode;
    auto layout = layouts_.find(rules_.mapId);
    // The client keeps a lobby decoration beside the map but in the fishing and hangout modes.
    const bool lobby = rules_.mode == kModeCore || rules_.mode == kModeHideAndSeek;
    movement_->SetMap(layout == layouts_.end() ? nullptr : layout->second, lobby);
    // Doors recorded so far are put into the new layout, so movement agrees with the door states
    // the clients were told.
    for (auto& [door, state] : doors_) movement_->SetDoor(door, state);
}

void MatchReferee::StepMovement(uint64_t now, const std::function<bool()>& until) {
    RefereeMovement& movement = Movement();
    movement.SetRules(rules_.mode, rules_.speedModifier);
    // Rounds the step to whole milliseconds: 1/60 s gives 16.67 + 0.5, cut to 17. The minimum of 1
    // keeps the loop below advancing even for a tiny step.
    const uint64_t step = std::max<uint64_t>(1, uint64_t(movement.FixedStep() * 1000.0f + 0.5f));
    if (!nextStepAt_) nextStepAt_ = now;
    // After a stall of a minute the clock jumps rather than replaying the steps.
    if (now > nextStepAt_ + 3000 * step) nextStepAt_ = now;
    if (nextStepAt_ > now) return;
    // Flags are set once for the whole batch, as of its first due step. A change such as the end
    // of the monster's lock therefore takes effect with the next batch.
    for (auto& [id, p] : players_) {
        RefereeMovement::Flags f;
        f.dead = p.dead;
        f.stuck = p.stuck;
        f.accelerated = p.accelerated;
        f.unleashed = unleashed_;
        f.locked = MonsterLocked(p, nextStepAt_);
        f.vent = p.vent;
        f.role = p.role;
        movement.SetFlags(id, f);
    }
    // With the next step due at 100, a step of 20 and now = 150, the steps at 100, 120 and 140 are
    // played and 160 is kept for later. When until stops the loop early, nextStepAt_ stays at the
    // first unplayed step, so none is lost.
    for (; nextStepAt_ <= now && !(until && until()); nextStepAt_ += step) movement.Step();
    // Reach checks, murders and bodies read p.position, so it is refreshed after the steps and
    // before anything else looks at it.
    for (auto& [id, p] : players_) p.position = movement.Position(id);
    for (const RefereeMovement::PadTeleport& t : movement.TakePadTeleports())
        Send(Obj::Player, t.player, "OnPlayerTeleported", {t.teleport, t.position, t.rotation, true});
}

void MatchReferee::Refuse(const std::string& why) {
    if (log_) log_(why);
}

void MatchReferee::SetLeader(uint8_t id) {
    for (auto& [pid, p] : players_) {
        const bool leads = pid == id;
        if (p.leader == leads) continue;
        p.leader = leads;
        SendState(p);
    }
}

void MatchReferee::StandinLeaderStart(uint64_t now) {
    auto leader = Leader();
    if (!leader || state_ != State::Lobby || startingAt_) return;
    Player& p = players_[*leader];
    if (!p.standin || now < leaderSince_ + kStandinLeaderWait) return;
    // A round is for people: stand-ins alone wait.
    bool person = false;
    for (auto& [id, q] : players_) person = person || !q.standin;
    if (!person) return;
    leaderSince_ = now;  // a refused start waits as long again
    TryStart(p.id, now);
}

// An endsAt of 0 means the state has no announced end. Tick acts on stateEndsAt_ only during
// meetings; the hide-and-seek limit is measured from roundStartedAt_ instead.
void MatchReferee::SetState(State to, uint64_t now, uint64_t endsAt, uint8_t triggeredBy) {
    const State from = state_;
    state_ = to;
    stateEndsAt_ = endsAt;
    Send(Obj::Runner, 0, "OnStateUpdated", {uint8_t(from), uint8_t(to), now, endsAt, triggeredBy});
}

void MatchReferee::Join(uint8_t id, uint64_t now, bool standin) {
    // Fetched before the newcomer enters players_: a newly made authority adds everyone found
    // there, and the newcomer would then be added twice.
    RefereeMovement& movement = Movement();
    if (!nextStepAt_) nextStepAt_ = now;
    // Counted before the insertion below, so that a person does not count as having been present
    // already.
    bool personPresent = false;
    for (auto& [pid, q] : players_) personPresent = personPresent || !q.standin;
    Player p;
    p.id = id;
    p.standin = standin;
    p.leader = !Leader().has_value();
    if (p.leader) leaderSince_ = now;
    players_[id] = p;
    order_.push_back(id);
    movement.Add(id, p.position);
    // The newcomer learns the match; everyone learns the newcomer.
    Send(Obj::Runner, 0, "OnConfigUpdated", rules_.AsConfigArgs(), id);
    Send(Obj::Map, 0, "OnMapId", {rules_.mapId}, id);
    if (privateLobby_) Send(Obj::Runner, 0, "OnIsPrivateLobbyUpdated", {true}, id);
    if (!shareCode_.empty()) Send(Obj::Runner, 0, "OnShareCodeUpdated", {shareCode_}, id);
    // The newcomer gets the current state as a transition out of Initializing, with the end time
    // already running, so it can join a meeting or a timed round midway.
    Send(Obj::Runner, 0, "OnStateUpdated",
         {uint8_t(State::Initializing), uint8_t(state_), now, stateEndsAt_, uint8_t(0)}, id);
    for (auto& [otherId, other] : players_) {
        if (otherId == id) continue;
        if (!other.config.empty()) Send(Obj::Player, otherId, "OnPlayerConfig", other.config, id);
        SendState(other, id);
    }
    for (auto& [door, state] : doors_) Send(Obj::Map, 0, "OnDoorUpdated", {door, state}, id);
    SendState(players_[id]);
    // The person who opens the lobby leads it, even among stand-ins kept from before.
    if (!standin && !personPresent && state_ == State::Lobby && !players_[id].leader) {
        SetLeader(id);
        leaderSince_ = now;
    }
    // A newcomer to the lobby stands at its point of the lobby room.
    if (state_ == State::Lobby) TeleportTo(players_[id], Room::Lobby);
    fishing_.Join(id, rules_.mode == kModeFishing);
    if (rules_.mode == kModeFishing) angling_.Join(id);
}

void MatchReferee::Leave(uint8_t id, uint64_t now) {
    auto it = players_.find(id);
    if (it == players_.end()) return;
    // Done while the player is still in players_; the fishing shop is told only after the erase.
    angling_.Leave(id);
    const bool wasLeader = it->second.leader;
    // A leaver's tasks no longer count towards the crew's task win.
    if (state_ != State::Lobby && !it->second.tasks.empty()) {
        // With 12 tasks in total and 5 done, a leaver who had 4 tasks and finished 1 leaves totals
        // of 8 and 4. Both counters must drop together, or the remaining crew could no longer
        // reach the total, or would reach it too soon.
        for (auto& [task, done] : it->second.tasks) {
            --totalTasks_;
            if (done) --completedTasks_;
        }
        RefereeMessage fields;
        fields.fields = {{0, totalTasks_}, {1, completedTasks_}};
        send_(fields);
    }
    players_.erase(it);
    fishing_.Leave(id);
    order_.erase(std::remove(order_.begin(), order_.end(), id), order_.end());
    bodies_.erase(id);
    bodyAt_.erase(id);
    // Uses the pointer directly, since Movement() would build an authority just to remove someone
    // from it.
    if (movement_) movement_->Remove(id);
    // The next to have joined leads.
    if (wasLeader && !order_.empty()) {
        SetLeader(order_.front());
        leaderSince_ = now;
    }
    bool personLeft = false;
    for (auto& [pid, q] : players_) personLeft = personLeft || !q.standin;
    // Stand-ins alone play no round: the lobby waits for the next person.
    if (!personLeft && state_ != State::Lobby) return EndRound(false, "Restarted", false, now);
    if (state_ != State::Lobby) {
        if (InMeeting()) {
            // The leaver may have been the last one who had not voted, in which case the vote
            // closes now instead of at its deadline.
            bool all = true;
            for (auto& [pid, p] : players_) all = all && (p.dead || p.vote);
            if (all) CloseVote(now);
        }
        // A departure shifts the balance too: with two crew members and one turncloak, losing a
        // crew member leaves 1 against 1, which ends a core round.
        if (state_ != State::Lobby) CheckWin(now);
    }
}

void MatchReferee::TryStart(uint8_t from, uint64_t now) {
    Player* p = Find(from);
    if (!p || !p->leader || state_ != State::Lobby || startingAt_) return;
    // Only the two modes that deal roles ask for requiredPlayers; the others start with a single
    // player.
    const int needed = rules_.mode == kModeCore || rules_.mode == kModeHideAndSeek ? rules_.requiredPlayers : 1;
    if (int(players_.size()) < needed) {
        Send(Obj::Runner, 0, "OnRoundStartFailed", {std::string("Not enough players")}, from);
        return;
    }
    // At least one player must be left over for the crew: 3 players with 3 turncloaks are refused,
    // 4 are accepted.
    if ((rules_.mode == kModeCore || rules_.mode == kModeHideAndSeek) &&
        int(players_.size()) <= rules_.turncloakCount) {
        Send(Obj::Runner, 0, "OnRoundStartFailed", {std::string("Too many turncloaks")}, from);
        return;
    }
    // A nonzero startingAt_ also marks the countdown as running, which makes further start
    // requests return early. BeginRound clears it.
    startingAt_ = now + kStartCountdown;
    Send(Obj::Runner, 0, "OnRoundStarting", {startingAt_});
}

void MatchReferee::BeginRound(uint64_t now) {
    startingAt_ = 0;
    roundStartedAt_ = now;
    unleashed_ = false;
    frozen_ = rules_.mode == kModeHideAndSeek;
    bodies_.clear();
    activeSabotages_.clear();
    // Shuffles a copy, because order_ has to keep the join order from which the next leader is
    // taken.
    std::vector<uint8_t> ids(order_);
    std::shuffle(ids.begin(), ids.end(), random_);
    const bool roles = rules_.mode == kModeCore || rules_.mode == kModeHideAndSeek;
    const int turncloaks = roles ? (rules_.mode == kModeHideAndSeek ? 1 : rules_.turncloakCount) : 0;
    size_t next = 0;
    // All roles are dealt before the first SendState below, which reads the viewer's role as well
    // as the player's. Dealing and sending in one loop would show roles judged by viewers who had
    // none yet.
    for (uint8_t id : ids) players_[id].role = Crewmate;
    // next walks through the shuffled ids, so nobody gets two of these roles. With six players,
    // two turncloaks, a jester and a sheriff, positions 0 and 1 become turncloaks, 2 the jester, 3
    // the sheriff, and 4 and 5 plain crew. When the ids run out, the later roles are left undealt.
    for (; next < ids.size() && next < size_t(turncloaks); ++next) players_[ids[next]].role = Turncloak;
    if (rules_.mode == kModeCore && rules_.jesterRoleEnabled && next < ids.size())
        players_[ids[next++]].role = Crewmate | Jester;
    if (rules_.mode == kModeCore && rules_.sheriffRoleEnabled && next < ids.size())
        players_[ids[next++]].role = Crewmate | Sheriff;

    // Tasks: the same random pick of the map's tasks for every crew member.
    std::vector<int32_t> pool = tasksByMap_[rules_.mapId];
    // Shuffling and then cutting gives a random selection without repeats of a list entry: 12
    // tasks with a taskCount of 5 leave 5, and four working crew members make a total of 20. A map
    // without tasks gives an empty pool and a total of 0, which switches off the task win in
    // CheckWin.
    std::shuffle(pool.begin(), pool.end(), random_);
    if (int(pool.size()) > rules_.taskCount) pool.resize(size_t(std::max(0, rules_.taskCount)));
    totalTasks_ = completedTasks_ = 0;
    for (uint8_t id : order_) {
        Player& p = players_[id];
        p.dead = false;
        p.stuck = p.accelerated = false;
        p.vent = 0;
        p.vote.reset();
        p.meetingsCalled = 0;
        p.tasks.clear();
        // Set before ResetCooldowns, whose message carries this count to the player.
        p.blindsLeft = rules_.blindLimit;
        SendState(p);
        // Hide and seek gives the hiders the crew's tasks: they work while the monster hunts them.
        if ((rules_.mode == kModeCore || rules_.mode == kModeHideAndSeek) && !(p.role & Turncloak) &&
            !(p.role & Jester))
            for (int32_t t : pool) {
                p.tasks[t] = false;
                ++totalTasks_;
                Send(Obj::Player, id, "OnTaskUpdated", {t, false}, id);
            }
        ResetCooldowns(p, now);
    }
    RefereeMessage fields;
    fields.fields = {{0, totalTasks_}, {1, completedTasks_}};
    send_(fields);
    // After every role and task is out: the round intro reads them.
    Send(Obj::Runner, 0, "OnEventTriggered", {kEventRoundDataAssigned, std::string("{}")});
    TeleportAll(Room::Spawn);
    if (rules_.mode == kModeHideAndSeek) PlaceMonster();
    Send(Obj::Runner, 0, "OnRoundStarted", {now});
    SetState(State::InGame, now, rules_.mode == kModeHideAndSeek ? now + kHideAndSeekDuration : 0, 0);
}

void MatchReferee::EndRound(bool turncloaksWon, const std::string& why, bool jesterWon, uint64_t now) {
    std::vector<uint8_t> winners;
    bool sheriffWon = false;
    for (auto& [id, p] : players_) {
        const bool turncloak = p.role & Turncloak;
        // A jester win lists only the jester. Otherwise the winning side is listed, dead or alive,
        // without the jester; role None counts with the crew. This has to run before the loop
        // below wipes the roles.
        if (jesterWon ? (p.role & Jester) != 0 : turncloak == turncloaksWon && !(p.role & Jester))
            winners.push_back(id);
        if (!jesterWon && !turncloaksWon && (p.role & Sheriff)) sheriffWon = true;
    }
    Send(Obj::Runner, 0, "OnRoundEnded", {turncloaksWon, winners, why, jesterWon, sheriffWon});
    // Cancels an ejection still playing, for instance when the last person leaves during the
    // scene. Left set, it would make Tick call FinishEjection in the lobby and put the match back
    // in play.
    ejectionEndsAt_ = 0;
    frozen_ = false;
    SetState(State::Lobby, now, 0, 0);
    for (auto& [id, p] : players_) {
        p.dead = false;
        p.role = None;
        p.tasks.clear();
        p.vote.reset();
        p.stuck = p.accelerated = false;
        if (p.vent) {
            p.vent = 0;
            Send(Obj::Player, id, "OnPlayerVentIdUpdated", {uint8_t(0)});
        }
        SendState(p);
    }
    for (uint8_t s : activeSabotages_) Send(Obj::Map, 0, "OnSabotageDeactivated", {s});
    activeSabotages_.clear();
    bodies_.clear();
    bodyAt_.clear();
    // The client's map puts its doors back at the round's end.
    doors_.clear();
    Movement().ResetDoors();
    TeleportAll(Room::Lobby);
}

void MatchReferee::ChangeMap() {
    // Every client builds the new map; the doors of the old one are gone, and everybody waits in
    // the new map's lobby.
    Send(Obj::Map, 0, "OnMapId", {rules_.mapId});
    // Emptied before Movement(), which would otherwise carry the old map's doors into the new
    // layout.
    doors_.clear();
    Movement();
    TeleportAll(Room::Lobby);
}

bool MatchReferee::MonsterLocked(const Player& p, uint64_t now) const {
    if (rules_.mode != kModeHideAndSeek || !(p.role & Turncloak) || !InPlay()) return false;
    // frozen_ covers the wait until Tick unleashes the monster, and the time test covers the pause
    // after it. For a round started at 50000 the lock holds until 62500 (10000 + 2500 later).
    return frozen_ || now < roundStartedAt_ + kHideAndSeekGrace + kUnleashPause;
}

void MatchReferee::CheckWin(uint64_t now) {
    // The && binds tighter than the ||: the check stops in the lobby, or when the mode is neither
    // core nor hide and seek.
    if (state_ == State::Lobby || rules_.mode != kModeCore && rules_.mode != kModeHideAndSeek) return;
    const int crew = AliveWith(false), turncloaks = AliveWith(true);
    // Must come before the comparison below: with nobody left alive, 0 <= 0 would give the round
    // to the turncloaks.
    if (turncloaks == 0) return EndRound(false, "Turncloaks ejected", false, now);
    // Hide and seek goes on until the last hider is dead, while a core round ends at parity, such
    // as 2 crew members against 2 turncloaks.
    if (rules_.mode == kModeHideAndSeek ? crew == 0 : crew <= turncloaks)
        return EndRound(true, "Turncloaks outnumber the crew", false, now);
    if (totalTasks_ > 0 && completedTasks_ >= totalTasks_) return EndRound(false, "All tasks completed", false, now);
}

void MatchReferee::Murder(Player& killer, Player& victim, uint8_t killType, uint64_t now) {
    victim.dead = true;
    victim.vote.reset();
    if (victim.vent) victim.vent = 0;
    Send(Obj::Player, victim.id, "OnPlayerMurdered", {victim.position, killType, killer.id});
    SendState(victim);
    // The killer and the place are kept until a meeting or the round's end clears them.
    bodies_[victim.id] = killer.id;
    bodyAt_[victim.id] = victim.position;
    killer.murderAt = now + uint64_t(std::max(0, rules_.murderCooldown)) * 1000;
    SendCooldowns(killer);
    // Comes last, since EndRound resets roles, the dead flags and the bodies that the lines above
    // have just written and announced.
    CheckWin(now);
}

void MatchReferee::StartMeeting(State kind, uint8_t by, uint64_t now) {
    const bool report = kind == State::MeetingReport;
    // Builds a small JSON object by hand, such as {"reporterId":3}. The value is a number, so
    // nothing needs escaping.
    const std::string data =
        std::string("{\"") + (report ? "reporterId" : "callerId") + "\":" + std::to_string(by) + "}";
    Send(Obj::Runner, 0, "OnEventTriggered", {report ? kEventBodyReported : kEventMeetingCalled, data});
    // Every body goes, not just the reported one, so none can be reported again after the meeting.
    bodies_.clear();
    bodyAt_.clear();
    for (auto& [id, p] : players_) {
        p.vote.reset();
        if (p.vent) {
            p.vent = 0;
            Send(Obj::Player, id, "OnPlayerVentIdUpdated", {uint8_t(0)});
        }
    }
    TeleportAll(Room::Meeting);
    // With a discussion of 15 s and a vote of 60 s, a meeting called at 100000 opens its vote at
    // 115000 and ends at 175000.
    voteOpensAt_ = now + uint64_t(rules_.discussionDuration) * 1000;
    SetState(kind, now, voteOpensAt_ + uint64_t(rules_.voteDuration) * 1000, by);
}

void MatchReferee::CloseVote(uint64_t now) {
    // Tick and Leave can both get here, and the state remains a meeting during the ejection. A
    // second run would count again and restart the scene.
    if (Ejecting()) return;
    std::map<uint8_t, int> tally;
    for (auto& [id, p] : players_)
        if (!p.dead && p.vote) ++tally[*p.vote];
    uint8_t out = 0;
    int best = 0;
    bool tie = false;
    for (auto& [target, n] : tally) {
        // A new best count clears an earlier tie: counts of 1, 1 and 2 eject the third target,
        // while 2, 2 and 1 remain a tie and eject nobody.
        if (n > best)
            best = n, out = target, tie = false;
        else if (n == best)
            tie = true;
    }
    if (tie) out = 0;
    // Stays null for target 0 and for a target who has left the match since the votes were cast;
    // the result then names nobody.
    Player* ejected = out ? Find(out) : nullptr;
    const bool turncloak = ejected && (ejected->role & Turncloak);
    const bool jester = ejected && (ejected->role & Jester);
    const bool sheriff = ejected && (ejected->role & Sheriff);
    Send(Obj::Runner, 0, "OnVoteResult", {ejected ? out : uint8_t(0), turncloak, jester, sheriff});
    Send(Obj::Runner, 0, "OnEventTriggered", {kEventMeetingPlayCinematic, std::string("{}")});
    // The meeting lasts while the ejection plays; then the round goes on or ends.
    ejected_ = ejected ? out : 0;
    ejectionEndsAt_ = now + kEjectionDuration;
    // Stops the meeting deadline from firing again. The ejected player stays alive in the state
    // until FinishEjection.
    stateEndsAt_ = 0;
}

void MatchReferee::FinishEjection(uint64_t now) {
    ejectionEndsAt_ = 0;
    // Looked up again by id, because the player may have left while the scene played.
    if (Player* ejected = ejected_ ? Find(ejected_) : nullptr) {
        ejected->dead = true;
        SendState(*ejected);
        if (ejected->role & Jester) return EndRound(false, "The jester was ejected", true, now);
    }
    // Hide and seek resumes with its original end time, so meetings use up part of the round.
    SetState(State::InGame, now, rules_.mode == kModeHideAndSeek ? roundStartedAt_ + kHideAndSeekDuration : 0, 0);
    // Out of the meeting room, which no corridor joins, back to the round's spawn points.
    TeleportAll(Room::Spawn);
    for (auto& [id, p] : players_) {
        p.vote.reset();
        if (!p.dead) ResetCooldowns(p, now);
    }
    // Judged after the ejected player is marked dead: 3 crew members against 2 turncloaks become 2
    // against 2 when a crew member goes, and the turncloaks win a core round.
    CheckWin(now);
}

void MatchReferee::Sabotage(Player& p, uint8_t id, uint64_t now) {
    if (!InPlay() || p.dead || !(p.role & Turncloak) || now < p.sabotageAt || activeSabotages_.count(id)) return;
    auto kinds = sabotageKinds_.find(rules_.mapId);
    // Lights is the fallback for a map without known kinds: the sabotage is announced but has no
    // further effect here. A map with known kinds refuses an id it does not list.
    SabotageKind kind = SabotageKind::Lights;
    if (kinds != sabotageKinds_.end()) {
        auto k = kinds->second.find(id);
        if (k == kinds->second.end()) return;
        kind = k->second;
    }
    activeSabotages_.insert(id);
    const uint64_t cooldownEnds = now + uint64_t(std::max(0, rules_.sabotageCooldown)) * 1000;
    Send(Obj::Map, 0, "OnSabotageTriggered", {id, cooldownEnds, now});
    // The cooldown is shared: one turncloak's sabotage makes the others wait until the same
    // moment.
    for (auto& [pid, q] : players_)
        if (q.role & Turncloak) {
            q.sabotageAt = cooldownEnds;
            SendCooldowns(q);
        }
    if (kind == SabotageKind::StickyBugs || kind == SabotageKind::ParticleAccelerator) {
        for (auto& [pid, q] : players_) {
            if (q.dead || (q.role & Turncloak)) continue;
            if (kind == SabotageKind::StickyBugs) {
                q.stuck = true;
                Send(Obj::Player, pid, "OnPlayerStickyBugsUpdated", {true});
            } else {
                q.accelerated = true;
                Send(Obj::Player, pid, "OnPlayerParticleAcceleratorUpdated", {true});
            }
        }
    }
    if (kind == SabotageKind::Door) {
        // The point's doors jam; a map without a layout jams the door of the point's number.
        std::vector<uint8_t> doors = Movement().SabotageDoors(id);
        // Without a layout, sabotage 4 jams door 4.
        if (layouts_.find(rules_.mapId) == layouts_.end()) doors = {id};
        for (uint8_t door : doors) {
            // The state goes to three places: doors_, which Join replays to newcomers, the
            // movement authority, and the clients. Leaving one out would let them disagree about
            // whether the way is open.
            doors_[door] = kDoorJammed;
            Movement().SetDoor(door, kDoorJammed);
            Send(Obj::Map, 0, "OnDoorUpdated", {door, kDoorJammed});
        }
    }
}

void MatchReferee::Repair(uint8_t id, uint64_t now) {
    // erase returns 0 for a sabotage that is not active, so a repeated repair sends nothing. Of
    // the effects on players and doors only the acceleration is lifted here; stuck players and
    // jammed doors keep their state.
    if (!activeSabotages_.erase(id)) return;
    Send(Obj::Map, 0, "OnSabotageDeactivated", {id});
    for (auto& [pid, q] : players_)
        if (q.accelerated) {
            q.accelerated = false;
            Send(Obj::Player, pid, "OnPlayerParticleAcceleratorUpdated", {false});
        }
    (void)now;
}

void MatchReferee::Tick(uint64_t now) {
    // Movement runs first, so the rules below work with positions brought up to now.
    StepMovement(now);
    StandinLeaderStart(now);
    if (rules_.mode == kModeFishing) angling_.Tick(now);
    if (startingAt_ && now >= startingAt_) BeginRound(now);
    if (InMeeting() && stateEndsAt_ && now >= stateEndsAt_) CloseVote(now);
    // CloseVote sets the end 5500 ms ahead, so an ejection begun on the line above is finished by
    // a later tick.
    if (Ejecting() && now >= ejectionEndsAt_) FinishEjection(now);
    if (rules_.mode == kModeHideAndSeek && InPlay()) {
        if (!unleashed_ && now >= roundStartedAt_ + kHideAndSeekGrace) {
            unleashed_ = true;
            // Cleared before SendState, which derives the locked flag it sends from frozen_.
            frozen_ = false;
            // Free to move first; the client's unleash pause follows the event.
            for (auto& [id, p] : players_)
                if (p.role & Turncloak) SendState(p);
            Send(Obj::Runner, 0, "OnEventTriggered", {kEventMonsterUnleash, std::string("{}")});
        }
        if (now >= roundStartedAt_ + kHideAndSeekDuration) EndRound(false, "The crew hid until the end", false, now);
    }
}

}  // namespace standin
