#include "core/input/InputGameActions.h"

#include "core/input/InputEvents.h"

void InputGameActions::OnBlindKeyPressed() { Raise(InputBlindNearbyPlayersEvent{}); }
