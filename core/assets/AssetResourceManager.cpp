/*
 * Loads two string lists through AssetManager and answers membership queries with a linear,
 * exact-match search. OnInit fills both lists, so it has to run before the queries can use them.
 * Discover doesn't touch the lists: it walks the engine's resource folder on disk and returns
 * sorted paths without extensions.
 */
#include "core/assets/AssetResourceManager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/Logger.h"
#include "core/assets/AssetManager.h"
#include "core/assets/TextAsset.h"
#include "core/serialization/JsonFormatter.h"
#include "platform/engine/Engine.h"

void AssetResourceManager::OnInit() {
    knownPrefabs = LoadList(KNOWN_PREFABS_PATH);
    knownSounds = LoadList(KNOWN_SOUNDS_PATH);
}

std::vector<std::string> AssetResourceManager::LoadList(const char* path) {
    AssetManager* assets = AssetManager::Instance();
    // A missing AssetManager or resource yields an empty list, so nothing is reported here; only
    // malformed JSON is logged.
    auto text = assets ? assets->GetAsset<TextAsset>(path) : nullptr;
    if (!text) return {};
    try {
        return JsonFormatter::FromJson<std::vector<std::string>>(text->text);
    } catch (const JsonReadError& e) {
        Logger::Error("Failed to read {0}: {1}", path, e);
        return {};
    }
}

bool AssetResourceManager::HasPrefab(std::string_view prefabPath) const {
    if (std::find(knownPrefabs.begin(), knownPrefabs.end(), prefabPath) != knownPrefabs.end()) return true;
    // A path missing from the list can still be found here; with no current engine the answer is
    // just the list's.
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e && e->HasTemplate(prefabPath);
}

bool AssetResourceManager::HasSound(std::string_view soundPath) const {
    return std::find(knownSounds.begin(), knownSounds.end(), soundPath) != knownSounds.end();
}

std::vector<std::string> AssetResourceManager::DiscoverPrefabs() const { return Discover("Prefabs", prefabExtensions); }

std::vector<std::string> AssetResourceManager::DiscoverSounds() const { return Discover("Sounds", soundExtensions); }

std::vector<std::string> AssetResourceManager::Discover(std::string_view folder,
                                                        const std::vector<std::string>& extensions) const {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) return out;
    fs::path root = fs::path(e->GetResources().Root());
    // The error_code overloads report file-system failures without throwing. If stepping to the
    // next entry fails, the walk ends and the paths gathered so far are returned.
    std::error_code ec;
    fs::path base = root / std::string(folder);
    if (!fs::is_directory(base, ec)) return out;
    for (fs::recursive_directory_iterator it(base, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string ext = it->path().extension().string();
        if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) continue;
        // Relative to the root and not to base, so the folder name stays in front:
        // Prefabs/ui/Button.prefab ends up as Prefabs/ui/Button.
        std::string rel = it->path().lexically_relative(root).generic_string();
        std::replace(rel.begin(), rel.end(), '\\', '/');
        for (const auto& x : extensions) {
            for (std::size_t pos; (pos = rel.find(x)) != std::string::npos;) rel.erase(pos, x.size());
        }
        out.push_back(rel);
    }
    // Directory iteration order is unspecified; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}
