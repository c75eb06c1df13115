/*
 * Stores terrain as quadtrees, finds the leaf under a world position, and converts the whole to
 * and from JSON. A search asks the sections in turn; a section shifts the point by its offset and
 * walks from its root to a leaf. Parsing builds the nodes recursively and gives up at the first
 * malformed one, leaving the reason in error. Writing emits the same keys that parsing reads.
 */
#include "world/TerrainData.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

bool TerrainDataNode::Contains(engine::Vector3 p) const {
    // Compares in node units, with no scale or section offset applied; both edges count as inside.
    return p.x >= xPos && p.x <= xPos + size && p.z >= yPos && p.z <= yPos + size;
}

// Walks down in a loop instead of recursing. s is the world length of one node unit: with s 0.5, a
// node at 0 of size 8 covers 0 to 4 and splits at 2.
const TerrainDataNode* TerrainDataNode::SearchInQuad(engine::Vector3 p, float s) const {
    const TerrainDataNode* node = this;
    while (node) {
        const float x0 = node->xPos * s, x1 = (node->xPos + node->size) * s;
        const float z0 = node->yPos * s, z1 = (node->yPos + node->size) * s;
        // The negated form also rejects a NaN coordinate.
        if (!(p.x >= x0 && p.x <= x1 && p.z >= z0 && p.z <= z1)) return nullptr;
        if (!node->IsSubdivided()) return node;
        const float mx = (node->xPos + node->size / 2) * s;
        const float mz = (node->yPos + node->size / 2) * s;
        size_t child;
        // A point exactly on a centre line goes to the left or lower child. The indices follow the
        // order in which BuildTerrainNode pushes the children.
        if (p.x <= mx)
            child = p.z > mz ? 0 : 2;
        else
            child = p.z > mz ? 1 : 3;
        // A child list that is too short, like a null child, ends the search with nullptr.
        if (child >= node->children.size()) return nullptr;
        node = node->children[child].get();
    }
    return nullptr;
}

void TerrainDataNode::ClearChildrenData() {
    for (auto& c : children)
        if (c) c->ClearChildrenData();
    children.clear();
}

const TerrainDataNode* TerrainDataSection::SearchSection(engine::Vector3 worldPosition) const {
    if (!quadRoot) return nullptr;
    // The offset comes off before any scaling, so worldOffset is in world units.
    return quadRoot->SearchInQuad(worldPosition - worldOffset, quadScale);
}

void TerrainData::AddTerrainSectionData(std::unique_ptr<TerrainDataSection> section) {
    if (!section) return;
    for (const auto& s : terrainSections)
        if (s.get() == section.get()) return;
    terrainSections.push_back(std::move(section));
}

const TerrainDataNode* TerrainData::Search(engine::Vector3 worldPosition) const {
    // Where sections overlap, the one added first wins.
    for (const auto& s : terrainSections)
        if (s)
            if (const TerrainDataNode* n = s->SearchSection(worldPosition)) return n;
    return nullptr;
}

namespace {

using nlohmann::json;
constexpr int kMaxDepth = 20;  // a 16-bit square cannot be halved more often

bool Int16(const json& o, const char* key, int16_t& out, std::string& error) {
    auto it = o.find(key);
    // The comma expression stores the message and yields false, so a failure is a single return;
    // the checks below use the same form.
    if (it == o.end() || !it->is_number_integer()) return error = std::string("node without integer ") + key, false;
    // Read as 64 bits so that 40000 is reported as out of range instead of wrapping to a negative
    // number.
    const int64_t v = it->get<int64_t>();
    if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
        return error = std::string(key) + " out of range", false;
    out = static_cast<int16_t>(v);
    return true;
}

std::unique_ptr<TerrainDataNode> ParseNode(const json& j, int depth, std::string& error) {
    if (!j.is_object()) return error = "a node is not an object", nullptr;
    // The nesting comes from the input, so this bounds the recursion. The root is depth 0.
    if (depth > kMaxDepth) return error = "the tree is too deep", nullptr;
    auto node = std::make_unique<TerrainDataNode>();
    auto type = j.find("terrainType");
    if (type == j.end() || !type->is_number_integer()) return error = "node without terrainType", nullptr;
    const int64_t t = type->get<int64_t>();
    // InvalidTerrain itself is accepted. The check comes before the cast so that no value outside
    // 0 to InvalidTerrain enters the node.
    if (t < 0 || t > static_cast<int64_t>(TerrainTypes::InvalidTerrain)) return error = "unknown terrainType", nullptr;
    node->terrainType = static_cast<TerrainTypes>(t);
    if (!Int16(j, "xPos", node->xPos, error) || !Int16(j, "yPos", node->yPos, error) ||
        !Int16(j, "size", node->size, error))
        return nullptr;
    auto children = j.find("children");
    // Missing, null and empty children all mean a leaf; WriteNode uses null.
    if (children != j.end() && !children->is_null()) {
        if (!children->is_array()) return error = "children is not an array", nullptr;
        if (!children->empty()) {
            // SearchInQuad chooses among indices 0 to 3, so a split node needs all four.
            if (children->size() != 4) return error = "a node has other than four children", nullptr;
            for (const auto& c : *children) {
                auto child = ParseNode(c, depth + 1, error);
                if (!child) return nullptr;
                node->children.push_back(std::move(child));
            }
        }
    }
    return node;
}

// Lenient where Int16 is strict: a missing, non-numeric or infinite value gives the fallback and
// no error.
float Number(const json& o, const char* key, float fallback) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_number()) return fallback;
    const double v = it->get<double>();
    return std::isfinite(v) ? static_cast<float>(v) : fallback;
}

