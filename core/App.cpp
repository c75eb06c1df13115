/*
 * Starts the application and passes messages from the host to the game's services. Optional
 * services are reached through AppHooks, a table of functions held by the engine; an unset hook is
 * tested for and passed over, logged or answered with a failure, so the app also runs without
 * them. OnInit fixes the startup order, OnUpdate flushes repeated log lines about once a second,
 * and OnApplicationQuit flushes them again before disconnecting the game client.
 */
#include "core/App.h"

#include <vector>

#include "core/CopyAndPasteService.h"
#include "core/LogRepeats.h"
#include "core/Logger.h"
#include "core/StorageKeys.h"
#include "core/StorageManager.h"
#include "core/input/InputService.h"
#include "platform/engine/Engine.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/web/HttpSystem.h"

// Returns a reference into the engine's slot, so whoever sets up the services fills in the same
// table that App reads.
AppHooks& App::Hooks(engine::Engine& engine) { return engine.Slot<AppHooks>(); }

void App::OnInit() {
    engine::Engine& e = GetEngine();
    dispatcher_ = std::make_shared<net::MainThreadDispatcher>(e.MainThread());
    web::HttpSystem::Of(e);
    if (AppHooks& hooks = Hooks(e); hooks.watchData) hooks.watchData();

    InitClient();
    // Comes after InitClient, so the session start has already been requested when the
    // interactables are set up.
    if (AppHooks& hooks = Hooks(e); hooks.initInteractables) hooks.initInteractables();
    InputService::Instance();
}

void App::InitClient() {
    engine::Engine& e = GetEngine();
    AppHooks& hooks = Hooks(e);
    e.SetTargetFrameRate(kTargetFrameRate);

    if (hooks.initBackend) hooks.initBackend();
    if (hooks.initAnalytics) hooks.initAnalytics();

    // Placed between initBackend and startSession so that the login providers are configured
    // before a session begins. An empty address skips the step.
    if (hooks.configureLogin && hooks.backendAddress) {
        if (std::optional<AppHooks::BackendAddress> address = hooks.backendAddress()) {
            hooks.configureLogin(address->baseUri, address->platform,
                                 {"DiscordProvider", "ZeltProvider", "FacebookProvider", "GoogleProvider"});
        }
    }

    if (hooks.initPurchases) hooks.initPurchases();
    if (hooks.initCinematics) hooks.initCinematics();
    if (hooks.initPresence) hooks.initPresence();
    CopyAndPasteService::Instance();
    if (hooks.initMusic) hooks.initMusic();

    // Without a backend client the console stays away, as in production.
    if (hooks.isBackendInProd && !hooks.isBackendInProd()) CreatePersistent(kConsoleResource);
    CreatePersistent(kProfanityFilterResource);

    // Kept last: the service hooks have run and the persistent objects have been made by the time
    // the session starts.
    if (hooks.startSession) hooks.startSession();
}

void App::CreatePersistent(const char* resource) {
    engine::Engine& e = GetEngine();
    // A missing template costs a warning and that one object; startup goes on.
    if (!e.HasTemplate(resource)) {
        Logger::Warning("No template for {0}; skipped", resource);
        return;
    }
    if (engine::GameObject* go = e.Instantiate(resource)) go->KeepAcrossSceneLoads();
}

// --- lifecycle ---

void App::OnUpdate() {
    // Unscaled time keeps the flushes coming at the same pace when game time is slowed or paused.
    const float now = GetEngine().GetTime().UnscaledTime();
    if (now < nextLogFlushAt_) return;
    // Counted from now, not from the old deadline, so a long stall is followed by one flush and
    // not by a run of them.
    nextLogFlushAt_ = now + 1;
    FlushLogRepeats();
}

void App::OnApplicationQuit() {
    Singleton<App>::OnApplicationQuit();
    FlushLogRepeats(true);
    AppHooks& hooks = Hooks(GetEngine());
    // The client is asked for first, so quitting without one does not call the disconnect hook.
    if (hooks.hasGameClient && hooks.hasGameClient() && hooks.disconnectGameClient) hooks.disconnectGameClient();
}

// --- host bridge ---

engine::Status App::SetUserData(const std::string& userJson) {
    AppHooks& hooks = Hooks(GetEngine());
    if (!hooks.setUserData) return engine::Status::Fail("no user service");
    return hooks.setUserData(userJson);
}

void App::SetBrowser(const std::string& browser) {
    if (AppHooks& hooks = Hooks(GetEngine()); hooks.setBrowser) hooks.setBrowser(browser);
}

void App::NotifyHostFlags() {
    AppHooks& hooks = Hooks(GetEngine());
    if (hooks.hostFlagsChanged) hooks.hostFlagsChanged();
}

void App::SetIsInDiscordEmbed(int value) {
    // Only 1 counts as true; 0, 2 or -1 all clear the flag.
    isInDiscordEmbed = value == 1;
    NotifyHostFlags();
}

void App::OnIapPurchased(const std::string& receipt) {
    AppHooks& hooks = Hooks(GetEngine());
    if (!hooks.handleWebStoreReceipt) {
        Logger::Warning("A web-store receipt arrived but no purchase service is set up");
        return;
    }
    hooks.handleWebStoreReceipt(receipt);
}

void App::OnJoinWithPartyKey(const std::string& partyKey) {
    // Stored before the notification, so a hook that reads joinPartyKey sees the new value.
    joinPartyKey = partyKey;
    NotifyHostFlags();
}

void App::OnJoinWithShareCode(const std::string& shareCode) {
    joinShareCode = shareCode;
    NotifyHostFlags();
}

void App::OnDiscordAccessTokenUpdated(const std::string& token) {
    AppHooks& hooks = Hooks(GetEngine());
    if (!hooks.loginWithDiscord) {
        Logger::Error("Login attempt failed: {0}", "No provider found");
        return;
    }
    // Copied out of the table because the login callback may run after this method has returned,
    // when the local reference is gone.
    AppHooks::OnUserKey signIn = hooks.signInUserKey;
    hooks.loginWithDiscord(
        token,
        [signIn](const std::string& userKey) {
            if (signIn) signIn(userKey);
        },
        [](const std::string& error) { Logger::Error("Login attempt failed: {0}", error); });
}

void App::OnDiscordNameUpdated(const std::string& name) {
    // Without a storage manager the name is dropped.
    if (StorageManager* store = StorageManager::Instance()) store->SetString(StorageKeys::GuestUserName, name);
}
