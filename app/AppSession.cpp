/*
 * Links the backend, the stored user key and the data services to the application, and moves the
 * client off the splash scene. Wire fills hooks with functions that look their services up when
 * called. A session then runs as a chain of callbacks: StartSession, OnSessionStarted, the game
 * and shop fetches, their events, and CheckIfDataLoaded. A "401" answer logs the user out and
 * restarts the chain a limited number of times; other session errors, maintenance, a forced update
 * and failed data events lead to LoadErrorScene. The host's SetUserData can join the chain at the
 * fetches. Flags in the object keep the scene requests and the listener removal from being
 * repeated.
 */
#include "app/AppSession.h"

#include <exception>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/App.h"
#include "core/CompositeFormat.h"
#include "core/EventManager.h"
#include "core/HideInProduction.h"
#include "core/Logger.h"
#include "core/TimeManager.h"
#include "core/data/DataService.h"
#include "core/data/GameDataFailedEvent.h"
#include "core/data/GameDataUpdatedEvent.h"
#include "core/serialization/JsonFields.h"
#include "online/ApiService.h"
#include "online/LiveService.h"
#include "online/ShopDataFailedEvent.h"
#include "online/ShopDataUpdatedEvent.h"
#include "online/ShopService.h"
#include "online/UserService.h"
#include "online/UserSessionStartedEvent.h"
#include "online/ZeltAnalyticsSdk/AnalyticsService.h"
#include "platform/engine/Engine.h"
#include "ui/PopupRequests.h"
#include "ui/TransitionManager.h"

namespace {

// Turns each way a host record can be bad (too long, not JSON, not an object, fields that cannot
// be read) into a failed Result, so callers need no try block. The size is tested first, so an
// oversized text is never parsed.
engine::Result<ApiUser> ReadUser(const std::string& text) {
    if (text.size() > App::kMaxUserJson) return engine::Result<ApiUser>::Fail("the user record is too large");
    // The last argument turns parse exceptions off: malformed or empty text gives a discarded
    // value, tested next. ReadJson can still throw, hence the try block below.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object())
        return engine::Result<ApiUser>::Fail("the user record is not a JSON object");
    ApiUser user;
    try {
        ReadJson(document, user);
    } catch (const std::exception& e) {
        return engine::Result<ApiUser>::Fail(std::string("the user record cannot be read: ") + e.what());
    }
    return engine::Result<ApiUser>::Ok(std::move(user));
}

// Asks HasInstance first, so a caller outside the App's lifetime gets null without going through
// Instance(). Callers must test the result.
App* CurrentApp() { return Singleton<App>::HasInstance() ? App::Instance() : nullptr; }

void InitBackend(engine::Engine& e) {
    ApiService* api = ApiService::Instance();
    // Development-only objects read the backend's production switch.
    HideInProduction::SetIsInProdSource(e, [] {
        // The callback outlives this call, so it looks the service up each time. A missing service
        // counts as production, which is the answer that keeps development-only objects out.
        ApiService* service = Singleton<ApiService>::HasInstance() ? ApiService::Instance() : nullptr;
        return !service || service->IsInProd();
    });
    if (e.IsDevelopmentBuild() && api) {
        // The runtime has no profiler whose memory limit could be raised; only the backend moves.
        const ApiSettings& settings = ApiService::Settings(e);
        api->SetIsInProd(false);
        // A domain override, which ClientMain::Boot sets from the command line, wins over the
        // development domain; the scheme is then left alone too.
        if (!settings.domainOverride) {
            api->SetScheme("https");
            api->SetDomain(settings.developmentDomain);
        }
    }
}

// Fetches the user of a key and signs them in.
void SignInUserKey(const std::string& userKey) {
    ApiService* api = ApiService::Instance();
    if (!api) return;
    api->GetUser(
        userKey,
        [](const ApiGetUserResponse& answer) {
            UserService* users = UserService::Instance();
            if (!users) return;
            // An answer without a user leaves the current one in place, but the rewards are
            // fetched either way.
            if (answer.user) users->SetUser(*answer.user, true);
            users->FetchClaimableRewards();
        },
        [](const ApiError& error) { Logger::Error("Login attempt failed during verification: {0}", error.message); });
}

}  // namespace

