/*
 * Declares the wire contract of a match's three network objects: the name, direction and ordered
 * argument types of their remote calls, and the types of their synced fields. The Schema() members
 * of the three classes are defined side by side here, each building its table on first use and
 * sharing it from then on. Registry() gathers the three tables into one object. Sender and
 * receiver must agree on every list in number, type and order, so a change here has to be matched
 * wherever those values are written or read.
 */
#include "match/MatchSchemas.h"

#include "match/GameMapNetworkObject.h"
#include "match/GamePlayerNetworkObject.h"
#include "match/GameRunnerNetworkObject.h"

namespace {

using net::CallDirection;
using W = net::WireType;
constexpr auto S2C = CallDirection::ServerToClient;
constexpr auto C2S = CallDirection::ClientToServer;

// OnConfigUpdated's 23 values; UpdateConfig sends the same without requiredPlayers.
std::vector<W> ConfigArgs(bool withRequiredPlayers) {
    // The list is built in two parts because the optional value sits in the middle: 3 values, then
    // requiredPlayers, then 19 more, giving 23 with it and 22 without. Everything behind it shifts
    // by one place, so the first Bool is the sixth value in OnConfigUpdated but the fifth in
    // UpdateConfig. Code that reads or writes one call cannot reuse the other's positions.
    std::vector<W> v = {W::Byte, W::Int, W::Int};
    if (withRequiredPlayers) v.push_back(W::Int);
    std::vector<W> rest = {W::Int, W::Bool,  W::Int,   W::Int,   W::Int,  W::Int,  W::Int,  W::Int,  W::Int, W::Int,
                           W::Int, W::Float, W::Float, W::Float, W::Byte, W::Bool, W::Bool, W::Bool, W::Bool};
    v.insert(v.end(), rest.begin(), rest.end());
    return v;
}

}  // namespace

std::shared_ptr<const net::ObjectSchema> GameRunnerNetworkObject::Schema() {
    // A function-local static is initialized once, even if several threads arrive together, so all
    // callers share one table. It can be changed only inside the lambda, as callers receive a
    // pointer to const.
    static const auto schema = [] {
        auto s = std::make_shared<net::ObjectSchema>(kIdentity, "GameRunner");
        // The trailing numbers count the calls in the order they are added, starting at 5 in each
        // of the three schemas. AddCall is given no number, so the order of the lines is all that
        // ties a call to its number. Inserting or moving a call in the middle changes the number
        // of the calls after it; one added after the last call leaves the others as they are.
        s->AddCall("OnIsPrivateLobbyUpdated", S2C, {W::Bool});                               // 5
        s->AddCall("OnMatchmadeQueueUpdated", S2C, {W::String});                             // 6
        s->AddCall("OnShareCodeUpdated", S2C, {W::String});                                  // 7
        s->AddCall("OnConfigUpdated", S2C, ConfigArgs(true));                                // 8
        s->AddCall("OnEventTriggered", S2C, {W::Byte, W::String});                           // 9
        s->AddCall("OnRoundStartFailed", S2C, {W::String});                                  // 10
        s->AddCall("OnRoundStarting", S2C, {W::ULong});                                      // 11
        s->AddCall("OnRoundStarted", S2C, {W::ULong});                                       // 12
        s->AddCall("OnRoundEnded", S2C, {W::Bool, W::Bytes, W::String, W::Bool, W::Bool});   // 13
        s->AddCall("OnStateUpdated", S2C, {W::Byte, W::Byte, W::ULong, W::ULong, W::Byte});  // 14
        s->AddCall("OnVoteCasted", S2C, {W::Byte, W::Byte});                                 // 15
        s->AddCall("OnVoteResult", S2C, {W::Byte, W::Bool, W::Bool, W::Bool});               // 16
        s->AddCall("OnFishingLeaderboard", S2C, {W::Bytes});                                 // 17
        // The console's server-restart passes the text "restart" to the runner's RunCommand, which
        // fits this single String.
        s->AddCall("RunCommand", C2S, {W::String});                                          // 18
        // The client's version leaves out requiredPlayers, so that value travels only from server
        // to client.
        s->AddCall("UpdateConfig", C2S, ConfigArgs(false));                                  // 19
        // Fields hold synced state and, unlike calls, have no direction argument.
        s->AddField("totalTasks", W::Int);
        s->AddField("completedTasks", W::Int);
        return s;
    }();
    return schema;
}

