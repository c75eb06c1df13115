#include "hud/MatchNetworkTime.h"

#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "platform/net/NetworkClient.h"

uint64_t MatchNetworkTime::Now() {
    GameRunner* runner = GameRunner::Current();
    GamePlayer* local = runner ? runner->LocalPlayer() : nullptr;
    if (!local) return 0;
    auto client = local->networkObject.Networker();
    return client ? client->Clock().Now() : 0;
}
