#pragma once
// What the floor is made of at a point of the ground (TerrainTypes, with the footstep data).
#include "core/audio/emitters/FootstepsSFXData.h"