using ordered = nlohmann::ordered_json;

// ordered_json keeps insertion order, so the assignments below fix the order of the keys in the
// output.
ordered WriteNode(const TerrainDataNode& n) {
    ordered j;
    j["terrainType"] = static_cast<int>(n.terrainType);
    j["xPos"] = n.xPos;
    j["yPos"] = n.yPos;
    j["size"] = n.size;
    if (n.children.empty()) {
        j["children"] = nullptr;
    } else {
        ordered c = ordered::array();
        // Needs non-null children, which is what ParseNode and BuildTerrainNode produce.
        for (const auto& child : n.children) c.push_back(WriteNode(*child));
        j["children"] = c;
    }
    return j;
}

}  // namespace

std::unique_ptr<TerrainData> ParseTerrainData(std::string_view text, std::string& error) {
    // The last argument turns exceptions off; bad text comes back as a discarded value, tested
    // next.
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return error = "not a JSON object", nullptr;
    auto sections = j.find("terrainSections");
    if (sections == j.end() || !sections->is_array()) return error = "no terrainSections", nullptr;
    // Stays local until the end, so an error in a later section discards the earlier ones too.
    auto data = std::make_unique<TerrainData>();
    for (const auto& s : *sections) {
        if (!s.is_object()) return error = "a section is not an object", nullptr;
        auto section = std::make_unique<TerrainDataSection>();
        auto root = s.find("quadRoot");
        // A section without a root is kept, and SearchSection finds nothing in it.
        if (root != s.end() && !root->is_null()) {
            section->quadRoot = ParseNode(*root, 0, error);
            if (!section->quadRoot) return nullptr;
        }
        section->quadScale = Number(s, "quadScale", 1);
        // Both counts are taken from the text, not recounted from the tree.
        section->nodeCount = static_cast<int>(Number(s, "nodeCount", 0));
        section->subdivisionCount = static_cast<int>(Number(s, "subdivisionCount", 0));
        if (auto off = s.find("worldOffset"); off != s.end() && off->is_object())
            section->worldOffset = {Number(*off, "x", 0), Number(*off, "y", 0), Number(*off, "z", 0)};
        data->AddTerrainSectionData(std::move(section));
    }
    return data;
}

std::string WriteTerrainData(const TerrainData& data) {
    ordered sections = ordered::array();
    for (const auto& s : data.terrainSections) {
        ordered js;
        // A missing root is written as null, which parsing reads back as no root.
        js["quadRoot"] = s->quadRoot ? WriteNode(*s->quadRoot) : ordered(nullptr);
        js["quadScale"] = s->quadScale;
        js["nodeCount"] = s->nodeCount;
        js["subdivisionCount"] = s->subdivisionCount;
        ordered off;
        off["x"] = s->worldOffset.x;
        off["y"] = s->worldOffset.y;
        off["z"] = s->worldOffset.z;
        js["worldOffset"] = off;
        sections.push_back(js);
    }
    ordered root;
    root["terrainSections"] = sections;
    return root.dump();
}
