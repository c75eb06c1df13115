/*
 * Takes terrain quadtrees from text to lookup: ParseTerrainData turns JSON into sections, the
 * shared TerrainDataObject holds them, and the static GetTerrainType answers for a world position.
 * Further cases cover refused input, building a section from a colour source, and loading files by
 * scene name or map update. Lookups read whatever the service holds at that moment, so terrain
 * must be set or loaded before they can return a real type.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/EventManager.h"
#include "core/SceneLoadedEvent.h"
#include "match/GameMapEvents.h"
#include "tests/world/WorldMatchFixture.h"
#include "world/TerrainBuilder.h"
#include "world/TerrainData.h"
#include "world/TerrainDataObject.h"

namespace {

using engine::Vector3;
using T = TerrainTypes;

// Section 1: a 5-pixel root split in four 2-pixel leaves (the odd strip x or z in (4, 5] is not
// covered). Section 2 overlaps it with one ceramic leaf of 8. Section 3: scale 2, offset 100.
const char* kFile = R"({"terrainSections": [
 {"quadRoot": {"terrainType": 0, "xPos": 0, "yPos": 0, "size": 5, "children": [
    {"terrainType": 2, "xPos": 0, "yPos": 2, "size": 2, "children": null},
    {"terrainType": 1, "xPos": 2, "yPos": 2, "size": 2, "children": []},
    {"terrainType": 4, "xPos": 0, "yPos": 0, "size": 2, "children": null},
    {"terrainType": 6, "xPos": 2, "yPos": 0, "size": 2}]},
  "quadScale": 1, "nodeCount": 5, "subdivisionCount": 1, "worldOffset": {"x": 0, "y": 0, "z": 0, "w": 9}},
 {"quadRoot": {"terrainType": 5, "xPos": 0, "yPos": 0, "size": 8, "children": null},
  "quadScale": 1, "nodeCount": 1, "subdivisionCount": 0, "worldOffset": {"x": 0, "y": 0, "z": 0}},
 {"quadRoot": {"terrainType": 3, "xPos": 0, "yPos": 0, "size": 4, "children": null},
  "quadScale": 2, "nodeCount": 1, "subdivisionCount": 0, "worldOffset": {"x": 100, "y": 0, "z": 100}}]})";

TEST(Terrain, PointLookupTable) {
    engine::Engine e;
    std::string error;
    auto data = ParseTerrainData(kFile, error);
    ASSERT_NE(data, nullptr) << error;
    auto* service = TerrainDataObject::Instance();
    // The service holds the data from here on, so the later steps read it back through
    // GetTerrainData() and not through the moved-from pointer.
    service->SetTerrainData(std::move(data));
    struct Case {
        Vector3 at;
        T expected;
        const char* why;
    };
    // Sections answer in file order: (1, 0, 1) lies in both of the first two, and Carpet from the
    // first must win over Ceramic. A position is taken relative to the section's offset and
    // divided by its scale: (107.9 - 100) / 2 = 3.95 is inside the leaf of size 4, while 108.1
    // gives 4.05 and is outside.
    const Case cases[] = {
        {{1, 0, 1}, T::Carpet, "low x, low z"},
        {{1, 0, 3}, T::Wood, "low x, high z"},
        {{3, 0, 3}, T::Metal, "high x, high z (empty children is a leaf)"},
        {{3, 0, 1}, T::Grass, "high x, low z"},
        {{2, 0, 3}, T::Wood, "on the middle line in x: low x"},
        {{3, 0, 2}, T::Grass, "on the middle line in z: low z"},
        {{1, 50, 1}, T::Carpet, "height is ignored"},
        {{4.5f, 0, 1}, T::Ceramic, "the odd strip: the next section answers"},
        {{0, 0, 0}, T::Carpet, "edges included"},
        {{107.9f, 0, 100}, T::Concrete, "scale 2 reaches twice the texture size"},
        {{108.1f, 0, 100}, T::InvalidTerrain, "past it"},
        {{-1, 0, 0}, T::InvalidTerrain, "outside every section"},
    };
    for (const auto& c : cases) EXPECT_EQ(TerrainDataObject::GetTerrainType(c.at), c.expected) << c.why;
    // Written back, the file reads the same.
    std::string again;
    // Two outputs of the writer are compared, not the output with kFile, because kFile has free
    // spacing, an extra "w" and three spellings of a leaf: null, an empty array and no children
    // key.
    auto copy = ParseTerrainData(WriteTerrainData(*service->GetTerrainData()), again);
    ASSERT_NE(copy, nullptr) << again;
    EXPECT_EQ(WriteTerrainData(*copy), WriteTerrainData(*service->GetTerrainData()));
    // rfind with position 0 can match only at the start, so this is a prefix test. It pins the
    // compact spacing and the key order, which the comparison above would miss if both outputs
    // changed alike.
    EXPECT_EQ(WriteTerrainData(*copy).rfind(R"({"terrainSections":[{"quadRoot":{"terrainType":0,"xPos":0,)", 0), 0u);
    service->ClearOldData();
    EXPECT_EQ(TerrainDataObject::GetTerrainType({1, 0, 1}), T::InvalidTerrain);
}

// The texts cover an array at the top level, a section list that is a number, a terrain type of 9,
// an xPos of 40000, and a node with a single child where a split has four. A refusal has two
// parts: a null result and a filled error string.
TEST(Terrain, BadFilesAreRefused) {
    const char* bad[] = {
        "[]",
        R"({"terrainSections": 3})",
        R"({"terrainSections": [{"quadRoot": {"terrainType": 9, "xPos": 0, "yPos": 0, "size": 1}}]})",
        R"({"terrainSections": [{"quadRoot": {"terrainType": 1, "xPos": 40000, "yPos": 0, "size": 1}}]})",
        R"({"terrainSections": [{"quadRoot": {"terrainType": 1, "xPos": 0, "yPos": 0, "size": 2,
          "children": [{"terrainType": 1, "xPos": 0, "yPos": 0, "size": 1}]}}]})",
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_EQ(ParseTerrainData(text, error), nullptr) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST(Terrain, BuilderSplitsUntilUniformAndTypesByNearestColour) {
    // 4x4: left half red, right half blue except one green pixel at (3, 0).
    TerrainSectionContext ctx;
    ctx.textureSize = 4;
    ctx.dataThreshold = 0.01f;
    ctx.dataSource = [](int x, int y) {
        if (x == 3 && y == 0) return engine::Color{0, 1, 0, 1};
        return x < 2 ? engine::Color{1, 0, 0, 1} : engine::Color{0, 0, 1, 1};
    };
    // The last pair is a near miss for blue: pure blue is at distance 0 from Carpet and 0.1 from
    // Metal, so the right half must still come out as Carpet.
    ctx.colorTerrainPairs = {
        {{1, 0, 0, 1}, T::Wood}, {{0, 0, 1, 1}, T::Carpet}, {{0, 1, 0, 1}, T::Grass}, {{0, 0, 0.9f, 1}, T::Metal}};
    auto section = BuildTerrainSection(ctx);
    ASSERT_NE(section, nullptr);
    // Root, its four 2-blocks, and the four 1-pixel leaves of the mixed low-right block.
    EXPECT_EQ(section->nodeCount, 9);
    // The root and its low-right block are the two nodes that split; the other three blocks each
    // have a single colour and stay leaves.
    EXPECT_EQ(section->subdivisionCount, 2);
    const auto& root = *section->quadRoot;
    // Asserted because the next lines index the children. Index 1 is high x and high y, index 3 is
    // high x and low y, the same order as in kFile. Taking index 3 twice goes from the root to the
    // block at (2, 0) and then to pixel (3, 0).
    ASSERT_EQ(root.children.size(), 4u);
    EXPECT_EQ(root.children[0]->terrainType, T::Wood);
    EXPECT_EQ(root.children[1]->terrainType, T::Carpet);
    EXPECT_EQ(root.children[2]->terrainType, T::Wood);
    ASSERT_TRUE(root.children[3]->IsSubdivided());
    EXPECT_EQ(root.children[3]->children[3]->terrainType, T::Grass) << "pixel (3, 0)";
    EXPECT_EQ(root.children[3]->children[3]->xPos, 3);
    EXPECT_EQ(root.children[3]->children[3]->yPos, 0);

    // A block of size 1 is always a leaf; no pairs gives Dirt; ties go to the earlier pair.
    TerrainDataSection s;
    // A threshold of -1 lies below any colour difference, so only the size of the block can stop
    // the split here.
    ctx.dataThreshold = -1;
    EXPECT_FALSE(BuildTerrainNode(ctx, s, 0, 0, 1)->IsSubdivided());
    TerrainSectionContext none;
    EXPECT_EQ(none.GetTerrainType({1, 0, 0, 1}), T::Dirt);
    EXPECT_EQ(BuildTerrainSection(none), nullptr) << "a context without pairs is refused";
    TerrainSectionContext tie;
    tie.colorTerrainPairs = {{{0, 0, 0, 1}, T::Metal}, {{1, 0, 0, 1}, T::Wood}};
    // Red 0.5 is equally far from 0 and 1, and alpha 0 differs from both pairs by the same amount,
    // so only the order of the pairs can decide.
    EXPECT_EQ(tie.GetTerrainType({0.5f, 0, 0, 0}), T::Metal);
}

// Uses the AddTasks hook to change the map entry, not to add tasks. The entry is replaced by an
// altered copy, so anyone still holding the original keeps its sku unchanged.
struct CapitalSku : WorldMatch {
    void AddTasks(GameDataDocument& doc) override {
        auto m = std::make_shared<DataMap>(*doc.maps[0]);
        m->sku = "Map-Spaceship";
        doc.maps[0] = m;
    }
};

// The scene path lower-cases the map's sku; the map-update path uses it as it is.
TEST_F(CapitalSku, LoadingByScene) {
    auto* service = TerrainDataObject::Instance();
    EXPECT_EQ(service->GetTerrainDataForScene("MainMenuScene"), "mainmenuscene");
    EXPECT_EQ(service->GetTerrainDataForScene("LoginScene"), "map-spaceship");
    EXPECT_EQ(service->GetTerrainDataForScene("GameScene"), "map-spaceship");
    // The scene event has to come before the map update: it loads the terrain that the update must
    // then drop.
    SceneLoadedEvent loaded;
    loaded.name = "GameScene";
    EventManager::Instance()->Trigger(loaded);
    ASSERT_NE(service->GetTerrainData(), nullptr) << "the packaged spaceship terrain";
    EXPECT_NE(TerrainDataObject::GetTerrainType({0, 0, 0}), T::InvalidTerrain);
    GameMapUpdatedEvent updated;
    updated.map = map;
    EventManager::Instance()->Trigger(updated);
    // Terrain that answered a moment ago is not kept as a fallback when the new sku finds no file;
    // lookups return InvalidTerrain again.
    EXPECT_EQ(service->GetTerrainData(), nullptr) << "\"Map-Spaceship\" has no file";
    EXPECT_EQ(TerrainDataObject::GetTerrainType({0, 0, 0}), T::InvalidTerrain);
}

// Every packaged map has its terrain file, and it answers at the rooms of the map.
TEST(Terrain, PackagedFilesLoad) {
    engine::Engine e;
    auto* service = TerrainDataObject::Instance();
    for (const char* key : {"map-spaceship", "map-hauntedmansion", "map-hangout", "map-fishing", "mainmenuscene"}) {
        // A failed load ends the test, because the service is shared by all the passes and the
        // lookups below would then say nothing about this key.
        ASSERT_TRUE(service->LoadQuadTreeFromFile(std::string("Data/TerrainData/") + key + "-terraindata")) << key;
        for (float z : {-30.0f, 0.0f, 30.0f})
            EXPECT_NE(TerrainDataObject::GetTerrainType({0, 0, z}), T::InvalidTerrain) << key << " z " << z;
    }
}

}  // namespace