std::shared_ptr<const net::ObjectSchema> GamePlayerNetworkObject::Schema() {
    static const auto schema = [] {
        auto s = std::make_shared<net::ObjectSchema>(kIdentity, "GamePlayer");
        // The 15 values that the two config calls have in common, 3 Bytes and 12 Ints. Keeping
        // them in one list means that a change reaches both directions at once.
        const std::vector<W> look = {W::Byte, W::Byte, W::Byte, W::Int, W::Int, W::Int, W::Int, W::Int,
                                     W::Int,  W::Int,  W::Int,  W::Int, W::Int, W::Int, W::Int};
        // Three leading values and the shared 15 make 18 for OnPlayerConfig.
        std::vector<W> config = {W::Bool, W::String, W::String};
        config.insert(config.end(), look.begin(), look.end());
        // One String and the shared 15 make 16, so the shared part starts at the second value here
        // but at the fourth in OnPlayerConfig.
        std::vector<W> update = {W::String};
        update.insert(update.end(), look.begin(), look.end());
        // Calls 5 to 25 go to the client and 26 to 50 to the server.
        s->AddCall("OnPlayerId", S2C, {W::Byte, W::Bool});                                                 // 5
        s->AddCall("OnPlayerConfig", S2C, config);                                                         // 6
        // The four types line up with the parameters of
        // LocalPlayerMovementHandler::OnTeleportedTo: teleport id, position, rotation and snap.
        s->AddCall("OnPlayerTeleported", S2C, {W::UInt, W::Vector3, W::Quaternion, W::Bool});              // 7
        s->AddCall("OnPlayerState", S2C, {W::Bool, W::Bool, W::Bool, W::Byte});                            // 8
        s->AddCall("OnPlayerMurdered", S2C, {W::Vector3, W::Byte, W::Byte});                               // 9
        s->AddCall("OnTaskUpdated", S2C, {W::Int, W::Bool});                                               // 10
        s->AddCall("OnCooldownsUpdated", S2C, {W::ULong, W::ULong, W::ULong, W::ULong, W::Int});           // 11
        s->AddCall("OnPlayerVentIdUpdated", S2C, {W::Byte});                                               // 12
        s->AddCall("OnPlayerStickyBugsUpdated", S2C, {W::Bool});                                           // 13
        s->AddCall("OnPlayerParticleAcceleratorUpdated", S2C, {W::Bool});                                  // 14
        s->AddCall("OnChatMessage", S2C, {W::String});                                                     // 15
        s->AddCall("OnPlayerEmoted", S2C, {W::Int});                                                       // 16
        s->AddCall("OnPlayerBlinded", S2C, {W::Float});                                                    // 17
        s->AddCall("OnFishingStateUpdated", S2C, {W::Bool, W::Vector3, W::ULong});                         // 18
        s->AddCall("OnFishingDataUpdated", S2C, {W::Bool, W::Int, W::Int, W::Bytes, W::Bytes, W::Bytes});  // 19
        // Calls 20 to 23 all start with the same Byte and Float, and only OnFishHooked adds a
        // ULong. ReleaseFish sends that pair in the other direction.
        s->AddCall("OnFishBaited", S2C, {W::Byte, W::Float});                                              // 20
        s->AddCall("OnFishHooked", S2C, {W::Byte, W::Float, W::ULong});                                    // 21
        s->AddCall("OnFishCaught", S2C, {W::Byte, W::Float});                                              // 22
        s->AddCall("OnFishReleased", S2C, {W::Byte, W::Float});                                            // 23
        s->AddCall("OnQuestUpdated", S2C, {W::Int, W::Int, W::Int, W::Bool, W::Bool, W::String});          // 24
        s->AddCall("OnSessionProcessed", S2C, {W::String});                                                // 25
        s->AddCall("AuthWithKey", C2S, {W::String});                                                       // 26
        // Input frames travel as one block of bytes, matching the byte span that the movement
        // handler's OnFrameData takes. The schema therefore does not describe the layout inside
        // the block.
        s->AddCall("UpdateInputs", C2S, {W::Bytes});                                                       // 27
        // Sends back a UInt, the same type as the id that opens OnPlayerTeleported, so that an
        // answer can be matched to its teleport.
        s->AddCall("AcknowledgeTeleport", C2S, {W::UInt});                                                 // 28
        s->AddCall("UpdateConfig", C2S, update);                                                           // 29
        s->AddCall("CompleteTask", C2S, {W::Int});                                                         // 30
        s->AddCall("StartRound", C2S, {});                                                                 // 31
        // A Byte is enough for a player id, which is a uint8_t in MatchKeyTargets; the same holds
        // for the victim's id in ReportBody.
        s->AddCall("MurderPlayer", C2S, {W::Byte});                                                        // 32
        s->AddCall("UnstickPlayer", C2S, {W::Byte});                                                       // 33
        s->AddCall("ReportBody", C2S, {W::Byte});                                                          // 34
        s->AddCall("CallMeeting", C2S, {});                                                                // 35
        s->AddCall("CastVote", C2S, {W::Byte});                                                            // 36
        s->AddCall("EnterVent", C2S, {W::Byte});                                                           // 37
        s->AddCall("LeaveVent", C2S, {});                                                                  // 38
        s->AddCall("SendChatMessage", C2S, {W::String});                                                   // 39
        s->AddCall("PerformEmote", C2S, {W::Int});                                                         // 40
        s->AddCall("KickPlayer", C2S, {W::Byte});                                                          // 41
        s->AddCall("BlindNearbyPlayers", C2S, {});                                                         // 42
        s->AddCall("CastFishingRod", C2S, {W::Vector3});                                                   // 43
        s->AddCall("PullFishingRod", C2S, {});                                                             // 44
        s->AddCall("CatchHookedFish", C2S, {});                                                            // 45
        s->AddCall("BuyFishingItem", C2S, {W::Byte, W::Int});                                              // 46
        s->AddCall("SellFishingItem", C2S, {W::Byte, W::Float, W::Int});                                   // 47
        s->AddCall("EquipFishingItem", C2S, {W::Byte});                                                    // 48
        s->AddCall("ReleaseFish", C2S, {W::Byte, W::Float});                                               // 49
        s->AddCall("ClaimQuestRewards", C2S, {W::Int});                                                    // 50
        // LocalPlayerMovementHandler listens to these three values. Its OnFieldChanged takes the
        // field as a number, not a name, so their order should stay in step with it.
        s->AddField("frame", W::UInt);
        s->AddField("position", W::Vector3);
        s->AddField("rotation", W::Quaternion);
        return s;
    }();
    return schema;
}

