/*
 * Turns a colour texture into a quadtree of terrain types. BuildTerrainSection starts
 * BuildTerrainNode on the whole texture; each call measures how far its square's colours stray
 * from their average, then either types the node or recurses into four squares of half the size.
 */
#include "world/TerrainBuilder.h"

#include <cmath>

TerrainTypes TerrainSectionContext::GetTerrainType(engine::Color c) const {
    TerrainTypes best = TerrainTypes::Dirt;
    // A NaN colour beats no pair, so it ends as Dirt.
    float bestMeasure = INFINITY;
    for (const auto& pair : colorTerrainPairs) {
        const engine::Color& s = pair.colorSignature;
        // Alpha plays no part. Pure red against black measures 1 / 6.
        const float measure = (std::fabs(c.r - s.r) + std::fabs(c.g - s.g) + std::fabs(c.b - s.b)) / 6.0f;
        if (measure < bestMeasure) {
            bestMeasure = measure;
            best = pair.terrainDefinition;
        }
    }
    return best;
}

std::unique_ptr<TerrainDataNode> BuildTerrainNode(const TerrainSectionContext& context, TerrainDataSection& section,
                                                  int16_t x, int16_t y, int16_t size) {
    auto node = std::make_unique<TerrainDataNode>();
    node->xPos = x;
    node->yPos = y;
    node->size = size;
    // Counted before the split is decided, so inner nodes count as well as leaves.
    section.AddOneToNodeCount();
    const int n = size > 0 ? size : 0;
    std::vector<engine::Color> block;
    // Every level reads its pixels anew: a texture of 256 split down to single pixels is read nine
    // times over.
    block.reserve(static_cast<size_t>(n) * static_cast<size_t>(n));
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            block.push_back(context.dataSource ? context.dataSource(x + i, y + j) : engine::Color::Black());
    engine::Color avg{0, 0, 0, 1};
    for (const auto& c : block) {
        avg.r += c.r;
        avg.g += c.g;
        avg.b += c.b;
    }
    // Avoids a division by zero for an empty square, which then becomes a leaf.
    const float count = block.empty() ? 1.0f : static_cast<float>(block.size());
    avg.r /= count;
    avg.g /= count;
    avg.b /= count;
    float detail = 0;
    for (const auto& c : block) detail += std::fabs(avg.r - c.r) + std::fabs(avg.g - c.g) + std::fabs(avg.b - c.b);
    // Mean deviation per channel: half black and half white pixels average 0.5 and stray by 0.5,
    // so detail is 0.5.
    detail /= count * 3.0f;
    if (detail <= context.dataThreshold || size < 2) {
        node->terrainType = context.GetTerrainType(avg);
        return node;
    }
    node->ClearChildrenData();
    const int16_t h = static_cast<int16_t>(size / 2);
    // Upper left, upper right, lower left, lower right: SearchInQuad picks children by this order.
    node->children.push_back(BuildTerrainNode(context, section, x, static_cast<int16_t>(y + h), h));
    node->children.push_back(
        BuildTerrainNode(context, section, static_cast<int16_t>(x + h), static_cast<int16_t>(y + h), h));
    node->children.push_back(BuildTerrainNode(context, section, x, y, h));
    node->children.push_back(BuildTerrainNode(context, section, static_cast<int16_t>(x + h), y, h));
    section.AddOneToSubdivisionCount();
    return node;
}

std::unique_ptr<TerrainDataSection> BuildTerrainSection(const TerrainSectionContext& context) {
    if (context.colorTerrainPairs.empty() || context.textureSize <= 0) return nullptr;
    auto section = std::make_unique<TerrainDataSection>();
    section->quadScale = context.quadScale;
    section->worldOffset = context.worldOffset;
    section->quadRoot = BuildTerrainNode(context, *section, 0, 0, context.textureSize);
    return section;
}
