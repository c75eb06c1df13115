#pragma once
// What the application service calls in services that are plugged in by the program rather than
// reached directly: the backend client and its session, analytics, the match client, the login
// SDK, purchases, presence, music and the interactables. Each hook may be left empty; the step is then skipped. Set them on the engine
// before App starts:
// App::Hooks(engine).initMusic = [] { ... };
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Result.h"

struct AppHooks {
    using OnUserKey = std::function<void(const std::string& userKey)>;
    using OnFailure = std::function<void(const std::string& error)>;
    struct BackendAddress {
        std::string baseUri;
        std::string platform;
    };

    // Game and shop data: subscribing to their loaded and failed events, which route the client
    // on to the main menu or the error scene.
    std::function<void()> watchData;

    // Backend client: its start-up (with the development backend in development builds), its base
    // address and platform (nothing without a client), and whether it points at production.
    std::function<void()> initBackend;
    std::function<std::optional<BackendAddress>()> backendAddress;
    std::function<bool()> isBackendInProd;

    // The analytics facade's start-up and its launch event.
    std::function<void()> initAnalytics;

    // Starts a backend session with the stored user key; its answer completes the start-up.
    std::function<void()> startSession;

    // Host bridge: a user record (or none: log out), the browser's name, and the user of a key
    // obtained through a provider's login, fetched and signed in.
    std::function<engine::Status(const std::string& userJson)> setUserData;
    std::function<void(const std::string& browser)> setBrowser;
    OnUserKey signInUserKey;

    // Match client: GameClient.Init once game and shop data are loaded; on quit, whether one
    // exists and its Disconnect.
    std::function<void()> initGameClient;
    std::function<bool()> hasGameClient;
    std::function<void()> disconnectGameClient;

    // The embed flags or the join codes changed (host bridge): whoever mirrors them re-reads them.
    std::function<void()> hostFlagsChanged;

    // Login SDK: base address, platform and the provider names in registration order.
    std::function<void(const std::string& baseUri, const std::string& platform,
                       const std::vector<std::string>& providers)>
        configureLogin;
    // A login answer handed over by the host while a provider login runs.
    OnUserKey onUserKeyObtained;
    // Sets the "discord" provider's access token and logs in with it.
    std::function<void(const std::string& accessToken, OnUserKey onSuccess, OnFailure onError)> loginWithDiscord;

    // Purchases: service start-up and a receipt of the web store.
    std::function<void()> initPurchases;
    std::function<void(const std::string& receipt)> handleWebStoreReceipt;

    // The cinematic queue's start-up.
    std::function<void()> initCinematics;

    // The music player's start-up.
    std::function<void()> initMusic;

    // The presence service's start-up, beside purchases and music.
    std::function<void()> initPresence;

    // The interactable service's start-up, at the end of the application's own initialisation.
    std::function<void()> initInteractables;
};
