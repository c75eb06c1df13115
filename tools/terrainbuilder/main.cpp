// Builds a terrain file from painted colour textures.
//
//   terrain_builder CONTEXT.json OUTPUT.json
//
// CONTEXT: {"terrainSections": [{"texture": "floor.png" (relative to the context file),
//   "textureSize": 128, "dataThreshold": 0.02, "quadScale": 1, "worldOffset": {"x", "y", "z"},
//   "colorTerrainPairs": [{"color": "#RRGGBB", "terrain": 1}]}]}
// A section without colour pairs is refused.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/render/ImageFile.h"
#include "world/TerrainBuilder.h"

namespace {

// Accepts exactly "#" and six hex digits in either case, and leaves out untouched on failure.
// "#FF8000" gives red 1, green 128 / 255 (about 0.5) and blue 0, with alpha 1.
bool ParseHex(const std::string& s, engine::Color& out) {
    if (s.size() != 7 || s[0] != '#') return false;
    unsigned v = 0;
    for (size_t i = 1; i < 7; ++i) {
        const char c = s[i];
        unsigned d;
        if (c >= '0' && c <= '9')
            d = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            d = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            d = static_cast<unsigned>(c - 'A' + 10);
        else
            return false;
        // Each digit shifts the earlier ones up by four bits, so six digits fill 24 bits with red
        // on top.
        v = v * 16 + d;
    }
    out = {((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f, (v & 0xFF) / 255.0f, 1};
    return true;
}

// Returns the exit code, so that main can report and leave in one statement.
int Fail(const std::string& message) {
    std::fprintf(stderr, "terrain_builder: %s\n", message.c_str());
    return 1;
}

}  // namespace

// Checks and builds the sections one after another and stops at the first bad one. The output is
// opened only after the last section is built, so a refused context leaves an existing output file
// as it was.
int main(int argc, char** argv) {
    if (argc != 3) return Fail("usage: terrain_builder CONTEXT.json OUTPUT.json");
    std::ifstream in(argv[1]);
    if (!in) return Fail(std::string("cannot read ") + argv[1]);
    std::stringstream buffer;
    buffer << in.rdbuf();
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check catches.
    auto j = nlohmann::json::parse(buffer.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("terrainSections") || !j["terrainSections"].is_array())
        return Fail("the context has no terrainSections array");
    // Texture paths are resolved against the context file's folder, not the working directory.
    const std::filesystem::path base = std::filesystem::path(argv[1]).parent_path();
    TerrainData data;
    int index = 0;
    for (const auto& s : j["terrainSections"]) {
        // Sections are numbered from 1 in the messages.
        ++index;
        const std::string where = "section " + std::to_string(index) + ": ";
        if (!s.is_object()) return Fail(where + "not an object");
        TerrainSectionContext context;
        // A missing size reads as 0 and is refused by the range check.
        const int size = s.value("textureSize", 0);
        if (size <= 0 || size > 16384) return Fail(where + "textureSize must be 1..16384");
        // The upper bound of 16384 keeps this cast within int16_t, whose largest value is 32767.
        context.textureSize = static_cast<int16_t>(size);
        context.dataThreshold = s.value("dataThreshold", 0.0f);
        context.quadScale = s.value("quadScale", 1.0f);
        if (s.contains("worldOffset") && s["worldOffset"].is_object()) {
            const auto& o = s["worldOffset"];
            // An axis that is left out stays at 0.
            context.worldOffset = {o.value("x", 0.0f), o.value("y", 0.0f), o.value("z", 0.0f)};
        }
        if (!s.contains("colorTerrainPairs") || !s["colorTerrainPairs"].is_array() || s["colorTerrainPairs"].empty())
            return Fail(where + "no colour pairs");
        for (const auto& p : s["colorTerrainPairs"]) {
            ColorTerrainTypePair pair;
            const int terrain = p.value("terrain", -1);
            // Missing entries fail here too: an absent colour is an empty string, which ParseHex
            // refuses, and an absent terrain is -1.
            if (!ParseHex(p.value("color", std::string()), pair.colorSignature) || terrain < 0 || terrain > 6)
                return Fail(where + "a colour pair needs \"color\": \"#RRGGBB\" and \"terrain\" 0..6");
            pair.terrainDefinition = static_cast<TerrainTypes>(terrain);
            context.colorTerrainPairs.push_back(pair);
        }
        std::string error;
        const std::string texturePath = (base / s.value("texture", std::string())).string();
        auto texture = render::ImageFile::Load(texturePath, &error);
        if (!texture) return Fail(where + texturePath + ": " + error);
        const render::Texture tex = std::move(*texture);
        // The source refers to tex without owning it, so it may be called only within this pass of
        // the loop, where the section is built.
        context.dataSource = [&tex](int x, int y) {
            if (x < 0 || y < 0 || x >= tex.Width() || y >= tex.Height()) return engine::Color::Black();
            // Scaled to 0..1 as in ParseHex, with the picture's own alpha ignored, so that texture
            // and signature colours compare on the same terms.
            const auto p = tex.AtScreen(x, y);
            return engine::Color{p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, 1};
        };
        auto section = BuildTerrainSection(context);
        if (!section) return Fail(where + "nothing built");
        // The counts are printed before the section is moved into data, after which it must not be
        // used.
        std::printf("%s%d nodes, %d subdivisions\n", where.c_str(), section->nodeCount, section->subdivisionCount);
        data.AddTerrainSectionData(std::move(section));
    }
    std::ofstream out(argv[2]);
    if (!out) return Fail(std::string("cannot write ") + argv[2]);
    out << WriteTerrainData(data) << "\n";
    return out ? 0 : Fail("write failed");
}
