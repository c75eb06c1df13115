/*
 * Renders built maps and checks by pixel colour that they show their packaged pictures, then
 * checks on a small texture how a picture is laid over an area. The fixture loads the game data,
 * registers the map templates, installs the renderer and takes the camera. A test then
 * instantiates a map, moves the camera with LookAt, takes a frame and hands it to Look with the
 * colours from PaletteOf. Colours are matched exactly, so tinting or blending a picture lowers its
 * share.
 */
#include "world/MapDressing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/data/DataService.h"
#include "core/data/GameDataDocument.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageFile.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "tests/support/BuildScreenshots.h"
#include "tests/support/FrameRegions.h"
#include "world/GameCamera.h"
#include "world/MapLayout.h"
#include "world/WorldMapTemplates.h"

namespace {

// A file that cannot be opened gives an empty string and no error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Packs red, green and blue into one number and leaves alpha out: 1, 2, 3 becomes 0x010203.
uint32_t Key(render::Pixel p) { return uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b; }

// The opaque colours of a packaged picture.
std::set<uint32_t> PaletteOf(const std::string& picture) {
    std::string error;
    auto image = render::ImageFile::Load(CLIENT_RESOURCE_DIR "/Textures/Map/" + picture + ".png", &error);
    EXPECT_TRUE(image) << picture << ": " << error;
    std::set<uint32_t> out;
    // After a failed load the set stays empty, which makes inPicture 0. Pixels below alpha 250 are
    // left out because they mix with what lies behind them and show other colours on screen.
    if (image)
        for (const render::Pixel& p : image->Pixels())
            if (p.a >= 250) out.insert(Key(p));
    return out;
}

// What the frame shows over a rectangle of the screen: the share of pixels in the picture's
// colours, and the share of the second most shown colour (none for a flat fill).
struct Seen {
    float inPicture = 0, second = 0;
};

// The region's x1 and y1 are excluded, so 0 to 4 covers four pixels.
Seen Look(const render::Texture& frame, const std::set<uint32_t>& palette, testsupport::ScreenRegion r) {
    int total = 0, in = 0;
    std::map<uint32_t, int> counts;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x, ++total) {
            const uint32_t k = Key(frame.AtScreen(x, y));
            in += palette.count(k) ? 1 : 0;
            counts[k]++;
        }
    // An empty region would divide by zero. The zeros returned instead fail the callers' lower
    // limits.
    if (!total) return {};
    std::vector<int> shown;
    for (const auto& [k, n] : counts) shown.push_back(n);
    // Sorting the reversed range puts the largest count first. With 60, 30 and 10 pixels of three
    // colours, second is 0.3.
    std::sort(shown.rbegin(), shown.rend());
    return {float(in) / total, shown.size() > 1 ? float(shown[1]) / total : 0.0f};
}

struct MapDressingTest : ::testing::Test {
    engine::Engine e;
    // Both objects belong to e, so these pointers are not freed here.
    GameCamera* camera = nullptr;
    engine::GameObject* target = nullptr;

    void SetUp() override {
        DataService::Instance()->TakeIn(
            GameDataDocument::Parse(ReadFile(CLIENT_RESOURCE_DIR "/Data/Moltrane-data/game.json")));
        WorldMapTemplates::Register(e);
        render::RenderSettings settings;
        settings.windowIfAvailable = false;  // 1920 x 1080, as the window
        render::RenderSystem::Install(e, settings);
        camera = GameCamera::FromMainCamera(e);
        camera->GetGameObject().GetComponent<render::Camera>()->backgroundColor = engine::Color::Black();
        target = e.CreateObject("Target");
        camera->targetTransform = &target->GetTransform();
    }

    // The game camera over a ground point, once it has come to rest there.
    render::Camera& LookAt(engine::Vector2 at) {
        // Map points are 2D, and their y becomes the world's z. The camera needs many steps to
        // reach the target; after 2000 x 0.02 = 40 s the loop gives up and returns the view
        // without failing.
        target->GetTransform().SetPosition({at.x, 0, at.y});
        auto& view = *camera->GetGameObject().GetComponent<render::Camera>();
        for (int i = 0; i < 2000; ++i) {
            e.Step(0.02f);
            const engine::Vector3 p = camera->GetTransform().Position();
            if (std::abs(p.x - at.x) < 0.005f && std::abs(p.z - at.y) < 0.005f) break;
        }
        return view;
    }
};

