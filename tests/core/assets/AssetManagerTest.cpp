/*
 * Covers the asset cache and what feeds it: typed loaders, prefab and sound lists, textures
 * fetched by URL, and bundles from disk or network. Downloads go through a fake that stores each
 * request until the test answers it, which lets requests overlap, fail or report progress on cue.
 * The recurring question is how often the source is asked: counts of loader calls and requests
 * show that results, including failures, are reused. Texture callbacks run as soon as the fake
 * answers, while remote bundles are checked after a further engine step.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/assets/AssetManager.h"
#include "core/assets/AssetResourceManager.h"
#include "core/assets/PrefabAsset.h"
#include "core/assets/TextAsset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/ImageFile.h"
#include "tests/support/TempDir.h"

namespace {

// An asset type of the test's own, so the loader registered for it is the one that gets counted.
struct Clip {
    std::string path;
};

TEST(AssetManager, OneLoadPerPathAndMissesAreRemembered) {
    engine::Engine e;
    AssetManager* assets = AssetManager::Instance();
    std::vector<std::string> loads;
    // Records every call by path. It holds loads by reference, so it must not be called once the
    // test has returned.
    assets->RegisterLoader<Clip>([&](const AssetReader&, std::string_view path) -> std::shared_ptr<Clip> {
        loads.emplace_back(path);
        if (path == "Sounds/UI/Missing") return nullptr;
        return std::make_shared<Clip>(Clip{std::string(path)});
    });
    auto first = assets->GetAsset<Clip>("Sounds/UI/UISFX_Click");
    auto second = assets->GetAsset<Clip>("Sounds/UI/UISFX_Click");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(assets->GetAsset<Clip>("Sounds/UI/Missing"), nullptr);
    EXPECT_EQ(assets->GetAsset<Clip>("Sounds/UI/Missing"), nullptr);
    // Four requests led to two loader calls: the null for the missing clip is cached just like the
    // good result.
    EXPECT_EQ(loads, (std::vector<std::string>{"Sounds/UI/UISFX_Click", "Sounds/UI/Missing"}));

    // The first request decides what a path holds.
    EXPECT_EQ(assets->GetAsset<TextAsset>("Sounds/UI/UISFX_Click"), nullptr);
    // Flushing makes the next request load again, the third call. first is still held, so its
    // address cannot be reused and the pointer comparison is reliable.
    assets->FlushAssetCache();
    EXPECT_NE(assets->GetAsset<Clip>("Sounds/UI/UISFX_Click"), first);
    EXPECT_EQ(loads.size(), 3u);
}

TEST(AssetManager, BuiltInResourceKinds) {
    engine::Engine e;
    // Registering a template is enough for the path to resolve as a prefab and to be known to the
    // registry below.
    e.RegisterTemplate("Prefabs/Test/Thing", [](engine::GameObject&) {});
    AssetManager* assets = AssetManager::Instance();
    auto list = assets->GetAsset<TextAsset>("Data/KnownPrefabs");
    ASSERT_NE(list, nullptr);
    EXPECT_NE(list->text.find("Prefabs/Game/GamePlayerVision"), std::string::npos);
    EXPECT_EQ(assets->GetAsset<TextAsset>("Data/NoSuchFile"), nullptr);
    // A path that climbs out of the resource root gives null, the same as a file that does not
    // exist.
    EXPECT_EQ(assets->GetAsset<TextAsset>("../etc/passwd"), nullptr);
    auto prefab = assets->GetAsset<PrefabAsset>("Prefabs/Test/Thing");
    ASSERT_NE(prefab, nullptr);
    // The new object is named after the last part of the path.
    EXPECT_EQ(prefab->Instantiate()->Name(), "Thing");
    EXPECT_EQ(assets->GetAsset<PrefabAsset>("Prefabs/Test/Nothing"), nullptr);

    AssetResourceManager* registry = AssetResourceManager::Instance();
    EXPECT_TRUE(registry->HasPrefab("Prefabs/Game/GamePlayerVision"));
    EXPECT_TRUE(registry->HasPrefab("Prefabs/Test/Thing"));
    // Lookups of prefab names are case-sensitive, unlike the asset names inside a bundle.
    EXPECT_FALSE(registry->HasPrefab("Prefabs/Game/gameplayervision"));
    EXPECT_TRUE(registry->HasSound("Sounds/UI/Rewards/SFX_RewardCommon"));
}

TEST(AssetManager, ResourceDiscoveryStripsRootAndExtensions) {
    testsupport::TempDir dir;
    // The text file must be left out of the results, and the sounds are created in a different
    // order from the sorted one expected below.
    for (const char* f : {"Prefabs/Maps/map-spaceship.prefab", "Prefabs/UI/Entry.prefab", "Prefabs/UI/readme.txt",
                          "Sounds/UI/Click.ogg", "Sounds/Music/BGM.mp3"}) {
        std::filesystem::create_directories((dir.Path() / f).parent_path());
        std::ofstream(dir.Path() / f) << "x";
    }
    engine::EngineConfig config;
    // The root is part of the configuration given to the constructor, so it has to be set before
    // the engine is made.
    config.resourceRoot = dir.Path().string();
    engine::Engine e(config);
    AssetResourceManager* registry = AssetResourceManager::Instance();
    EXPECT_EQ(registry->DiscoverPrefabs(),
              (std::vector<std::string>{"Prefabs/Maps/map-spaceship", "Prefabs/UI/Entry"}));
    EXPECT_EQ(registry->DiscoverSounds(), (std::vector<std::string>{"Sounds/Music/BGM", "Sounds/UI/Click"}));
    EXPECT_TRUE(registry->knownPrefabs.empty());  // no list files here
}

// Replaces the network. It sends nothing by itself: a test finds the request in the list and calls
// done with an answer when it wants the download to end.
struct FakeHttp {
    struct Pending {
        std::string url;
        std::function<void(const web::HttpResponse&)> done;
        AssetManager::HttpProgress progress;
    };
    std::vector<Pending> requests;
    AssetManager::HttpGet Get() {
        // The returned function points back to this object, so the fake must outlive every
        // download started through it.
        return [this](const std::string& url, std::function<void(const web::HttpResponse&)> done,
                      AssetManager::HttpProgress progress) {
            requests.push_back({url, std::move(done), std::move(progress)});
        };
    }
    // Builds an answer that did arrive, whatever its status. A response without received set
    // stands for a connection that failed.
    static web::HttpResponse Answer(long status, std::string body, std::string reason = "OK") {
        web::HttpResponse r;
        r.received = true;
        r.status = status;
        r.reason = std::move(reason);
        r.body = std::move(body);
        return r;
    }
};

// Makes real PNG data by way of a temporary file, since the writer takes a path. The unusual size
// of 3 by 2 lets a test recognise the decoded texture.
std::string PngBytes() {
    testsupport::TempDir dir;
    render::Texture tex(3, 2, render::Pixel{10, 20, 30, 255});
    std::string error;
    EXPECT_TRUE(render::ImageFile::WritePng(tex, dir.File("t.png"), &error)) << error;
    // Binary mode matters: on platforms that translate line ends, a text read would damage the
    // image data.
    std::ifstream in(dir.File("t.png"), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Collects what the texture callbacks receive. Both callbacks keep a pointer to this object, so it
// has to live until the requests given to it are answered.
struct Delivered {
    std::vector<std::shared_ptr<const render::Texture>> textures;
    std::vector<std::string> errors;
    AssetManager::TextureCallback Loaded() {
        return [this](std::shared_ptr<const render::Texture> t) { textures.push_back(std::move(t)); };
    }
    AssetManager::ErrorCallback Error() {
        return [this](const std::string& e) { errors.push_back(e); };
    }
};

TEST(AssetManager, UrlTextureFetchedOnceForConcurrentRequests) {
    engine::Engine e;
    AssetManager* assets = AssetManager::Instance();
    FakeHttp http;
    assets->SetHttpGet(http.Get());
    Delivered got;
    assets->GetTextureFromUrl("https://cdn.example/a.png", got.Loaded(), got.Error());
    assets->GetTextureFromUrl("https://cdn.example/a.png", got.Loaded(), got.Error());
    // The second call joins the download already under way instead of starting its own.
    ASSERT_EQ(http.requests.size(), 1u);
    EXPECT_TRUE(got.textures.empty());
    // One answer completes both callers, and they share the same texture object.
    http.requests[0].done(FakeHttp::Answer(200, PngBytes()));
    ASSERT_EQ(got.textures.size(), 2u);
    EXPECT_EQ(got.textures[0], got.textures[1]);
    EXPECT_EQ(got.textures[0]->Width(), 3);
    assets->GetTextureFromUrl("https://cdn.example/a.png", got.Loaded(), got.Error());  // cached, at once
    EXPECT_EQ(got.textures.size(), 3u);
    EXPECT_EQ(http.requests.size(), 1u);
}

TEST(AssetManager, UrlTextureContainerChosenByTheUrl) {
    engine::Engine e;
    AssetManager* assets = AssetManager::Instance();
    FakeHttp http;
    assets->SetHttpGet(http.Get());
    std::vector<AssetManager::TextureContainer> decoded;
    assets->SetContainerDecoder([&](AssetManager::TextureContainer kind, const std::string&) {
        decoded.push_back(kind);
        return engine::Result<std::shared_ptr<const render::Texture>>::Ok(
            std::make_shared<const render::Texture>(4, 4));
    });
    Delivered got;
    // With the last argument set, the suffix .etc2c.crn is added to the address, and the answer is
    // then decoded as Crn.
    assets->GetTextureFromUrl("https://cdn.example/avatar", got.Loaded(), got.Error(), true);
    // Both extensions occur here; the .dds of the file counts, not the .crn at the end of the
    // query.
    assets->GetTextureFromUrl("https://cdn.example/a.dds?fallback=b.crn", got.Loaded(), got.Error());
    ASSERT_EQ(http.requests.size(), 2u);
    EXPECT_EQ(http.requests[0].url, "https://cdn.example/avatar.etc2c.crn");
    // The loop holds references into the request list, so no callback may start another download
    // here: growing the vector could invalidate them.
    for (auto& r : http.requests) r.done(FakeHttp::Answer(200, "container bytes"));
    EXPECT_EQ(decoded, (std::vector<AssetManager::TextureContainer>{AssetManager::TextureContainer::Crn,
                                                                    AssetManager::TextureContainer::Dds}));
    EXPECT_EQ(got.textures.size(), 2u);
    EXPECT_TRUE(got.errors.empty());
}

TEST(AssetManager, AFailedUrlTextureFailsForTheRestOfTheRun) {
    engine::Engine e;
    double now = 100.0;
    // The engine reads its time from now, so adding to the variable moves it an hour ahead without
    // waiting.
    e.SetClock([&] { return now; });
    AssetManager* assets = AssetManager::Instance();
    FakeHttp http;
    assets->SetHttpGet(http.Get());
    struct Row {
        const char* what;
        const char* url;
        web::HttpResponse answer;
        // Null means that the exact message is not checked for this row, only that one error
        // arrived.
        const char* error;
        const char* logged;
    };
    // received is left unset and only the error text is filled in, as for a server that could not
    // be reached.
    web::HttpResponse none;
    none.error = "Could not connect to server";
    const Row rows[] = {
        {"no answer", "https://cdn.example/b.png", none, "Could not connect to server",
         "Failed to load remote texture"},
        {"not an image", "https://cdn.example/c.png", FakeHttp::Answer(200, "<html>"), nullptr,
         "Failed to load parse texture"},
        {"an error page", "https://cdn.example/d.png", FakeHttp::Answer(404, "<html>Not Found</html>", "Not Found"),
         nullptr, "Failed to load parse texture"},
    };
    // Every row uses its own address, because an earlier failure would otherwise be served from
    // the cache.
    for (const auto& r : rows) {
        engine::LogCapture log;
        Delivered got;
        std::size_t before = http.requests.size();
        assets->GetTextureFromUrl(r.url, got.Loaded(), got.Error());
        ASSERT_EQ(http.requests.size(), before + 1) << r.what;
        http.requests.back().done(r.answer);
        ASSERT_EQ(got.errors.size(), 1u) << r.what;
        if (r.error) {
            EXPECT_EQ(got.errors[0], r.error) << r.what;
        }
        EXPECT_TRUE(log.Contains(r.logged)) << r.what;
        EXPECT_TRUE(got.textures.empty()) << r.what;
        // Neither a second nor a further hour brings a new request. The errors pile up in got, so
        // the last one belongs to the latest call.
        for (double later : {1.0, 3600.0}) {
            now += later;
            assets->GetTextureFromUrl(r.url, got.Loaded(), got.Error());
            EXPECT_EQ(got.errors.back(), "Cached texture is empty...") << r.what << " after " << later;
            EXPECT_EQ(http.requests.size(), before + 1) << r.what << ": never fetched again";
        }
    }
}

// The body is decoded whatever the status of the answer.
TEST(AssetManager, AnImageIsTakenWhateverTheStatusOfItsAnswer) {
    engine::Engine e;
    AssetManager* assets = AssetManager::Instance();
    FakeHttp http;
    assets->SetHttpGet(http.Get());
    for (int status : {200, 404, 500}) {
        Delivered got;
        // A separate address for each status forces a new download every time.
        const std::string url = "https://cdn.example/s" + std::to_string(status) + ".png";
        assets->GetTextureFromUrl(url, got.Loaded(), got.Error());
        http.requests.back().done(FakeHttp::Answer(status, PngBytes()));
        EXPECT_EQ(got.textures.size(), 1u) << status;
        EXPECT_TRUE(got.errors.empty()) << status;
    }
}

TEST(AssetManager, LocalBundles) {
    engine::Engine e;
    testsupport::TempDir dir;
    std::ofstream(dir.File("ui.bundle")) << R"({"assets": {"Texts/Welcome": "hello"}})";
    std::ofstream(dir.File("bad.bundle")) << "not a bundle";
    AssetManager* assets = AssetManager::Instance();
    // A name that was never loaded has progress 0 and gives null for its assets.
    EXPECT_EQ(assets->GetBundleLoadingProgress("ui"), 0.0f);
    EXPECT_EQ(assets->GetAssetFromBundle<TextAsset>("ui", "Texts/Welcome"), nullptr);

    bool loaded = false;
    std::vector<std::string> errors;
    assets->LoadLocalAssetBundle(
        "ui", dir.File("ui.bundle"), 1, [&](bool ok) { loaded = ok; },
        [&](const std::string& err) { errors.push_back(err); }, nullptr);
    // Checked with no engine step in between: a local load has called back by the time it returns.
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(assets->HasBundle("ui"));
    EXPECT_EQ(assets->GetBundleLoadingProgress("ui"), 1.0f);
    // The spelling differs from the bundle's own in upper and lower case, and the asset must still
    // be found.
    auto welcome = assets->GetAssetFromBundle<TextAsset>("ui", "TEXTS/welcome");
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(welcome->text, "hello");

    engine::LogCapture log;
    // A file with unusable contents and one that is absent are reported in the same way.
    for (const char* file : {"bad.bundle", "missing.bundle"}) {
        assets->LoadLocalAssetBundle(
            "bad", dir.File(file), 1, nullptr, [&](const std::string& err) { errors.push_back(err); }, nullptr);
    }
    EXPECT_EQ(errors, (std::vector<std::string>{"Bundle was null...", "Bundle was null..."}));
    EXPECT_TRUE(log.Contains("Failed to load asset bundle `bad`: bundle was null..."));
    EXPECT_FALSE(assets->HasBundle("bad"));
}

TEST(AssetManager, RemoteBundleReportsProgressThenLoads) {
    engine::Engine e;
    AssetManager* assets = AssetManager::Instance();
    FakeHttp http;
    assets->SetHttpGet(http.Get());
    std::vector<float> reported;
    bool loaded = false;
    std::string error;
    assets->LoadRemoteAssetBundle(
        "remote", "https://cdn.example/r.bundle", 3, [&](bool ok) { loaded = ok; },
        [&](const std::string& err) { error = err; }, [&](float p) { reported.push_back(p); });
    ASSERT_EQ(http.requests.size(), 1u);
    // Without this check, calling an empty progress function further down would throw.
    ASSERT_TRUE(http.requests[0].progress) << "the download reports its progress";
    // Each frame while the download runs: the progress (0 to 1) is stored under the name and
    // reported; after the download it stays at the last value seen.
    struct Step {
        uint64_t received, expected;
        float progress;
    };
    // An unknown total of 0 counts as no progress, which avoids a division by zero. 250 of 1000
    // gives 0.25, and 1200 of 1000 is held at 1.
    const Step steps[] = {{0, 0, 0.0f}, {0, 1000, 0.0f}, {250, 1000, 0.25f}, {1000, 1000, 1.0f}, {1200, 1000, 1.0f}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.received);
        // Cleared for each row so that the size check proves exactly one report per frame.
        reported.clear();
        http.requests[0].progress(s.received, s.expected);
        e.Step(1.0f / 60);
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_FLOAT_EQ(reported[0], s.progress);
        EXPECT_FLOAT_EQ(assets->GetBundleLoadingProgress("remote"), s.progress);
    }
    // Leaves the download at 500 of 1000 before it completes. The stored progress then stays at
    // 0.5 even though the bundle is loaded, whereas a local bundle ends at 1.
    http.requests[0].progress(500, 1000);
    e.Step(1.0f / 60);
    http.requests[0].done(FakeHttp::Answer(200, R"({"assets": {"a": "b"}})"));
    e.Step(1.0f / 60);
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(assets->HasBundle("remote"));
    EXPECT_FLOAT_EQ(assets->GetBundleLoadingProgress("remote"), 0.5f) << "the last value seen while loading";

    assets->LoadRemoteAssetBundle(
        "gone", "https://cdn.example/g.bundle", 3, nullptr, [&](const std::string& err) { error = err; }, nullptr);
    // This is the second request of the test, hence index 1. For bundles the status does count,
    // and the message joins it with the reason: 500, a space, then the text.
    http.requests[1].done(FakeHttp::Answer(500, "", "Internal Server Error"));
    e.Step(1.0f / 60);
    EXPECT_EQ(error, "500 Internal Server Error");
    EXPECT_FALSE(assets->HasBundle("gone"));
}

}  // namespace