// Each hook is tested before it is filled, so one set earlier by other code wins and a second call
// changes none of them. The initBackend hook keeps a pointer to the engine, which must therefore
// outlive it.
void AppSession::Wire(engine::Engine& e) {
    AppHooks& hooks = App::Hooks(e);
    engine::Engine* engine = &e;
    // The result is dropped on purpose: the call is there to bring the session object up, and its
    // OnInit subscribes to the data events.
    if (!hooks.watchData) hooks.watchData = [] { AppSession::Instance(); };
    if (!hooks.initBackend) hooks.initBackend = [engine] { InitBackend(*engine); };
    if (!hooks.backendAddress) {
        hooks.backendAddress = []() -> std::optional<AppHooks::BackendAddress> {
            ApiService* api = ApiService::Instance();
            if (!api) return std::nullopt;
            return AppHooks::BackendAddress{StringFormat("{0}://{1}", api->GetScheme(), api->GetDomain()),
                                            api->GetPlatform()};
        };
    }
    if (!hooks.isBackendInProd) {
        hooks.isBackendInProd = [] {
            ApiService* api = ApiService::Instance();
            // No backend client counts as production, the same choice as in InitBackend's switch.
            return !api || api->IsInProd();
        };
    }
    if (!hooks.initAnalytics) {
        hooks.initAnalytics = [] {
            if (auto* analytics = ZeltAnalyticsSdk::AnalyticsService::Instance())
                analytics->TrackEvent("App:Launch", std::nullopt);
        };
    }
    if (!hooks.startSession) {
        hooks.startSession = [] {
            if (AppSession* session = AppSession::Instance()) session->StartSession();
        };
    }
    if (!hooks.setUserData) {
        hooks.setUserData = [](const std::string& userJson) {
            AppSession* session = AppSession::Instance();
            return session ? session->SetUserData(userJson) : engine::Status::Fail("no user service");
        };
    }
    if (!hooks.setBrowser) {
        hooks.setBrowser = [](const std::string& browser) {
            if (ApiService* api = ApiService::Instance()) api->SetBrowser(browser);
        };
    }
    if (!hooks.signInUserKey) hooks.signInUserKey = SignInUserKey;

    // The live gateway reads the host's embed flags from the application service.
    LiveServiceSettings& live = LiveService::Settings(e);
    // Unlike the hooks above, these two are assigned unconditionally. They read the App when
    // asked, not at wiring time, and answer false while there is none.
    live.isInDiscordEmbed = [] {
        App* app = CurrentApp();
        return app && app->IsInDiscordEmbed();
    };
    live.isOnDirectDiscordSite = [] {
        App* app = CurrentApp();
        return app && app->IsOnDirectDiscordSite();
    };
}

void AppSession::OnInit() { AddDataListeners(); }

// --- session ---

void AppSession::StartSession() {
    ApiService* api = ApiService::Instance();
    if (!api) return;
    UserService* users = UserService::Instance();
    // A missing user service and a missing stored key both become an empty key; the session is
    // requested all the same.
    const std::string userKey = users ? users->LoadUserKeyFromStorage().value_or(std::string()) : std::string();
    // The answer may arrive after this object is destroyed. The callbacks hold a Ref and not
    // `this`, so a late answer finds null and is dropped.
    engine::Ref<AppSession> self(this);
    api->StartSession(
        userKey,
        [self](const ApiStartSessionResponse& answer) {
            if (AppSession* session = self.Get()) session->OnSessionStarted(answer);
        },
        [self](const ApiError& error) {
            if (AppSession* session = self.Get()) session->OnSessionError(error);
        });
}

