/*
 * Loads assets, bundles and remote textures and keeps the results for later requests. Get chooses
 * a loader by type and caches its answer under a key. Bundles come from a download routine or a
 * local file, are parsed by AssetBundle and stored by name. A texture URL is requested once per
 * key: callers that arrive meanwhile queue up, and FinishTexture or FailTexture records the
 * outcome and answers them all. Downloads and container decoding go through function members that
 * the constructor fills in.
 */
#include "core/assets/AssetManager.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <fstream>
#include <iterator>

#include "core/Logger.h"
#include "core/assets/PrefabAsset.h"
#include "core/assets/TextAsset.h"
#include "core/assets/textures/TextureContainerDecoder.h"
#include "platform/engine/Engine.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Sprite.h"
#include "platform/web/HttpSystem.h"

namespace {

// Gives nullptr when no engine is running, which the resource reader turns into a missing asset or
// a failed result.
engine::Resources* CurrentResources() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? &e->GetResources() : nullptr;
}

// Moves the decoded image into a shared read-only texture; on failure it returns nullptr and the
// decoder's message goes to error.
std::shared_ptr<const render::Texture> DecodeImage(const std::vector<uint8_t>& bytes, std::string* error) {
    auto tex = render::ImageFile::Decode(bytes.data(), bytes.size(), error);
    if (!tex) return nullptr;
    return std::make_shared<const render::Texture>(std::move(*tex));
}

// Largest local bundle file read.
constexpr std::size_t kMaxBundleBytes = 256u * 1024u * 1024u;

}  // namespace

bool AssetManager::ResourcesReader::Exists(std::string_view path) const {
    auto* r = CurrentResources();
    return r && r->Exists(path);
}

engine::Result<std::vector<uint8_t>> AssetManager::ResourcesReader::LoadBytes(std::string_view path) const {
    auto* r = CurrentResources();
    if (!r) return engine::Result<std::vector<uint8_t>>::Fail("no engine is running");
    return r->LoadBytes(path);
}

// Registers the built-in loaders. Each reports an asset it cannot provide by returning nullptr,
// and Get caches that answer like any other.
AssetManager::AssetManager() {
    RegisterLoader<TextAsset>([](const AssetReader& reader, std::string_view path) -> std::shared_ptr<TextAsset> {
        auto bytes = reader.LoadBytes(path);
        if (!bytes) return nullptr;
        auto asset = std::make_shared<TextAsset>();
        asset->text.assign(bytes.Value().begin(), bytes.Value().end());
        return asset;
    });
    RegisterLoader<PrefabAsset>([](const AssetReader& reader, std::string_view path) -> std::shared_ptr<PrefabAsset> {
        engine::Engine* e = engine::Engine::CurrentOrNull();
        // Prefabs are templates of the running engine, so a bundle reader cannot supply them. The
        // asset carries only the path.
        if (reader.IsBundle() || !e || !e->HasTemplate(path)) return nullptr;
        return std::make_shared<PrefabAsset>(std::string(path));
    });
    RegisterLoader<render::Texture>(
        [](const AssetReader& reader, std::string_view path) -> std::shared_ptr<render::Texture> {
            auto bytes = reader.LoadBytes(path);
            if (!bytes) return nullptr;
            std::string error;
            // Decoded directly because DecodeImage yields a const texture, while this loader has
            // to return a mutable one.
            auto tex = render::ImageFile::Decode(bytes.Value().data(), bytes.Value().size(), &error);
            if (!tex) return nullptr;
            return std::make_shared<render::Texture>(std::move(*tex));
        });
    RegisterLoader<render::Sprite>(
        [](const AssetReader& reader, std::string_view path) -> std::shared_ptr<render::Sprite> {
            auto bytes = reader.LoadBytes(path);
            if (!bytes) return nullptr;
            std::string error;
            auto tex = DecodeImage(bytes.Value(), &error);
            if (!tex) return nullptr;
            // The sprite is named after the last path segment: "ui/icons/star" gives "star", and a
            // path without a slash is used whole.
            std::string_view name =
                path.substr(path.find_last_of('/') == std::string_view::npos ? 0 : path.find_last_of('/') + 1);
            return render::Sprite::FromTexture(std::move(tex), std::string(name));
        });
    // Without an engine, done runs before this call returns, so callers must have their state in
    // place before they make the request.
    httpGet_ = [](const std::string& url, std::function<void(const web::HttpResponse&)> done, HttpProgress progress) {
        web::HttpRequest request;
        request.method = web::HttpMethod::Get;
        request.url = url;
        request.onProgress = std::move(progress);
        engine::Engine* e = engine::Engine::CurrentOrNull();
        if (!e) {
            web::HttpResponse none;
            none.error = "no engine is running";
            done(none);
            return;
        }
        web::HttpSystem::Of(*e).Send(std::move(request), std::move(done));
    };
    containerDecoder_ = &TextureContainerDecoder::Decode;
}

