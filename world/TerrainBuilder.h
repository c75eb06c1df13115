#pragma once
// The offline build of terrain sections from a painted colour texture: each square is a leaf
// when its colours are uniform enough (or it is one pixel), typed by the nearest colour pair;
// otherwise it is split in four, depth first.
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector3.h"
#include "world/TerrainData.h"

struct ColorTerrainTypePair {
    engine::Color colorSignature;
    TerrainTypes terrainDefinition = TerrainTypes::Dirt;
};

class TerrainSectionContext {
public:
    // Colour of pixel (x, y), y up from the bottom; what lies outside the texture is black.
    using PixelSource = std::function<engine::Color(int x, int y)>;

    int16_t textureSize = 0;
    float dataThreshold = 0;
    float quadScale = 1;
    engine::Vector3 worldOffset;
    PixelSource dataSource;
    std::vector<ColorTerrainTypePair> colorTerrainPairs;

    int16_t GetTextureSize() const { return textureSize; }
    float GetDataThreshold() const { return dataThreshold; }
    float GetQuadScale() const { return quadScale; }
    engine::Vector3 GetWorldOffset() const { return worldOffset; }
    // The pair with the smallest (|dr| + |dg| + |db|) / 6, the earlier on a tie; Dirt with none.
    TerrainTypes GetTerrainType(engine::Color color) const;
};

class TerrainContext {
public:
    std::vector<TerrainSectionContext> terrainSections;
    const std::vector<TerrainSectionContext>& GetTerrainSections() const { return terrainSections; }
};

// A node of (x, y, size) and, unless it is a leaf, its subtree; counted in the section.
std::unique_ptr<TerrainDataNode> BuildTerrainNode(const TerrainSectionContext& context, TerrainDataSection& section,
                                                  int16_t x, int16_t y, int16_t size);
// A section whose root covers the texture from (0, 0); nullptr for a context without pairs.
std::unique_ptr<TerrainDataSection> BuildTerrainSection(const TerrainSectionContext& context);
