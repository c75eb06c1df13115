#pragma once
// What a built map object covers on the ground and whether it stops walking and sight; kept on
// every object the layout builder makes.
#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "world/MapLayout.h"

class MapFootprint : public engine::Component {
public:
    MapLayoutKind kind = MapLayoutKind::Wall;
    engine::Vector2 size;  // extents along x and z, centred on the object
    bool blocksMovement = false;
    bool blocksVision = false;
};