// Each named thing shows its own picture where it stands: most of the middle of its spot is in
// the picture's colours, and more than one of them shows (a flat stand-in has one colour).
TEST_F(MapDressingTest, ConsolesVentsTablesAndTheButtonShowTheirPictures) {
    struct Case {
        const char* sku;
        MapLayoutKind kind;
        bool table;
        const char* picture;
        float side;  // the spot's side in world units
    };
    // Rows of one map stay together because the loop rebuilds the map whenever sku changes. The
    // table flag narrows an Obstacle row to tables.
    const Case cases[] = {
        {"map-spaceship", MapLayoutKind::Console, false, "Console", 1.2f},
        {"map-spaceship", MapLayoutKind::Vent, false, "VentClosed", 1.2f},
        {"map-spaceship", MapLayoutKind::Obstacle, true, "Table", 2.0f},
        {"map-spaceship", MapLayoutKind::EmergencyButton, false, "Button", 1.0f},
        {"map-hauntedmansion", MapLayoutKind::Console, false, "Console", 1.2f},
        {"map-hauntedmansion", MapLayoutKind::Vent, false, "VentClosed", 1.2f},
        {"map-hauntedmansion", MapLayoutKind::Obstacle, true, "Table", 4.0f},
        {"map-hauntedmansion", MapLayoutKind::EmergencyButton, false, "Button", 1.0f},
        {"map-fishing", MapLayoutKind::Obstacle, true, "Table", 1.0f},
    };
    std::string built;
    engine::GameObject* root = nullptr;
    std::optional<MapLayout> layout;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sku) + " " + c.picture);
        if (built != c.sku) {
            // The old map gets a step to disappear before the next one is built, or both could be
            // in the frame.
            if (root) engine::Destroy(root);
            e.Step(0.02f);
            root = e.Instantiate(std::string("Prefabs/Maps/") + c.sku);
            ASSERT_NE(root, nullptr);
            auto loaded = WorldMapTemplates::LoadLayout(e, c.sku);
            ASSERT_TRUE(loaded);
            // Kept outside the loop because later rows of the same map reuse it, and object points
            // into its list.
            layout = std::move(loaded).Value();
            built = c.sku;
        }
        const MapLayoutObject* object = nullptr;
        for (const MapLayoutObject& o : layout->objects)
            if (o.kind == c.kind && (!c.table || o.obstacle == ObstacleLook::Table)) {
                object = &o;
                break;
            }
        ASSERT_NE(object, nullptr);
        render::Camera& view = LookAt(object->at);
        const render::Texture& frame = testsupport::Frame(
            e, testsupport::BuildScreenshotPath(std::string("map-dressing-") + c.sku + "-" + c.picture + ".png"));
        const engine::Vector3 centre = view.WorldToScreenPoint({object->at.x, 0, object->at.y});
        const engine::Vector3 edge = view.WorldToScreenPoint({object->at.x + c.side / 2, 0, object->at.y});
        // The difference is half the spot in pixels, and 0.6 of it stays clear of the rim. A spot
        // 100 pixels wide gives 50, so half is 30 and the square is 60 by 60. The minimum of 2
        // keeps the region from being empty.
        const int half = std::max(2, int((edge.x - centre.x) * 0.6f));
        const testsupport::ScreenRegion middle{int(centre.x) - half, int(centre.y) - half, int(centre.x) + half,
                                               int(centre.y) + half};
        const Seen seen = Look(frame, PaletteOf(c.picture), middle);
        EXPECT_GT(seen.inPicture, 0.9f);
        EXPECT_GT(seen.second, 0.03f) << "more than one colour of it shows";
    }
    if (root) engine::Destroy(root);
}

