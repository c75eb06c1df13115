/*
 * Reads the network clock through the current local player view.
 */
#include "hud/MatchNetworkTime.h"

#include "match/LocalPlayerView.h"

uint64_t MatchNetworkTime::Now() { return LocalPlayerView::Current().NetworkNow(); }
