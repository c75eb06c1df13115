/*
 * Tests a party for mixed versions by exact string comparison, so "1.0" and "1.0.0" count as
 * different.
 */
#include "online/records/ApiParty.h"

bool ApiParty::HasVersionMismatch() const {
    if (players.size() < 2) return false;
    for (const auto& player : players) {
        if (player.version != players.front().version) return true;
    }
    return false;
}
