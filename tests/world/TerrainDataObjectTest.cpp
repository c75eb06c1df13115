/*
 * Checks that a TerrainDataObject placed in a scene becomes the shared instance and follows
 * GameMapUpdatedEvent, dropping its bounds when the map changes and keeping them when the same map
 * is announced again.
 */
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "match/GameMapEvents.h"
#include "tests/world/WorldMatchFixture.h"
#include "world/TerrainDataObject.h"

namespace {

using TerrainMatch = WorldMatch;

TEST_F(TerrainMatch, PlacedWithTheMapItFollowsTheMapUpdates) {
    auto* placed = e.CreateObject("Terrain")->AddComponent<TerrainDataObject>();
    ASSERT_EQ(TerrainDataObject::Instance(), placed) << "the placed object is the service";
    EXPECT_FALSE(placed->HasMap());
    placed->SetBounds({-5, -5, 10, 10});

    GameMapUpdatedEvent updated;
    updated.map = map;
    EventManager::Instance()->Trigger(updated);
    EXPECT_EQ(placed->mapId, 1);
    EXPECT_EQ(placed->mapSku, "map-spaceship");
    EXPECT_FLOAT_EQ(placed->bounds.width, 0) << "a new map's ground is not known yet";

    placed->SetBounds({-5, -5, 10, 10});
    EventManager::Instance()->Trigger(updated);
    EXPECT_FLOAT_EQ(placed->bounds.width, 10) << "the same map keeps its ground";

    // The event shares this map object, so editing the id in place makes the next trigger announce
    // a different map. The sku must come back empty, not stay at the old value.
    map->id = 42;  // no data for it
    EventManager::Instance()->Trigger(updated);
    EXPECT_EQ(placed->mapId, 42);
    EXPECT_EQ(placed->mapSku, "");
}

}  // namespace
