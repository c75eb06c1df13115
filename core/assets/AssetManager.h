#pragma once

// The client's one door to its resources: every asset is loaded by resource path once and kept
// in one cache keyed by the path alone (a missing resource is remembered as missing until the
// cache is flushed). Also asset bundles and textures fetched by URL.
//
//   auto text = AssetManager::Instance()->GetAsset<TextAsset>("Data/Moltrane-data/game");
//
// Asset types are loaded by registered loaders; TextAsset, PrefabAsset (engine templates),
// render::Texture and render::Sprite (image files) are built in. A platform library adds its
// own (an audio clip, a font) with RegisterLoader<T>.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/Singleton.h"
#include "core/assets/AssetBundle.h"
#include "core/assets/textures/TextureContainer.h"
#include "core/assets/AssetReader.h"
#include "platform/engine/Result.h"
#include "platform/render/Texture.h"
#include "platform/web/HttpResponse.h"

class AssetManager : public Singleton<AssetManager> {
public:
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const AssetReader& reader, std::string_view path)>;
    using LoadedCallback = std::function<void(bool)>;
    using ErrorCallback = std::function<void(const std::string&)>;
    using ProgressCallback = std::function<void(float)>;
    using TextureCallback = std::function<void(std::shared_ptr<const render::Texture>)>;
    // Bytes of a body received so far and the length the answer announced (0: none).
    using HttpProgress = std::function<void(uint64_t received, uint64_t expected)>;
    // Sends a GET for url, reports the body's progress (when asked) and calls done with the answer
    // (all on the main thread).
    using HttpGet = std::function<void(const std::string& url, std::function<void(const web::HttpResponse&)> done,
                                       HttpProgress progress)>;
    using TextureContainer = ::TextureContainer;
    // Decodes a texture container's bytes (DDS, KTX, PVR 3, CRN) into a texture; TextureContainerDecoder
    // by default.
    using ContainerDecoder = std::function<engine::Result<std::shared_ptr<const render::Texture>>(
        TextureContainer, const std::string& body)>;

    AssetManager();

    template <class T>
    void RegisterLoader(Loader<T> loader) {
        loaders_[std::type_index(typeid(T))] = [loader = std::move(loader)](const AssetReader& r, std::string_view p) {
            return std::static_pointer_cast<void>(loader(r, p));
        };
    }

    // The resource at path as a T, or nullptr; loaded on the first request for the path.
    template <class T>
    std::shared_ptr<T> GetAsset(std::string_view path) {
        return std::static_pointer_cast<T>(Get(typeid(T), resources_, path, path));
    }

    // An asset of a loaded bundle as a T, or nullptr; cached under the lower-cased path.
    template <class T>
    std::shared_ptr<T> GetAssetFromBundle(std::string_view name, std::string_view path) {
        auto bundle = GetBundle(name);
        if (!bundle) return nullptr;
        std::string key = Lower(path);
        return std::static_pointer_cast<T>(Get(typeid(T), *bundle, key, key));
    }

    // Empties the resource cache (bundles and URL textures stay).
    void FlushAssetCache();

    bool HasBundle(std::string_view name) const;
    std::shared_ptr<AssetBundle> GetBundle(std::string_view name) const;
    float GetBundleLoadingProgress(std::string_view name) const;
    // Downloads the bundle at URL path in a routine; version is kept for a bundle cache.
    void LoadRemoteAssetBundle(const std::string& name, const std::string& path, uint32_t version,
                               LoadedCallback onLoaded, ErrorCallback onError, ProgressCallback onProgress);
    // Reads the bundle file at path at once.
    void LoadLocalAssetBundle(const std::string& name, const std::string& path, uint32_t version,
                              LoadedCallback onLoaded, ErrorCallback onError, ProgressCallback onProgress);

    // The texture at url, to onLoaded, or an error text to onError; later or at once. Requests for
    // a URL whose fetch is under way wait for that fetch. A non-2xx answer is a failure.
    void GetTextureFromUrl(const std::string& url, TextureCallback onLoaded, ErrorCallback onError,
                           bool useCompressedFormat = false);

    void SetHttpGet(HttpGet get) { httpGet_ = std::move(get); }
    void SetContainerDecoder(ContainerDecoder decoder) { containerDecoder_ = std::move(decoder); }

private:
    struct CacheEntry {
        std::type_index type;
        std::shared_ptr<void> object;
    };
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    using StringMapEq = std::equal_to<>;
    template <class V>
    using StringMap = std::unordered_map<std::string, V, StringHash, StringMapEq>;

    struct TextureWaiter {
        TextureCallback onLoaded;
        ErrorCallback onError;
    };

    class ResourcesReader : public AssetReader {
    public:
        bool IsBundle() const override { return false; }
        bool Exists(std::string_view path) const override;
        engine::Result<std::vector<uint8_t>> LoadBytes(std::string_view path) const override;
    };

    static std::string Lower(std::string_view s);
    std::shared_ptr<void> Get(std::type_index type, const AssetReader& reader, std::string_view key,
                              std::string_view path);
    engine::Routine DownloadBundle(std::string name, std::string path, LoadedCallback onLoaded, ErrorCallback onError,
                                   ProgressCallback onProgress);
    void FinishTexture(const std::string& key, const web::HttpResponse& response);
    void FailTexture(const std::string& key, const std::string& error);
    engine::Result<std::shared_ptr<const render::Texture>> DecodeTexture(const std::string& url,
                                                                         const std::string& body) const;

    std::unordered_map<std::type_index, std::function<std::shared_ptr<void>(const AssetReader&, std::string_view)>>
        loaders_;
    std::unordered_set<std::type_index> missingLoaderLogged_;
    ResourcesReader resources_;
    HttpGet httpGet_;
    ContainerDecoder containerDecoder_;

    StringMap<CacheEntry> cachedAssets;
    StringMap<std::shared_ptr<AssetBundle>> assetBundles;
    StringMap<float> loadingAssetBundles;
    StringMap<std::shared_ptr<const render::Texture>> downloadedTextureAssets;  // nullptr: failed
    StringMap<std::vector<TextureWaiter>> loadingTextureAssets;
};