std::string AssetManager::Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The cache is looked up by key alone, while path is what the loader receives. Each entry
// remembers the type it was first requested as.
std::shared_ptr<void> AssetManager::Get(std::type_index type, const AssetReader& reader, std::string_view key,
                                        std::string_view path) {
    auto it = cachedAssets.find(key);
    if (it == cachedAssets.end()) {
        std::shared_ptr<void> object;
        auto loader = loaders_.find(type);
        if (loader == loaders_.end()) {
            // insert tells whether the type is new to the set, so the error is logged once per
            // type and not for every asset.
            if (missingLoaderLogged_.insert(type).second) {
                Logger::Error("No asset loader is registered for type {0}", std::string(type.name()));
            }
        } else {
            try {
                object = loader->second(reader, path);
            } catch (const std::exception& e) {
                Logger::Error("Failed to load asset `{0}`: {1}", std::string(path), e);
                object = nullptr;
            }
        }
        // Null results are stored too, so a failed load is not tried again until FlushAssetCache
        // empties the map.
        it = cachedAssets.emplace(std::string(key), CacheEntry{type, std::move(object)}).first;
    }
    // The object is held as a void pointer, and reading it as another type would be undefined. A
    // key first loaded as TextAsset therefore gives nullptr when asked for as a Texture.
    if (it->second.type != type) return nullptr;
    return it->second.object;
}

// Drops only the references held by this map: objects still shared elsewhere live on, and bundles
// and downloaded textures stay cached.
void AssetManager::FlushAssetCache() { cachedAssets.clear(); }

bool AssetManager::HasBundle(std::string_view name) const { return assetBundles.find(name) != assetBundles.end(); }

std::shared_ptr<AssetBundle> AssetManager::GetBundle(std::string_view name) const {
    auto it = assetBundles.find(name);
    return it == assetBundles.end() ? nullptr : it->second;
}

// 0 also stands for a name that was never requested; HasBundle tells whether a bundle is actually
// there.
float AssetManager::GetBundleLoadingProgress(std::string_view name) const {
    auto it = loadingAssetBundles.find(name);
    return it == loadingAssetBundles.end() ? 0.0f : it->second;
}

void AssetManager::LoadRemoteAssetBundle(const std::string& name, const std::string& path, uint32_t /*version*/,
                                         LoadedCallback onLoaded, ErrorCallback onError, ProgressCallback onProgress) {
    StartRoutine(DownloadBundle(name, path, std::move(onLoaded), std::move(onError), std::move(onProgress)));
}

