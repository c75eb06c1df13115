// The referee's answers to the players' calls, one named handler per call.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/standin/match/MatchReferee.h"
#include "tools/standin/match/RefereeArgs.h"
#include "tools/standin/match/RefereeWire.h"

namespace standin {

using namespace wire;
using Obj = RefereeMessage::Object;

namespace {

// The first argument as a byte id (a map object, a vent or a player), 0 without one.
uint8_t IdArg(const net::Values& args) {
    uint8_t id = 0;
    ArgAt(args, 0, id);
    return id;
}

}  // namespace

// Built once, on the first call. Rows are matched on object and name together, so "UpdateConfig"
// can stand twice: on the runner it changes the match rules, on a player object that player's own
// config. A new call needs its row here, or OnCall drops it.
const std::vector<MatchReferee::CallHandler>& MatchReferee::Handlers() {
    static const std::vector<CallHandler> handlers = {
        {Obj::Runner, "UpdateConfig", &MatchReferee::OnUpdateRules},
        {Obj::Runner, "RunCommand", &MatchReferee::OnRunCommand},
        {Obj::Map, "OpenDoor", &MatchReferee::OnOpenDoor},
        {Obj::Map, "CloseDoor", &MatchReferee::OnCloseDoor},
        {Obj::Map, "ActivateCameraNetwork", &MatchReferee::OnActivateCameraNetwork},
        {Obj::Map, "DeactivateCameraNetwork", &MatchReferee::OnDeactivateCameraNetwork},
        {Obj::Map, "TriggerSabotage", &MatchReferee::OnTriggerSabotage},
        {Obj::Map, "DeactivateSabotageHeld", &MatchReferee::OnDeactivateSabotageHeld},
        {Obj::Player, "UpdateInputs", &MatchReferee::OnUpdateInputs},
        {Obj::Player, "AcknowledgeTeleport", &MatchReferee::OnAcknowledgeTeleport},
        {Obj::Player, "UpdateConfig", &MatchReferee::OnUpdatePlayerConfig},
        {Obj::Player, "StartRound", &MatchReferee::OnStartRound},
        {Obj::Player, "CompleteTask", &MatchReferee::OnCompleteTask},
        {Obj::Player, "MurderPlayer", &MatchReferee::OnMurderPlayer},
        {Obj::Player, "ReportBody", &MatchReferee::OnReportBody},
        {Obj::Player, "CallMeeting", &MatchReferee::OnCallMeeting},
        {Obj::Player, "CastVote", &MatchReferee::OnCastVote},
        {Obj::Player, "EnterVent", &MatchReferee::OnEnterVent},
        {Obj::Player, "LeaveVent", &MatchReferee::OnLeaveVent},
        {Obj::Player, "UnstickPlayer", &MatchReferee::OnUnstickPlayer},
        {Obj::Player, "BlindNearbyPlayers", &MatchReferee::OnBlindNearbyPlayers},
        {Obj::Player, "SendChatMessage", &MatchReferee::OnSendChatMessage},
        {Obj::Player, "PerformEmote", &MatchReferee::OnPerformEmote},
        {Obj::Player, "KickPlayer", &MatchReferee::OnKickPlayer},
    };
    return handlers;
}

// Takes the first row that fits both keys, and null for a call that has none, which OnCall then
// ignores without an answer.
MatchReferee::Handler MatchReferee::HandlerFor(Obj object, const std::string& call) {
    for (const CallHandler& h : Handlers())
        if (h.object == object && call == h.call) return h.handle;
    return nullptr;
}

// Every handler runs through here, so it can rely on r.p being a player the referee knows. A call
// from an id without a player ends at once.
void MatchReferee::OnCall(uint8_t from, Obj object, const std::string& call, const net::Values& a, uint64_t now) {
    Player* p = Find(from);
    if (!p) return;
    // The fishing shop and, in a fishing match, the angling answer their own calls first.
    if (object == Obj::Player && fishing_.OnCall(from, call, a)) return;
    // A map call names its object first.
    uint8_t id = 0;
    // A map call whose first argument is missing or unreadable stops here, so the map handlers
    // need no check of their own before IdArg.
    if (object == Obj::Map && !ArgAt(a, 0, id)) return;
    // fishing_ is asked in every mode, angling_ only in the fishing mode. A call that either of
    // them claims by returning true never reaches the table.
    if (object == Obj::Player && rules_.mode == kModeFishing && angling_.OnCall(from, call, a, now)) return;
    if (Handler handle = HandlerFor(object, call)) (this->*handle)(Request{from, *p, a, now});
}

// The runner

void MatchReferee::OnUpdateRules(const Request& r) {
    if (!r.p.leader || state_ != State::Lobby || startingAt_) return;
    // ReadUpdate overwrites rules_, so the old map id has to be kept beforehand to tell whether
    // the map changed.
    const int32_t map = rules_.mapId;
    if (!rules_.ReadUpdate(r.args)) return;
    // The rules are announced after every accepted update, also when the map stays the same, and
    // before ChangeMap runs.
    Send(Obj::Runner, 0, "OnConfigUpdated", rules_.AsConfigArgs());
    if (rules_.mapId != map) ChangeMap();
}

void MatchReferee::OnRunCommand(const Request& r) {
    std::string word;
    if (!ArgAt(r.args, 0, word) || word != "restart") return;
    // Outside the lobby a restart ends the round through EndRound. In the lobby it does something
    // only in the modes without rounds, and not while a start is pending (startingAt_ set).
    if (state_ != State::Lobby) EndRound(false, "Restarted", false, r.now);
    // A match without rounds (hangout, fishing) restarts with everybody back at the start.
    else if (rules_.mode != kModeCore && rules_.mode != kModeHideAndSeek && !startingAt_)
        TeleportAll(Room::Lobby);
}

// The map

void MatchReferee::SetDoor(uint8_t id, uint8_t state) {
    // A door's state is held in three places: here, in the movement and at the clients. Change it
    // through this method only, or they disagree on whether the door is open.
    doors_[id] = state;
    Movement().SetDoor(id, state);
    Send(Obj::Map, 0, "OnDoorUpdated", {id, state});
}

void MatchReferee::OnOpenDoor(const Request& r) { SetDoor(IdArg(r.args), kDoorOpen); }
void MatchReferee::OnCloseDoor(const Request& r) { SetDoor(IdArg(r.args), kDoorClosed); }

// The referee keeps no camera state of its own; the id is only passed on to the clients.
void MatchReferee::OnActivateCameraNetwork(const Request& r) {
    Send(Obj::Map, 0, "OnCameraNetworkActivated", {IdArg(r.args)});
}

void MatchReferee::OnDeactivateCameraNetwork(const Request& r) {
    Send(Obj::Map, 0, "OnCameraNetworkDeactivated", {IdArg(r.args)});
}

void MatchReferee::OnTriggerSabotage(const Request& r) { Sabotage(r.p, IdArg(r.args), r.now); }

void MatchReferee::OnDeactivateSabotageHeld(const Request& r) {
    // One held repair ends a sabotage.
    if (!r.p.dead && InPlay()) Repair(IdArg(r.args), r.now);
}

// The caller's player object

void MatchReferee::OnUpdateInputs(const Request& r) {
    std::vector<uint8_t> bytes;
    if (!ArgAt(r.args, 0, bytes)) return;
    // When this thread ran late, the steps that fell due before the input arrived are played
    // first, so the input lands on the client's frame instead of jumping over the frames between.
    RefereeMovement& movement = Movement();
    StepMovement(r.now, [&] { return movement.LandsOnItsFrame(r.from, bytes); });
    movement.OnInput(r.from, bytes);
}

void MatchReferee::OnAcknowledgeTeleport(const Request& r) {
    uint32_t teleport = 0;
    if (ArgAt(r.args, 0, teleport)) Movement().OnTeleportAcknowledged(r.from, teleport);
}

void MatchReferee::OnUpdatePlayerConfig(const Request& r) {
    // A config of any other length is dropped whole. The fixed length also guarantees that
    // config[3] exists below.
    if (r.args.size() != 16) return;
    // Two values go in front of the 16 received, making 18, so the caller's argument n ends up at
    // index n + 2. That is why the colour, read as argument 1, is replaced at config[3].
    net::Values config{true, std::string()};
    config.insert(config.end(), r.args.begin(), r.args.end());
    // Every player wears a colour of its own: none (0), or one another player wears, is given
    // the lowest free one.
    uint8_t colour = 0;
    if (ArgAt(r.args, 1, colour) && (colour == 0 || ColourTaken(colour, r.from))) config[3] = FreeColour(r.from);
    r.p.config = config;
    Send(Obj::Player, r.from, "OnPlayerConfig", config);
}

void MatchReferee::OnStartRound(const Request& r) { TryStart(r.from, r.now); }

void MatchReferee::OnCompleteTask(const Request& r) {
    int32_t task = 0;
    if (!ArgAt(r.args, 0, task) || !InPlay()) return;
    auto it = r.p.tasks.find(task);
    // tasks maps a task id to whether it is done. A task this player was not given, or has already
    // done, is dropped here, so a repeated call can't raise completedTasks_ twice.
    if (it == r.p.tasks.end() || it->second) return;
    if (!InUseRange(r.p, task))
        return Refuse("task " + std::to_string(task) + " of " + std::to_string(r.from) +
                      " refused: no console in use range");
    // The flag and the count change before CheckWin runs, so that it judges the match with this
    // task included.
    it->second = true;
    ++completedTasks_;
    Send(Obj::Player, r.from, "OnTaskUpdated", {task, true}, r.from);
    // A message without a call name goes out as a field change instead of a call (see
    // MatchRefereeHost::Deliver). Field 1 carries the new total.
    RefereeMessage fields;
    fields.fields = {{1, completedTasks_}};
    send_(fields);
    CheckWin(r.now);
}

void MatchReferee::OnMurderPlayer(const Request& r) {
    uint8_t target = 0;
    Player* t = ArgAt(r.args, 0, target) ? Find(target) : nullptr;
    Player& p = r.p;
    // Roles are tested as bits: the killer's must contain Turncloak and the victim's must not. A
    // player inside a vent can't kill. These cases end silently, while cooldown and distance below
    // give a reason through Refuse. The test of t has to come first, as it is null for a missing
    // or unknown target.
    if (!t || !InPlay() || p.dead || !(p.role & Turncloak) || p.vent || t->dead || (t->role & Turncloak)) return;
    // murderAt is the earliest time allowed, so a murder at exactly that time passes.
    if (r.now < p.murderAt) return Refuse("murder by " + std::to_string(r.from) + " refused: cooldown");
    if (!MatchReach::MurderReaches(At(p.position), At(t->position), rules_.murderDistance))
        return Refuse("murder by " + std::to_string(r.from) + " of " + std::to_string(target) +
                      " refused: " + std::to_string(Distance(p.position, t->position)) +
                      " units apart, the murder distance is " + std::to_string(rules_.murderDistance));
    // In hide-and-seek no murder counts until unleashed_ is set. This comes last, so an earlier
    // attempt from too far away is still refused with its distance.
    if (rules_.mode == kModeHideAndSeek && !unleashed_) return;
    Murder(p, *t, rules_.mode == kModeHideAndSeek ? kKillMonster : kKillPlayer, r.now);
}

void MatchReferee::OnReportBody(const Request& r) {
    const uint8_t target = IdArg(r.args);
    // Only the core mode has reports. The target must be listed in bodies_ before bodyAt_ is read
    // for it below.
    if (!InPlay() || r.p.dead || rules_.mode != kModeCore || !bodies_.count(target)) return;
    if (!MatchReach::ReportReaches(At(r.p.position), At(bodyAt_[target]), reportDistance_))
        return Refuse("report by " + std::to_string(r.from) + " of " + std::to_string(target) +
                      " refused: " + std::to_string(Distance(r.p.position, bodyAt_[target])) + " units from the body");
    StartMeeting(State::MeetingReport, r.from, r.now);
}

void MatchReferee::OnCallMeeting(const Request& r) {
    Player& p = r.p;
    if (!InPlay() || p.dead || rules_.mode != kModeCore || p.meetingsCalled >= rules_.meetingLimit ||
        r.now < p.meetingAt)
        return;
    // Counted only after all checks, so a call that was turned down costs nothing. With a limit of
    // 1, the first call finds 0 >= 1 false and raises the count to 1; the next finds 1 >= 1 and is
    // dropped.
    ++p.meetingsCalled;
    StartMeeting(State::MeetingEmergency, r.from, r.now);
}

void MatchReferee::OnCastVote(const Request& r) {
    uint8_t target = 0;
    const Player* t = ArgAt(r.args, 0, target) ? Find(target) : nullptr;
    if (!InMeeting() || Ejecting() || r.p.dead || r.p.vote || r.now < voteOpensAt_) return;
    // Target 0 is taken without a player behind it; any other target must be a living player.
    if (target != 0 && (!t || t->dead)) return;
    r.p.vote = target;
    Send(Obj::Runner, 0, "OnVoteCasted", {r.from, target});
    // The dead don't hold up the vote. With five players, two of them dead, the vote closes as
    // soon as the third living player has voted, without waiting for a timer.
    bool all = true;
    for (auto& [id, q] : players_) all = all && (q.dead || q.vote);
    if (all) CloseVote(r.now);
}

void MatchReferee::OnEnterVent(const Request& r) {
    const uint8_t vent = IdArg(r.args);
    Player& p = r.p;
    // Vent 0 is refused because 0 in p.vent stands for not being in a vent.
    if (!InPlay() || p.dead || !(p.role & Turncloak) || vent == 0 || rules_.mode != kModeCore) return;
    // While this is set, OnMurderPlayer turns the player's murders down; OnLeaveVent clears it. It
    // is set, and announced below, even when the movement knows no position for the vent; only the
    // teleport is left out then.
    p.vent = vent;
    // The player stands in its vent, as the client's map places it.
    if (auto at = Movement().VentPosition(vent)) {
        p.position = *at;
        Send(Obj::Player, r.from, "OnPlayerTeleported",
             {Movement().Teleport(r.from, *at), *at, net::Quaternion{}, true});
    }
    Send(Obj::Player, r.from, "OnPlayerVentIdUpdated", {vent});
}

void MatchReferee::OnLeaveVent(const Request& r) {
    // A player outside any vent gets no answer, so a second call changes nothing.
    if (!r.p.vent) return;
    r.p.vent = 0;
    Send(Obj::Player, r.from, "OnPlayerVentIdUpdated", {uint8_t(0)});
}

void MatchReferee::OnUnstickPlayer(const Request& r) {
    uint8_t target = 0;
    Player* t = ArgAt(r.args, 0, target) ? Find(target) : nullptr;
    // Any living player can free a stuck one; a target who isn't stuck is ignored.
    if (!t || !t->stuck || r.p.dead) return;
    t->stuck = false;
    Send(Obj::Player, target, "OnPlayerStickyBugsUpdated", {false});
    // Freeing the last stuck player also ends the sabotage behind it: once nobody is stuck, each
    // active StickyBugs sabotage of this map is repaired.
    bool anyStuck = false;
    for (auto& [id, q] : players_) anyStuck = anyStuck || q.stuck;
    if (anyStuck) return;
    // The loop walks the map's table of kinds and only looks ids up in activeSabotages_, so it
    // doesn't depend on that set staying unchanged during Repair.
    auto kinds = sabotageKinds_.find(rules_.mapId);
    if (kinds != sabotageKinds_.end())
        for (auto& [sid, kind] : kinds->second)
            if (kind == SabotageKind::StickyBugs && activeSabotages_.count(sid)) Repair(sid, r.now);
}

void MatchReferee::OnBlindNearbyPlayers(const Request& r) {
    Player& p = r.p;
    if (!InPlay() || p.dead || !(p.role & Turncloak) || p.blindsLeft <= 0 || r.now < p.blindAt) return;
    --p.blindsLeft;
    // The rule is in seconds and the clock in milliseconds: a cooldown of 20 allows the next use
    // at now + 20000. The max keeps a negative rule from turning into a huge unsigned number.
    p.blindAt = r.now + uint64_t(std::max(0, rules_.blindCooldown)) * 1000;
    // Reaches every other living player within the radius, whatever their role. The use is spent
    // even if nobody is near.
    for (auto& [id, q] : players_)
        if (id != r.from && !q.dead && Distance(p.position, q.position) <= kBlindRadius)
            Send(Obj::Player, id, "OnPlayerBlinded", {kBlindDuration});
    SendCooldowns(p);
}

void MatchReferee::OnSendChatMessage(const Request& r) {
    std::string text;
    // The limit counts bytes, so a character that takes several in UTF-8 uses up more of it. A
    // text that is too long is dropped, not cut.
    if (!ArgAt(r.args, 0, text) || text.empty() || text.size() > kChatLimit) return;
    // In play only the dead talk (among themselves is the client's matter).
    if (InPlay() && !r.p.dead) return;
    Send(Obj::Player, r.from, "OnChatMessage", {text});
}

void MatchReferee::OnPerformEmote(const Request& r) {
    int32_t emote = 0;
    if (ArgAt(r.args, 0, emote)) Send(Obj::Player, r.from, "OnPlayerEmoted", {emote});
}

void MatchReferee::OnKickPlayer(const Request& r) {
    uint8_t target = 0;
    const Player* t = ArgAt(r.args, 0, target) ? Find(target) : nullptr;
    if (!r.p.leader || state_ != State::Lobby || !t || target == r.from) return;
    // Only asks for the connection to be closed. The player stays in players_ until the host
    // handles the Closed event and calls Leave.
    RefereeMessage kick;
    kick.object = Obj::Player;
    kick.player = target;
    kick.disconnect = true;
    send_(kick);
}

}  // namespace standin
