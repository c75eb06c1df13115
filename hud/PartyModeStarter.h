#pragma once
// The special-mode start of the fishing, hide-and-seek and hangout buttons: make sure a party
// exists, then the mode and ready at once (the leader only, or while no party is known yet).
#include <string>

struct PartyModeStarter {
    static constexpr const char* NOT_PARTY_LEADER = "party_leader_message";
    static void StartMode(const std::string& mode);
    // The not-the-leader toast.
    static void ShowNotLeader();
};
