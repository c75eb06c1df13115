#pragma once
// The repair spot beside a manual door.
#include "world/LocalMapTrigger.h"

class LocalMapDoorTrigger : public LocalMapTrigger {};