// The backend flags and the stored user are put in place before the event goes out, so a listener
// that asks the services finds the state the event describes.
void AppSession::OnSessionStarted(const ApiStartSessionResponse& answer) {
    // Only refusals in a row count towards the limit: after two refusals and a success, the next
    // "401" is the first again.
    sessionRestarts_ = 0;
    const ApiSessionStartConfig config = answer.config.value_or(ApiSessionStartConfig{});
    if (ApiService* api = ApiService::Instance()) {
        api->SetInMaintenanceMode(config.maintenance);
        api->SetShouldForceUpdate(config.force_update);
        api->SetIsUpdateAvailable(config.update_available);
        // The shop is enabled only when the answer carries extras that say so; missing extras turn
        // it off.
        api->SetIsShopEnabled(answer.extra && answer.extra->shop_enabled);
    }
    if (UserService* users = UserService::Instance()) users->LoadUserFromStorage();

    UserSessionStartedEvent started;
    started.inMaintenanceMode = config.maintenance;
    started.shouldForceUpdate = config.force_update;
    started.isUpdateAvailable = config.update_available;
    if (EventManager* bus = EventManager::Instance()) bus->Trigger(started);

    // Maintenance or a forced update stops here, with no data fetched. An update that is merely
    // available does not hold the client back.
    if (!config.maintenance && !config.force_update) {
        if (LiveService* live = LiveService::Instance()) live->SetSessionExtras(answer.extra);
        StartExtrasAfterUserObtained();
        return;
    }
    LoadErrorScene();
}

void AppSession::OnSessionError(const ApiError& error) {
    // A refusal is recognised by the text "401" anywhere in the message. If the wording of these
    // errors loses that number, a refused key leads straight to the error scene and not to a
    // restart.
    if (error.message.find("401") == std::string::npos) {
        Logger::Error("Unable to start a session: {0}", error.message);
        LoadErrorScene();
        return;
    }
    // With a limit of 3, the first three refusals raise the counter to 1, 2 and 3 and each
    // restarts the session. The fourth finds 3 >= 3 and is logged as refused 4 times, hence the +
    // 1.
    if (sessionRestarts_ >= kMaxSessionRestarts) {
        Logger::Error("The session was refused {0} times in a row; giving up", sessionRestarts_ + 1);
        LoadErrorScene();
        return;
    }
    ++sessionRestarts_;
    // The logout must come before the restart, because StartSession reads the key from storage
    // again.
    if (UserService* users = UserService::Instance()) users->LogoutUser(false);
    StartSession();
}

void AppSession::StartExtrasAfterUserObtained() {
    // The fetch function has to be installed before FetchGameData is called, since that is how the
    // data service reaches the backend here.
    WireGameDataFetch();
    if (DataService* data = DataService::Instance()) data->FetchGameData();
    if (ShopService* shop = ShopService::Instance()) shop->FetchShopData();
}

// Gives the data service a function to fetch with, so that it needs no knowledge of ApiService.
// The backend client is looked up for each fetch, and its absence is reported through onError like
// any other failure.
void AppSession::WireGameDataFetch() {
    DataService* data = DataService::Instance();
    if (!data) return;
    data->SetBackendFetch(
        [](std::function<void(GameDataDocument)> onSuccess, std::function<void(const std::string&)> onError) {
            ApiService* api = ApiService::Instance();
            if (!api) {
                onError("no backend client is set up");
                return;
            }
            api->GetGameData(
                [onSuccess](const ApiGetGameDataResponse& answer) {
                    // The response type extends GameDataDocument; the cast copies just that part,
                    // so the data service receives a document of its own.
                    onSuccess(GameDataDocument(static_cast<const GameDataDocument&>(answer)));
                },
                [onError](const ApiError& error) { onError(error.message); });
        });
}

// --- data and routing ---

void AppSession::AddDataListeners() {
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    bus->AddListener(this, &AppSession::OnGameDataUpdated);
    bus->AddListener(this, &AppSession::OnGameDataFailed);
    bus->AddListener(this, &AppSession::OnShopDataUpdated);
    bus->AddListener(this, &AppSession::OnShopDataFailed);
    dataListeners_ = true;
}

void AppSession::RemoveDataListeners() {
    // Reached from both the deferred removal and OnDestroy; the flag turns the second call into
    // nothing. HasInstance is asked because the bus may already be gone at teardown.
    if (!dataListeners_ || !Singleton<EventManager>::HasInstance()) return;
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    bus->RemoveListener(this, &AppSession::OnGameDataUpdated);
    bus->RemoveListener(this, &AppSession::OnGameDataFailed);
    bus->RemoveListener(this, &AppSession::OnShopDataUpdated);
    bus->RemoveListener(this, &AppSession::OnShopDataFailed);
    dataListeners_ = false;
}