std::shared_ptr<const net::ObjectSchema> GameMapNetworkObject::Schema() {
    static const auto schema = [] {
        auto s = std::make_shared<net::ObjectSchema>(kIdentity, "GameMap");
        s->AddCall("OnMapId", S2C, {W::Int});                                   // 5
        // Requests and notices do not pair off one to one: OpenDoor and CloseDoor each send a
        // single Byte, while the door's one notice carries two.
        s->AddCall("OnDoorUpdated", S2C, {W::Byte, W::Byte});                   // 6
        s->AddCall("OnCameraNetworkActivated", S2C, {W::Byte});                 // 7
        s->AddCall("OnCameraNetworkDeactivated", S2C, {W::Byte});               // 8
        s->AddCall("OnSabotageTriggered", S2C, {W::Byte, W::ULong, W::ULong});  // 9
        s->AddCall("OnSabotageDeactivated", S2C, {W::Byte});                    // 10
        s->AddCall("OpenDoor", C2S, {W::Byte});                                 // 11
        s->AddCall("CloseDoor", C2S, {W::Byte});                                // 12
        s->AddCall("ActivateCameraNetwork", C2S, {W::Byte});                    // 13
        s->AddCall("DeactivateCameraNetwork", C2S, {W::Byte});                  // 14
        s->AddCall("TriggerSabotage", C2S, {W::Byte});                          // 15
        // Held takes one Byte more than Released, so the two calls are not interchangeable.
        s->AddCall("DeactivateSabotageHeld", C2S, {W::Byte, W::Byte});          // 16
        s->AddCall("DeactivateSabotageReleased", C2S, {W::Byte});               // 17
        return s;
    }();
    return schema;
}

namespace MatchSchemas {

std::shared_ptr<const net::SchemaRegistry> Registry() {
    // Calling the Schema() functions builds any table that does not exist yet, so nothing has to
    // be set up before the first call. The registry is given the same shared tables that Schema()
    // returns elsewhere, not separately built ones. A new kind of network object needs its own Add
    // here to be part of the registry.
    static const auto registry = [] {
        auto r = std::make_shared<net::SchemaRegistry>();
        r->Add(GameMapNetworkObject::Schema());
        r->Add(GamePlayerNetworkObject::Schema());
        r->Add(GameRunnerNetworkObject::Schema());
        return r;
    }();
    return registry;
}

}  // namespace MatchSchemas