// The strings and callbacks are taken by value because the coroutine goes on after its caller has
// returned, when references could dangle.
engine::Routine AssetManager::DownloadBundle(std::string name, std::string path, LoadedCallback onLoaded,
                                             ErrorCallback onError, ProgressCallback onProgress) {
    struct Pending {
        bool done = false;
        float progress = 0;
        web::HttpResponse response;
    };
    auto pending = std::make_shared<Pending>();
    // The answer may come after this routine was stopped; it only fills the shared record then.
    httpGet_(
        path,
        [pending](const web::HttpResponse& r) {
            pending->response = r;
            pending->done = true;
        },
        [pending](uint64_t received, uint64_t expected) {
            // An answer without a length shows no progress; a compressed one may pass its length.
            if (expected > 0)
                pending->progress = std::min(1.0f, static_cast<float>(static_cast<double>(received) / expected));
        });
    // Polls once per frame, so the callers' callbacks run from this routine and not from inside
    // the HTTP callback. An answer that is already there skips the loop, and with it onProgress.
    while (!pending->done) {
        loadingAssetBundles[name] = pending->progress;
        if (onProgress) onProgress(pending->progress);
        co_await engine::NextFrame{};
    }
    const web::HttpResponse& r = pending->response;
    if (!r.IsSuccess()) {
        // An answered request reports status and reason, such as "404 Not Found"; an unanswered
        // one reports the transport's error.
        std::string error = r.received ? std::to_string(r.status) + " " + r.reason : r.error;
        Logger::Error("Failed to load asset bundle `{0}`: {1}", name, error);
        if (onError) onError(error);
        co_return;
    }
    std::string error;
    auto bundle = AssetBundle::FromBytes(r.Bytes(), &error);
    if (!bundle) {
        Logger::Error("Failed to load asset bundle `{0}`: bundle was null...", name);
        if (onError) onError(error);
        co_return;
    }
    // Replaces an earlier bundle of the same name; code that still holds the old shared_ptr keeps
    // a usable bundle.
    assetBundles[name] = std::move(bundle);
    if (onLoaded) onLoaded(true);
}

// Reads and parses within the call, so onLoaded or onError has run by the time it returns.
// onProgress is not used.
void AssetManager::LoadLocalAssetBundle(const std::string& name, const std::string& path, uint32_t /*version*/,
                                        LoadedCallback onLoaded, ErrorCallback onError,
                                        ProgressCallback /*onProgress*/) {
    std::shared_ptr<AssetBundle> bundle;
    std::ifstream in(path, std::ios::binary);
    if (in) {
        // The position at the end is the file size. tellg gives -1 on failure, which the check
        // below rejects before the buffer is allocated.
        in.seekg(0, std::ios::end);
        std::streamoff size = in.tellg();
        in.seekg(0, std::ios::beg);
        if (size >= 0 && static_cast<std::size_t>(size) <= kMaxBundleBytes) {
            std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
            if (in.read(reinterpret_cast<char*>(bytes.data()), size)) {
                std::string error;
                bundle = AssetBundle::FromBytes(bytes, &error);
            }
        }
    }
    // A file that is absent, too large, unreadable or not a bundle ends here with the same
    // message, and a bundle already stored under the name is kept.
    if (!bundle) {
        Logger::Error("Failed to load asset bundle `{0}`: bundle was null...", name);
        if (onError) onError("Bundle was null...");
        return;
    }
    assetBundles[name] = std::move(bundle);
    loadingAssetBundles[name] = 1.0f;
    if (onLoaded) onLoaded(true);
}

void AssetManager::GetTextureFromUrl(const std::string& url, TextureCallback onLoaded, ErrorCallback onError,
                                     bool useCompressedFormat) {
    // The key is also the address requested, so "a.png" and "a.png.etc2c.crn" are downloaded and
    // cached separately. Its ending later helps DecodeTexture choose a decoder.
    std::string key = useCompressedFormat ? url + ".etc2c.crn" : url;

    auto done = downloadedTextureAssets.find(key);
    if (done != downloadedTextureAssets.end()) {
        // A URL that failed once keeps failing for the rest of the run.
        if (done->second) {
            if (onLoaded) onLoaded(done->second);
        } else if (onError) {
            onError("Cached texture is empty...");
        }
        return;
    }

    auto loading = loadingTextureAssets.find(key);
    if (loading != loadingTextureAssets.end()) {
        // A request for this key is already under way, so the caller joins its waiters instead of
        // starting a second download.
        loading->second.push_back({std::move(onLoaded), std::move(onError)});
        return;
    }
    // Queued before the request is made: httpGet_ can answer within the call, and FinishTexture
    // would then find no one to notify.
    loadingTextureAssets[key].push_back({std::move(onLoaded), std::move(onError)});
    // The request may outlast the manager; the Ref then gives null and the answer is dropped.
    engine::Ref<AssetManager> self(this);
    httpGet_(
        key,
        [self, key](const web::HttpResponse& response) {
            if (AssetManager* manager = self.Get()) manager->FinishTexture(key, response);
        },
        nullptr);
}

