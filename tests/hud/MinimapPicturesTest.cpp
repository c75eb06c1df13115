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
#include "world/GameRoomType.h"
#include "world/MapLayout.h"
#include "world/WorldMapTemplates.h"

namespace {

// The picture is stretched over the 1200 x 800 minimap, its centre at local (0, 0).
constexpr float kWidth = 1200, kHeight = 800;

TEST(MinimapPictures, RoomsOffTheRoundsMapAreNotDrawn) {
    engine::Engine e;
    testsupport::InstallUi(e, 1920, 1080);
    WorldMapTemplates::Register(e);
    DataService* data = DataService::Instance();
    data->FetchGameData();
    ASSERT_TRUE(data->IsDataLoaded());
    auto* holder = engine::GameObject::Create("Minimap");
    auto* minimap = holder->AddComponent<HUDMinimap>();
    int cut = 0;
    for (const char* sku : WorldMapTemplates::kPackagedMaps) {
        SCOPED_TRACE(sku);
        auto map = data->GetMapBySku(sku);
        ASSERT_NE(map, nullptr);
        auto layout = WorldMapTemplates::LoadLayout(e, sku);
        ASSERT_TRUE(layout) << layout.Error();
        std::string error;
        auto picture = render::ImageFile::Load(std::string(CLIENT_RESOURCE_DIR) + "/Textures/Minimap/" +
                                                   std::to_string(map->id) + "/minimap_crew.png",
                                               &error);
        ASSERT_TRUE(picture) << error;
        ASSERT_EQ(picture->Width(), int(kWidth));
        ASSERT_EQ(picture->Height(), int(kHeight));
        const render::Pixel back = picture->At(0, 0);
        minimap->mapData = map;
        for (const MapLayoutObject& room : layout.Value().objects) {
            if (room.kind != MapLayoutKind::Room) continue;
            if (room.roomType != GameRoomType::Lobby && room.roomType != GameRoomType::Meeting) continue;
            const engine::Vector2 a = minimap->ConvertFromWorldToLocal({room.at.x - room.size.x / 2, 0, room.at.y - room.size.y / 2});
            const engine::Vector2 b = minimap->ConvertFromWorldToLocal({room.at.x + room.size.x / 2, 0, room.at.y + room.size.y / 2});
            const float x0 = kWidth / 2 + std::min(a.x, b.x), x1 = kWidth / 2 + std::max(a.x, b.x);
            const float y0 = kHeight / 2 - std::max(a.y, b.y), y1 = kHeight / 2 - std::min(a.y, b.y);
            if (x0 >= 0 && x1 <= kWidth && y0 >= 0 && y1 <= kHeight) continue;  // wholly on the map
            SCOPED_TRACE(room.id);
            ++cut;
            int drawn = 0;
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

}  // namespace