void AppSession::OnGameDataUpdated(const GameDataUpdatedEvent&) { CheckIfDataLoaded(); }
void AppSession::OnShopDataUpdated(const ShopDataUpdatedEvent&) { CheckIfDataLoaded(); }
void AppSession::OnGameDataFailed(const GameDataFailedEvent&) { OnFailedToLoad(); }
void AppSession::OnShopDataFailed(const ShopDataFailedEvent&) { OnFailedToLoad(); }

// Runs after either data event. Whichever answer lands first returns at the test below because the
// other is still pending, so the order of the two does not matter.
void AppSession::CheckIfDataLoaded() {
    DataService* data = DataService::Instance();
    ShopService* shop = ShopService::Instance();
    if (!data || !shop || !data->IsDataLoaded() || !shop->IsDataLoaded()) return;

    AppHooks& hooks = App::Hooks(GetEngine());
    // This hook and the user fetches below run each time the check passes, while the menu request
    // is guarded by its own flag.
    if (hooks.initGameClient) hooks.initGameClient();

    // Both answers may land again before the listeners go; the menu is asked for once.
    TransitionManager* transitions = TransitionManager::Instance();
    // Only a client still on the splash scene is moved, so data that lands later does not pull a
    // player out of another scene.
    if (transitions && !mainMenuRequested_ && transitions->GetCurrentSceneName() == App::kSplashScene) {
        mainMenuRequested_ = true;
        transitions->LoadScene(App::kMainMenuScene, true, nullptr);
    }

    if (UserService* users = UserService::Instance()) {
        users->FetchUserBodyEquippment();
        users->FetchClaimableRewards();
    }

    // This method is normally running inside one of the very handlers to be removed, so the
    // removal is handed to the time manager and not done during the bus's own call. Without a time
    // manager the listeners stay until OnDestroy.
    if (!removalDeferred_) {
        removalDeferred_ = true;
        engine::Ref<AppSession> self(this);
        if (TimeManager* time = TimeManager::Instance()) {
            time->Defer([self] {
                if (AppSession* session = self.Get()) session->RemoveDataListeners();
            });
        }
    }
}

void AppSession::OnFailedToLoad() { LoadErrorScene(); }

void AppSession::LoadErrorScene() {
    // Both fetches can fail, and each failure arrives here; the flag lets only the first ask for
    // the scene.
    if (errorSceneRequested_) return;
    errorSceneRequested_ = true;
    if (TransitionManager* transitions = TransitionManager::Instance())
        transitions->LoadScene(App::kErrorScene, true, nullptr);
}

void AppSession::OnDestroy() {
    Singleton<AppSession>::OnDestroy();
    RemoveDataListeners();
}

// --- host bridge ---

engine::Status AppSession::SetUserData(const std::string& userJson) {
    UserService* users = UserService::Instance();
    if (!users) return engine::Status::Fail("no user service");
    App* app = CurrentApp();
    AppHooks& hooks = App::Hooks(GetEngine());

    // On this route the record serves only to supply the key: the user is not set here and no data
    // is fetched. A bad record is reported before a missing login provider is.
    if (app && app->ShouldSendToLoginService()) {
        auto user = ReadUser(userJson);
        if (!user) return engine::Status::Fail(user.Error());
        if (!hooks.onUserKeyObtained) return engine::Status::Fail("No provider found");
        hooks.onUserKeyObtained(user.Value().key);
        return engine::Status::Ok();
    }

    // In the Discord embed the host's record is ignored. The stored user is tried first, and the
    // login popup is requested only if that leaves nobody logged in.
    if (app && app->IsInDiscordEmbed()) {
        users->LoadUserFromStorage();
        if (!users->IsLoggedIn()) {
            PopupLoginEvent login;
            login.popupType = PopupType::Login;
            login.triggerDiscord = true;
            if (EventManager* bus = EventManager::Instance()) bus->Trigger(login);
        }
    } else if (userJson.empty()) {
        // An empty record means a logout only here; on the login service route above it fails as
        // invalid JSON.
        users->LogoutUser(true);
    } else {
        auto user = ReadUser(userJson);
        if (!user) return engine::Status::Fail(user.Error());
        users->SetUser(user.Value(), true);
    }
    // Also reached after a logout or a login request, so the game and shop data load without a
    // signed-in user. A record that cannot be read has already returned.
    StartExtrasAfterUserObtained();
    return engine::Status::Ok();
}
