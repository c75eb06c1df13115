// The packaged minimap pictures against the map layouts: a lobby or meeting room that lies off
// the round's map (beyond the picture's edge) is not drawn as a clipped box on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/data/DataService.h"
#include "hud/HUDMinimap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Texture.h"
#include "tests/support/UiTestKit.h"
#include "match/GameRoomType.h"
#include "world/MapLayout.h"
#include "world/WorldMapTemplates.h"

namespace {

// The picture is stretched over the 1200 x 800 minimap, its centre at local (0, 0).
constexpr float kWidth = 1200, kHeight = 800;

// Turns the two opposite corners of each lobby and meeting room into picture pixels, passes over
// the rooms that fit, and counts the pixels inside the others that differ from the background.
TEST(MinimapPictures, RoomsOffTheRoundsMapAreNotDrawn) {
    engine::Engine e;
    testsupport::InstallUi(e, 1920, 1080);
    WorldMapTemplates::Register(e);
    DataService* data = DataService::Instance();
    data->FetchGameData();
    ASSERT_TRUE(data->IsDataLoaded());
    auto* holder = engine::GameObject::Create("Minimap");
    auto* minimap = holder->AddComponent<HUDMinimap>();
    // Counts the rooms that were really checked, so that the test cannot pass by skipping them
    // all.
    int cut = 0;
    for (const char* sku : WorldMapTemplates::kPackagedMaps) {
        SCOPED_TRACE(sku);
        auto map = data->GetMapBySku(sku);
        ASSERT_NE(map, nullptr);
        auto layout = WorldMapTemplates::LoadLayout(e, sku);
        ASSERT_TRUE(layout) << layout.Error();
        std::string error;
        auto picture = render::ImageFile::Load(
            std::string(CLIENT_RESOURCE_DIR) + "/Textures/Minimap/" + std::to_string(map->id) + "/minimap_crew.png",
            &error);
        ASSERT_TRUE(picture) << error;
        ASSERT_EQ(picture->Width(), int(kWidth));
        ASSERT_EQ(picture->Height(), int(kHeight));
        // The top left pixel stands for the background in the comparison below. Alpha is not
        // compared.
        const render::Pixel back = picture->At(0, 0);
        // The one minimap serves all the maps in turn, so its map data has to be changed before
        // any point of this map is converted.
        minimap->mapData = map;
        for (const MapLayoutObject& room : layout.Value().objects) {
            if (room.kind != MapLayoutKind::Room) continue;
            if (room.roomType != GameRoomType::Lobby && room.roomType != GameRoomType::Meeting) continue;
            // The room's position is its middle, and the layout's y is the world's z. A room at
            // (10, 20) of size (4, 6) gives the corners (8, 0, 17) and (12, 0, 23).
            const engine::Vector2 a =
                minimap->ConvertFromWorldToLocal({room.at.x - room.size.x / 2, 0, room.at.y - room.size.y / 2});
            const engine::Vector2 b =
                minimap->ConvertFromWorldToLocal({room.at.x + room.size.x / 2, 0, room.at.y + room.size.y / 2});
            // Local points count from the centre with y upwards, picture pixels from the top left
            // with y downwards, so x is added to 600 and y taken from 400: local (-600, 400) is
            // pixel (0, 0). Taking min and max keeps the edges in order whichever way the
            // conversion turns the axes.
            const float x0 = kWidth / 2 + std::min(a.x, b.x), x1 = kWidth / 2 + std::max(a.x, b.x);
            const float y0 = kHeight / 2 - std::max(a.y, b.y), y1 = kHeight / 2 - std::min(a.y, b.y);
            if (x0 >= 0 && x1 <= kWidth && y0 >= 0 && y1 <= kHeight) continue;  // wholly on the map
            SCOPED_TRACE(room.id);
            ++cut;
            int drawn = 0;
            // The box is clamped to the picture before pixels are read. A room from x = -50 to
            // 30.4 is scanned over columns 0 to 30, and one wholly outside gives an empty loop and
            // a count of 0.
            for (int y = std::max(0, int(y0)); y < std::min(int(kHeight), int(std::ceil(y1))); ++y)
                for (int x = std::max(0, int(x0)); x < std::min(int(kWidth), int(std::ceil(x1))); ++x) {
                    const render::Pixel p = picture->At(x, y);
                    drawn += p.r != back.r || p.g != back.g || p.b != back.b;
                }
            EXPECT_EQ(drawn, 0) << "pixels of a room nobody walks in during the round";
        }
    }
    EXPECT_GT(cut, 0) << "a lobby lies off a round's map";
    engine::Destroy(holder);
}

// Every room a round is played in, and every console, lies wholly on the picture, drawn as floor.
TEST(MinimapPictures, EveryRoomOfTheRoundsMapAndEveryConsoleIsOnThePicture) {
    engine::Engine e;
    testsupport::InstallUi(e, 1920, 1080);
    WorldMapTemplates::Register(e);
    DataService* data = DataService::Instance();
    data->FetchGameData();
    ASSERT_TRUE(data->IsDataLoaded());
    auto* holder = engine::GameObject::Create("Minimap");
    auto* minimap = holder->AddComponent<HUDMinimap>();
    for (const char* sku : WorldMapTemplates::kPackagedMaps) {
        SCOPED_TRACE(sku);
        auto map = data->GetMapBySku(sku);
        ASSERT_NE(map, nullptr);
        auto layout = WorldMapTemplates::LoadLayout(e, sku);
        ASSERT_TRUE(layout) << layout.Error();
        std::string error;
        auto picture = render::ImageFile::Load(
            std::string(CLIENT_RESOURCE_DIR) + "/Textures/Minimap/" + std::to_string(map->id) + "/minimap_crew.png",
            &error);
        ASSERT_TRUE(picture) << error;
        const render::Pixel back = picture->At(0, 0);
        minimap->mapData = map;
        // The same change of axes as in the test above, for one layout point whose y is the
        // world's z.
        auto onPicture = [&](engine::Vector2 world) {
            const engine::Vector2 local = minimap->ConvertFromWorldToLocal({world.x, 0, world.y});
            return engine::Vector2{kWidth / 2 + local.x, kHeight / 2 - local.y};
        };
        // Does no range check of its own, so a point should be known to lie on the picture before
        // it is passed in.
        auto drawn = [&](engine::Vector2 px) {
            const render::Pixel p = picture->At(int(px.x), int(px.y));
            return p.r != back.r || p.g != back.g || p.b != back.b;
        };
        for (const MapLayoutObject& o : layout.Value().objects) {
            SCOPED_TRACE(o.id);
            if (o.kind == MapLayoutKind::Room) {
                // These may lie off the map, and the test above deals with them.
                if (o.roomType == GameRoomType::Lobby || o.roomType == GameRoomType::Meeting) continue;
                for (engine::Vector2 corner : {o.at - o.size / 2, o.at + o.size / 2}) {
                    const engine::Vector2 px = onPicture(corner);
                    // A corner may sit exactly on the far edge, 1200 or 800, because it bounds an
                    // area and is not read as a pixel.
                    EXPECT_TRUE(px.x >= 0 && px.x <= kWidth && px.y >= 0 && px.y <= kHeight)
                        << "corner at (" << px.x << ", " << px.y << ")";
                }
                EXPECT_TRUE(drawn(onPicture(o.at))) << "the room's middle";
            } else if (o.kind == MapLayoutKind::Console) {
                const engine::Vector2 px = onPicture(o.at);
                // Strictly less than here, since the point is read as a pixel and the last column
                // is 1199. It is an assert so that a console outside ends the test before the
                // read.
                ASSERT_TRUE(px.x >= 0 && px.x < kWidth && px.y >= 0 && px.y < kHeight);
                EXPECT_TRUE(drawn(px)) << "the console stands on a drawn floor";
            }
        }
    }
    engine::Destroy(holder);
}

}  // namespace
