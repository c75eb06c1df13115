/*
 * Loads materials from JSON resources and caches them per engine. Find accepts only names in the
 * materials folder, looks in the engine's cache, and on a miss has Load read the file and Parse
 * build the material. Material's constructor and SetName call back into Find, so the placeholder
 * in the cache and the way Parse names its result both guard against endless recursion.
 */
#include "platform/render/PackagedMaterials.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/render/Material.h"

namespace render {

namespace {

using Json = nlohmann::json;
using MaterialResult = engine::Result<std::shared_ptr<const Material>>;

// A JSON number a float holds; false for anything else.
bool Number(const Json& j, float* out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    // Checked before the cast, because converting a double outside float's range is undefined.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    *out = static_cast<float>(d);
    return true;
}

// A JSON array of `least` to `most` numbers into out; false for anything else.
bool Numbers(const Json& j, size_t least, size_t most, float* out) {
    // The size is checked before anything is written, so `out` needs room for `most` values. A bad
    // element can leave `out` partly filled.
    if (!j.is_array() || j.size() < least || j.size() > most) return false;
    for (size_t i = 0; i < j.size(); ++i)
        if (!Number(j[i], &out[i])) return false;
    return true;
}

std::shared_ptr<const Material> Load(const engine::Resources& resources, std::string_view name) {
    const std::string path = std::string(name) + ".json";
    // A missing file is an ordinary case and stays silent; an unreadable or malformed one is
    // logged.
    if (!resources.Exists(path)) return nullptr;
    auto text = resources.LoadText(path);
    if (!text) {
        engine::Log::Warning("Packaged material " + std::string(name) + ": " + text.Error());
        return nullptr;
    }
    auto parsed = PackagedMaterials::Parse(text.Value(), std::string(name));
    if (!parsed) {
        engine::Log::Warning("Packaged material " + std::string(name) + ": " + parsed.Error());
        return nullptr;
    }
    return parsed.Value();
}

}  // namespace

std::shared_ptr<const Material> PackagedMaterials::Find(std::string_view name) {
    // Names outside the folder, the empty name and the bare folder name stop here, before any file
    // access.
    if (name.size() <= kFolder.size() || name.substr(0, kFolder.size()) != kFolder) return nullptr;
    engine::Engine* e = engine::Engine::CurrentOrNull();
    // Without an engine there is no cache, so each call reads the file again.
    if (!e) return Load(engine::Resources(engine::DefaultResourceRoot()), name);
    auto& loaded = e->Slot<PackagedMaterials>().loaded_;
    // A stored null is returned as well, so a missing or bad file is tried, and warned about, once
    // per engine.
    if (auto it = loaded.find(name); it != loaded.end()) return it->second;
    // Kept as missing while it loads, so a file naming itself cannot recurse.
    loaded.emplace(std::string(name), nullptr);
    auto material = Load(e->GetResources(), name);
    // Replaces the placeholder; after a failed load it simply stays null.
    loaded[std::string(name)] = material;
    return material;
}

MaterialResult PackagedMaterials::Parse(std::string_view text, const std::string& name) {
    // With exceptions turned off, malformed text yields a discarded value, tested on the next
    // line.
    const Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return MaterialResult::Fail("not a JSON object");
    std::string shader = "Default";
    if (auto it = j.find("shader"); it != j.end()) {
        if (!it->is_string() || it->get<std::string>().empty()) return MaterialResult::Fail("\"shader\" is not a name");
        shader = it->get<std::string>();
    }
    // Created without its name, since the constructor would look that name up through Find; an
    // empty name matches nothing.
    auto m = std::make_shared<Material>(shader);
    for (const char* section : {"floats", "colors", "vectors"}) {
        auto it = j.find(section);
        // Sections are optional, but one that is present must be an object.
        if (it == j.end()) continue;
        if (!it->is_object()) return MaterialResult::Fail(std::string("\"") + section + "\" is not an object");
        for (const auto& [key, value] : it->items()) {
            // The last value is the default alpha: the colour [1, 0.5, 0] becomes (1, 0.5, 0, 1).
            float v[4] = {0, 0, 0, 1};
            // The first letter is enough to tell the three section names apart.
            if (section[0] == 'f') {
                if (!Number(value, v)) return MaterialResult::Fail("float \"" + key + "\" is not a number");
                m->SetFloat(key, v[0]);
            } else if (section[0] == 'c') {
                if (!Numbers(value, 3, 4, v))
                    return MaterialResult::Fail("colour \"" + key + "\" is not 3 or 4 numbers");
                m->SetColor(key, {v[0], v[1], v[2], v[3]});
            } else {
                // Vectors default to 0 in the last place instead: [2] becomes (2, 0, 0, 0).
                v[3] = 0;
                if (!Numbers(value, 1, 4, v))
                    return MaterialResult::Fail("vector \"" + key + "\" is not 1 to 4 numbers");
                m->SetVector(key, {v[0], v[1], v[2], v[3]});
            }
        }
    }
    if (auto it = j.find("keywords"); it != j.end()) {
        if (!it->is_array()) return MaterialResult::Fail("\"keywords\" is not a list");
        for (const auto& k : *it) {
            if (!k.is_string()) return MaterialResult::Fail("a keyword is not a string");
            m->EnableKeyword(k.get<std::string>());
        }
    }
    // Written directly instead of through SetName, which could call Find for the very material
    // being parsed.
    m->name_ = name;
    return MaterialResult::Ok(std::move(m));
}

}  // namespace render
