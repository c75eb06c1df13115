/*
 * Describes the calls and fields of the three networked object kinds as text tables and turns them
 * into one schema registry. Build reads each row into a direction, a call name and argument types,
 * with TypeNamed translating the type words. MatchRegistry runs this once and gives out the same
 * registry from then on. StandinMatchServer passes it to its network server and looks up the names
 * of received calls in it.
 */
#include "tools/standin/match/StandinSchemas.h"

#include <sstream>
#include <stdexcept>

namespace standin {

namespace {

// "<" server to client, ">" client to server; argument types in order.
const char* const kRunner[] = {
    "< OnIsPrivateLobbyUpdated bool",
    "< OnMatchmadeQueueUpdated string",
    "< OnShareCodeUpdated string",
    "< OnConfigUpdated byte int int int int bool int int int int int int int int int float float float byte bool bool "
    "bool bool",
    "< OnEventTriggered byte string",
    "< OnRoundStartFailed string",
    "< OnRoundStarting ulong",
    "< OnRoundStarted ulong",
    "< OnRoundEnded bool bytes string bool bool",
    "< OnStateUpdated byte byte ulong ulong byte",
    "< OnVoteCasted byte byte",
    "< OnVoteResult byte bool bool bool",
    "< OnFishingLeaderboard bytes",
    "> RunCommand string",
    "> UpdateConfig byte int int int bool int int int int int int int int int float float float byte bool bool bool "
    "bool",
};

// A row is split at whitespace: "> BuyFishingItem byte int" becomes a client-to-server call with a
// Byte and an Int, and "> StartRound" one with no arguments. Each row needs its comma, because C++
// joins adjacent literals. Two rows run together yield a word that is no type, and TypeNamed
// throws. The long rows of kRunner use that joining on purpose, with a space kept at the end of
// the first piece.
const char* const kPlayer[] = {
    "< OnPlayerId byte bool",
    "< OnPlayerConfig bool string string byte byte byte int int int int int int int int int int int int",
    "< OnPlayerTeleported uint vec3 quat bool",
    "< OnPlayerState bool bool bool byte",
    "< OnPlayerMurdered vec3 byte byte",
    "< OnTaskUpdated int bool",
    "< OnCooldownsUpdated ulong ulong ulong ulong int",
    "< OnPlayerVentIdUpdated byte",
    "< OnPlayerStickyBugsUpdated bool",
    "< OnPlayerParticleAcceleratorUpdated bool",
    "< OnChatMessage string",
    "< OnPlayerEmoted int",
    "< OnPlayerBlinded float",
    "< OnFishingStateUpdated bool vec3 ulong",
    "< OnFishingDataUpdated bool int int bytes bytes bytes",
    "< OnFishBaited byte float",
    "< OnFishHooked byte float ulong",
    "< OnFishCaught byte float",
    "< OnFishReleased byte float",
    "< OnQuestUpdated int int int bool bool string",
    "< OnSessionProcessed string",
    "> AuthWithKey string",
    "> UpdateInputs bytes",
    "> AcknowledgeTeleport uint",
    "> UpdateConfig string byte byte byte int int int int int int int int int int int int",
    "> CompleteTask int",
    "> StartRound",
    "> MurderPlayer byte",
    "> UnstickPlayer byte",
    "> ReportBody byte",
    "> CallMeeting",
    "> CastVote byte",
    "> EnterVent byte",
    "> LeaveVent",
    "> SendChatMessage string",
    "> PerformEmote int",
    "> KickPlayer byte",
    "> BlindNearbyPlayers",
    "> CastFishingRod vec3",
    "> PullFishingRod",
    "> CatchHookedFish",
    "> BuyFishingItem byte int",
    "> SellFishingItem byte float int",
    "> EquipFishingItem byte",
    "> ReleaseFish byte float",
    "> ClaimQuestRewards int",
};

// The map object gets calls but no fields, so door, camera and sabotage changes go out through the
// "<" rows and not through SetFields.
const char* const kMap[] = {
    "< OnMapId int",
    "< OnDoorUpdated byte byte",
    "< OnCameraNetworkActivated byte",
    "< OnCameraNetworkDeactivated byte",
    "< OnSabotageTriggered byte ulong ulong",
    "< OnSabotageDeactivated byte",
    "> OpenDoor byte",
    "> CloseDoor byte",
    "> ActivateCameraNetwork byte",
    "> DeactivateCameraNetwork byte",
    "> TriggerSabotage byte",
    "> DeactivateSabotageHeld byte byte",
    "> DeactivateSabotageReleased byte",
};

// The words must match exactly, case included. A new word in a table needs a line here before it
// can be used.
net::WireType TypeNamed(const std::string& t) {
    using W = net::WireType;
    if (t == "byte") return W::Byte;
    if (t == "bool") return W::Bool;
    if (t == "int") return W::Int;
    if (t == "uint") return W::UInt;
    if (t == "ulong") return W::ULong;
    if (t == "float") return W::Float;
    if (t == "string") return W::String;
    if (t == "bytes") return W::Bytes;
    if (t == "vec3") return W::Vector3;
    if (t == "quat") return W::Quaternion;
    // Thrown while the registry is being built, so a mistyped table shows up at the first
    // MatchRegistry call, which is in the constructor of StandinMatchServer, before anything is
    // served.
    throw std::logic_error("unknown wire type " + t);
}

template <size_t N>
std::shared_ptr<net::ObjectSchema> Build(uint32_t identity, const char* name, const char* const (&rows)[N]) {
    // The row count N is deduced from the array, so a table can grow without a length to maintain.
    auto s = std::make_shared<net::ObjectSchema>(identity, name);
    for (const char* row : rows) {
        std::istringstream in(row);
        std::string dir, call, type;
        in >> dir >> call;
        std::vector<net::WireType> args;
        while (in >> type) args.push_back(TypeNamed(type));
        // Only "<" is compared. Any other first word makes the call client to server, so a
        // mistyped direction raises no error.
        s->AddCall(call, dir == "<" ? net::CallDirection::ServerToClient : net::CallDirection::ClientToServer, args);
    }
    return s;
}

}  // namespace

std::shared_ptr<const net::SchemaRegistry> MatchRegistry() {
    // A local static is initialised once even if several threads arrive together, and the lambda
    // lets it be filled before it becomes const. If the building throws, the next call tries
    // again.
    static const auto registry = [] {
        auto r = std::make_shared<net::SchemaRegistry>();
        // The two config rows of kRunner do not mirror each other: OnConfigUpdated has four ints
        // before its first bool and UpdateConfig three, so the arguments of one cannot be sent
        // back as the other. The name given here is what Received::object reports.
        auto runner = Build(kRunnerIdentity, "GameRunner", kRunner);
        runner->AddField("totalTasks", net::WireType::Int);
        runner->AddField("completedTasks", net::WireType::Int);
        auto player = Build(kPlayerIdentity, "GamePlayer", kPlayer);
        // StandinMatchServer::SetFields picks a field by number, not by these names, so look at
        // its callers before adding or reordering fields.
        player->AddField("frame", net::WireType::UInt);
        player->AddField("position", net::WireType::Vector3);
        player->AddField("rotation", net::WireType::Quaternion);
        r->Add(runner);
        r->Add(player);
        r->Add(Build(kMapIdentity, "GameMap", kMap));
        return r;
    }();
    return registry;
}

}  // namespace standin