void AssetManager::FinishTexture(const std::string& key, const web::HttpResponse& response) {
    if (!response.received) {
        Logger::Warning("Failed to load remote texture `{0}`: {1}", key, response.error);
        FailTexture(key, response.error);
        return;
    }
    // Whatever the status, the body is decoded: an error page fails as an unreadable texture.
    auto texture = DecodeTexture(key, response.body);
    if (!texture) {
        Logger::Warning("Failed to load parse texture `{0}`: {1}", key, texture.Error());
        FailTexture(key, texture.Error());
        return;
    }
    // Cached before the callbacks run, so one that asks for the same texture again is served from
    // the cache.
    downloadedTextureAssets[key] = texture.Value();
    // Taking the waiters out of the map first lets a callback request other textures, and so
    // change the map, without disturbing the loop below.
    auto node = loadingTextureAssets.extract(key);
    if (node.empty()) return;
    for (auto& w : node.mapped()) {
        if (w.onLoaded) w.onLoaded(texture.Value());
    }
}

void AssetManager::FailTexture(const std::string& key, const std::string& error) {
    // The stored null marks the failure: GetTextureFromUrl finds the entry and calls onError
    // without a new request.
    downloadedTextureAssets[key] = nullptr;
    auto node = loadingTextureAssets.extract(key);
    if (node.empty()) return;
    for (auto& w : node.mapped()) {
        if (w.onError) w.onError(error);
    }
}

// Chooses the decoder from the URL and not from the content; a URL that names no known container
// is decoded as an ordinary image.
engine::Result<std::shared_ptr<const render::Texture>> AssetManager::DecodeTexture(const std::string& url,
                                                                                   const std::string& body) const {
    using R = engine::Result<std::shared_ptr<const render::Texture>>;
    struct Kind {
        const char* suffix;
        TextureContainer container;
    };
    static constexpr Kind kinds[] = {{".dds", TextureContainer::Dds},
                                     {".ktx", TextureContainer::Ktx},
                                     {".pvr", TextureContainer::Pvr},
                                     {".crn", TextureContainer::Crn}};
    for (const auto& k : kinds) {
        // Matches anywhere in the URL, so "a.ktx?v=2" still counts as Ktx. When several suffixes
        // occur, the first in table order decides.
        if (url.find(k.suffix) == std::string::npos) continue;
        if (!containerDecoder_) return R::Fail(std::string("No decoder for the texture container ") + k.suffix);
        try {
            auto result = containerDecoder_(k.container, body);
            // A success that holds no texture is turned into a failure, because a null in the
            // download cache means a failed download.
            if (result && !result.Value()) return R::Fail("The texture container decoded to nothing");
            return result;
        } catch (const std::exception& e) {
            // Turned into a failed result so that FinishTexture still reaches FailTexture and the
            // waiters get their answer.
            return R::Fail(e.what());
        }
    }
    std::string error;
    auto tex = DecodeImage(std::vector<uint8_t>(body.begin(), body.end()), &error);
    // The fallback text keeps the reported error from being empty when the decoder gives no
    // reason.
    if (!tex) return R::Fail(error.empty() ? "The image could not be decoded" : error);
    return R::Ok(std::move(tex));
}
