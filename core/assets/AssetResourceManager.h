#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"

// The index of the resource paths of every object template and sound, read from
// "Data/KnownPrefabs" and "Data/KnownSounds" (JSON arrays of strings).
class AssetResourceManager : public Singleton<AssetResourceManager> {
public:
    static constexpr const char* KNOWN_PREFABS_PATH = "Data/KnownPrefabs";
    static constexpr const char* KNOWN_SOUNDS_PATH = "Data/KnownSounds";

    std::vector<std::string> prefabExtensions{".prefab"};
    std::vector<std::string> soundExtensions{".mp3", ".ogg", ".wav"};
    std::vector<std::string> knownPrefabs;
    std::vector<std::string> knownSounds;

    void OnInit() override;

    // The path is listed, or a template is registered under it with the engine (templates are
    // code here, so the engine's registry is the live form of the list).
    bool HasPrefab(std::string_view prefabPath) const;
    bool HasSound(std::string_view soundPath) const;

    // Development-time scans of the resource folder whose results are the two files' contents.
    std::vector<std::string> DiscoverPrefabs() const;
    std::vector<std::string> DiscoverSounds() const;

private:
    std::vector<std::string> Discover(std::string_view folder, const std::vector<std::string>& extensions) const;
    static std::vector<std::string> LoadList(const char* path);
};
