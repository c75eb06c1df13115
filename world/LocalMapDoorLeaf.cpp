/*
 * Stores the latest state for IsOpen and ignores the animation flag.
 */
#include "world/LocalMapDoorLeaf.h"

void LocalMapDoorLeaf::OnTriggerDoorState(GameDoorState state, bool) { doorState = state; }