// What a player sees at the spawn of each packaged map, for people to look at; the floor is
// drawn in its tile's colours, not a flat fill.
TEST_F(MapDressingTest, EachMapsSpawnRoomAsAPlayerSeesIt) {
    // The folder that holds each map's Floor picture. The lookup with at() throws for a missing
    // sku, so a map added to kPackagedMaps needs an entry here.
    const std::map<std::string, std::string> themes = {
        {"map-spaceship", "Hull"}, {"map-hauntedmansion", "Manor"}, {"map-hangout", "Plaza"}, {"map-fishing", "Shore"}};
    for (const char* sku : WorldMapTemplates::kPackagedMaps) {
        SCOPED_TRACE(sku);
        auto* root = e.Instantiate(std::string("Prefabs/Maps/") + sku);
        ASSERT_NE(root, nullptr);
        auto layout = WorldMapTemplates::LoadLayout(e, sku);
        ASSERT_TRUE(layout);
        // The loop has no break, so with several spawn rooms the last one is used. The pointer
        // reaches into layout, which lives until the end of this pass.
        const MapLayoutObject* spawn = nullptr;
        for (const MapLayoutObject& o : layout.Value().objects)
            if (o.kind == MapLayoutKind::Room && o.roomType == GameRoomType::Spawn) spawn = &o;
        ASSERT_NE(spawn, nullptr);
        LookAt(spawn->at);
        const render::Texture& frame =
            testsupport::Frame(e, testsupport::BuildScreenshotPath(std::string("map-dressing-") + sku + ".png"));
        // The whole frame is measured, with everything that covers the floor, so the limits are
        // lower than for a single object.
        const Seen seen = Look(frame, PaletteOf(themes.at(sku) + "/Floor"), {0, 0, frame.Width(), frame.Height()});
        EXPECT_GT(seen.inPicture, 0.3f) << "the floor covers much of the view";
        EXPECT_GT(seen.second, 0.01f);
        engine::Destroy(root);
        e.Step(0.02f);
    }
}

// A framed picture keeps its border and repeats its middle; a tile repeats from where the world
// grid puts it.
TEST(MapDressingLay, KeepsTheBorderAndRepeatsTheMiddle) {
    // Red holds the source column and green the source row, so each laid pixel tells where it was
    // copied from.
    render::Texture picture(4, 4);
    for (int row = 0; row < 4; ++row)
        for (int x = 0; x < 4; ++x) picture.Set(x, row, render::Pixel{uint8_t(x), uint8_t(row), 0, 255});
    auto columns = [](const render::Texture& t) {
        std::vector<int> out;
        for (int x = 0; x < t.Width(); ++x) out.push_back(t.At(x, 0).r);
        return out;
    };
    auto rows = [](const render::Texture& t) {
        std::vector<int> out;
        for (int row = 0; row < t.Height(); ++row) out.push_back(t.At(0, row).g);
        return out;
    };
    // With border 1, columns 0 and 3 are kept at the ends, and columns 1 and 2 repeat over the
    // five places between, cut off where the space runs out. A height of 3 leaves one place for
    // the middle, so row 2 is missing.
    const render::Texture framed = MapDressing::Lay(picture, 1, 7, 3, 0, 0);
    EXPECT_EQ(columns(framed), (std::vector<int>{0, 1, 2, 1, 2, 1, 3}));
    EXPECT_EQ(rows(framed), (std::vector<int>{0, 1, 3}));
    // In a small area the middle goes first: height 2 keeps both borders. With a single column,
    // the left border wins.
    const render::Texture narrow = MapDressing::Lay(picture, 1, 1, 2, 0, 0);
    EXPECT_EQ(columns(narrow), (std::vector<int>{0}));
    EXPECT_EQ(rows(narrow), (std::vector<int>{0, 3}));
    // With border 0 the whole picture repeats, starting at the offset modulo 4. The -3 has to wrap
    // up to 1, where the % operator alone would give -3; 5 also gives 1.
    const render::Texture tile = MapDressing::Lay(picture, 0, 6, 2, -3, 5);
    EXPECT_EQ(columns(tile), (std::vector<int>{1, 2, 3, 0, 1, 2}));
    EXPECT_EQ(rows(tile), (std::vector<int>{1, 2}));
}

}  // namespace
