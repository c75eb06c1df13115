#pragma once
// The terrain quad-tree of a map: sections, each a tree of square nodes over texture pixels whose
// leaves carry the floor type, and its JSON file form.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Vector3.h"
#include "world/TerrainTypes.h"

class TerrainDataNode {
public:
    static constexpr int MIN_SIZE = 1;

    TerrainTypes terrainType = TerrainTypes::Dirt;
    int16_t xPos = 0;
    int16_t yPos = 0;
    int16_t size = 0;
    // Exactly four children, or none for a leaf.
    std::vector<std::unique_ptr<TerrainDataNode>> children;

    TerrainTypes GetTerrainType() const { return terrainType; }
    bool IsSubdivided() const { return !children.empty(); }
    // p in pixel units (x along world x, z along world z), edges included.
    bool Contains(engine::Vector3 p) const;
    // The leaf under a section-local position; nullptr outside.
    const TerrainDataNode* SearchInQuad(engine::Vector3 position, float quadScale) const;
    void ClearChildrenData();
};

class TerrainDataSection {
public:
    std::unique_ptr<TerrainDataNode> quadRoot;
    float quadScale = 1;
    int nodeCount = 0;
    int subdivisionCount = 0;
    engine::Vector3 worldOffset;

    const TerrainDataNode* SearchSection(engine::Vector3 worldPosition) const;
    void AddOneToNodeCount() { ++nodeCount; }
    void AddOneToSubdivisionCount() { ++subdivisionCount; }
};

class TerrainData {
public:
    std::vector<std::unique_ptr<TerrainDataSection>> terrainSections;

    const std::vector<std::unique_ptr<TerrainDataSection>>& GetTerrainSections() const { return terrainSections; }
    // Adds unless already present.
    void AddTerrainSectionData(std::unique_ptr<TerrainDataSection> section);
    // The first section (in order) yielding a node wins.
    const TerrainDataNode* Search(engine::Vector3 worldPosition) const;
};

// The file form ("terrainSections", "quadRoot", "quadScale", "nodeCount", "subdivisionCount",
// "worldOffset" {x, y, z}; nodes "terrainType", "xPos", "yPos", "size", "children" [4] or null).
// Bad input gives nullptr and the reason.
std::unique_ptr<TerrainData> ParseTerrainData(std::string_view json, std::string& error);
std::string WriteTerrainData(const TerrainData& data);
