#include "core/App.h"

#include <exception>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/CompositeFormat.h"
#include "core/CopyAndPasteService.h"
#include "core/EventManager.h"
#include "core/HideInProduction.h"
#include "core/LogRepeats.h"
#include "core/Logger.h"
#include "core/StorageKeys.h"
#include "core/StorageManager.h"
#include "core/TimeManager.h"
#include "core/data/DataService.h"
#include "core/data/GameDataFailedEvent.h"
#include "core/data/GameDataUpdatedEvent.h"
#include "core/input/InputService.h"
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
#include "platform/net/MainThreadDispatcher.h"
#include "platform/web/HttpSystem.h"
#include "ui/PopupRequests.h"
#include "ui/TransitionManager.h"

namespace {

engine::Result<ApiUser> ReadUser(const std::string& text) {
    if (text.size() > App::kMaxUserJson) return engine::Result<ApiUser>::Fail("the user record is too large");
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

}  // namespace

AppHooks& App::Hooks(engine::Engine& engine) { return engine.Slot<AppHooks>(); }

void App::OnInit() {
    engine::Engine& e = GetEngine();
    dispatcher_ = std::make_shared<net::MainThreadDispatcher>(e.MainThread());
    web::HttpSystem::Of(e);
    AddDataListeners();

    LiveServiceSettings& live = LiveService::Settings(e);
    live.isInDiscordEmbed = [] {
        App* app = Singleton<App>::HasInstance() ? App::Instance() : nullptr;
        return app && app->IsInDiscordEmbed();
    };
    live.isOnDirectDiscordSite = [] {
        App* app = Singleton<App>::HasInstance() ? App::Instance() : nullptr;
        return app && app->IsOnDirectDiscordSite();
    };

    InitClient();
    if (AppHooks& hooks = Hooks(e); hooks.initInteractables) hooks.initInteractables();
    InputService::Instance();
}

void App::InitClient() {
    engine::Engine& e = GetEngine();
    AppHooks& hooks = Hooks(e);
    e.SetTargetFrameRate(kTargetFrameRate);

    ApiService* api = ApiService::Instance();
    // Development-only objects read the backend's production switch.
    HideInProduction::SetIsInProdSource(e, [] {
        ApiService* service = Singleton<ApiService>::HasInstance() ? ApiService::Instance() : nullptr;
        return !service || service->IsInProd();
    });
    if (e.IsDevelopmentBuild() && api) {
        // The runtime has no profiler whose memory limit could be raised; only the backend moves.
        const ApiSettings& settings = ApiService::Settings(e);
        api->SetIsInProd(false);
        if (!settings.domainOverride) {
            api->SetScheme("https");
            api->SetDomain(settings.developmentDomain);
        }
    }

    if (auto* analytics = ZeltAnalyticsSdk::AnalyticsService::Instance())
        analytics->TrackEvent("App:Launch", std::nullopt);

    if (hooks.configureLogin && api) {
        hooks.configureLogin(StringFormat("{0}://{1}", api->GetScheme(), api->GetDomain()), api->GetPlatform(),
                             {"DiscordProvider", "ZeltProvider", "FacebookProvider", "GoogleProvider"});
    }

    if (hooks.initPurchases) hooks.initPurchases();
    if (hooks.initCinematics) hooks.initCinematics();
    if (hooks.initPresence) hooks.initPresence();
    CopyAndPasteService::Instance();
    if (hooks.initMusic) hooks.initMusic();

    if (api && !api->IsInProd()) CreatePersistent(kConsoleResource);
    CreatePersistent(kProfanityFilterResource);

    StartSession();
}

void App::CreatePersistent(const char* resource) {
    engine::Engine& e = GetEngine();
    if (!e.HasTemplate(resource)) {
        Logger::Warning("No template for {0}; skipped", resource);
        return;
    }
    if (engine::GameObject* go = e.Instantiate(resource)) go->KeepAcrossSceneLoads();
}

// --- session ---

void App::StartSession() {
    ApiService* api = ApiService::Instance();
    if (!api) return;
    UserService* users = UserService::Instance();
    const std::string userKey = users ? users->LoadUserKeyFromStorage().value_or(std::string()) : std::string();
    engine::Ref<App> self(this);
    api->StartSession(
        userKey,
        [self](const ApiStartSessionResponse& answer) {
            if (App* app = self.Get()) app->OnSessionStarted(answer);
        },
        [self](const ApiError& error) {
            if (App* app = self.Get()) app->OnSessionError(error);
        });
}

void App::OnSessionStarted(const ApiStartSessionResponse& answer) {
    sessionRestarts_ = 0;
    const ApiSessionStartConfig config = answer.config.value_or(ApiSessionStartConfig{});
    if (ApiService* api = ApiService::Instance()) {
        api->SetInMaintenanceMode(config.maintenance);
        api->SetShouldForceUpdate(config.force_update);
        api->SetIsUpdateAvailable(config.update_available);
        api->SetIsShopEnabled(answer.extra && answer.extra->shop_enabled);
    }
    if (UserService* users = UserService::Instance()) users->LoadUserFromStorage();

    UserSessionStartedEvent started;
    started.inMaintenanceMode = config.maintenance;
    started.shouldForceUpdate = config.force_update;
    started.isUpdateAvailable = config.update_available;
    if (EventManager* bus = EventManager::Instance()) bus->Trigger(started);

    if (!config.maintenance && !config.force_update) {
        if (LiveService* live = LiveService::Instance()) live->SetSessionExtras(answer.extra);
        StartExtrasAfterUserObtained();
        return;
    }
    LoadErrorScene();
}

void App::OnSessionError(const ApiError& error) {
    if (error.message.find("401") == std::string::npos) {
        Logger::Error("Unable to start a session: {0}", error.message);
        LoadErrorScene();
        return;
    }
    if (sessionRestarts_ >= kMaxSessionRestarts) {
        Logger::Error("The session was refused {0} times in a row; giving up", sessionRestarts_ + 1);
        LoadErrorScene();
        return;
    }
    ++sessionRestarts_;
    if (UserService* users = UserService::Instance()) users->LogoutUser(false);
    StartSession();
}

void App::StartExtrasAfterUserObtained() {
    WireGameDataFetch();
    if (DataService* data = DataService::Instance()) data->FetchGameData();
    if (ShopService* shop = ShopService::Instance()) shop->FetchShopData();
}

void App::WireGameDataFetch() {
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
                    onSuccess(GameDataDocument(static_cast<const GameDataDocument&>(answer)));
                },
                [onError](const ApiError& error) { onError(error.message); });
        });
}

// --- data and routing ---

void App::AddDataListeners() {
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    bus->AddListener(this, &App::OnGameDataUpdated);
    bus->AddListener(this, &App::OnGameDataFailed);
    bus->AddListener(this, &App::OnShopDataUpdated);
    bus->AddListener(this, &App::OnShopDataFailed);
    dataListeners_ = true;
}

void App::RemoveDataListeners() {
    if (!dataListeners_ || !Singleton<EventManager>::HasInstance()) return;
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    bus->RemoveListener(this, &App::OnGameDataUpdated);
    bus->RemoveListener(this, &App::OnGameDataFailed);
    bus->RemoveListener(this, &App::OnShopDataUpdated);
    bus->RemoveListener(this, &App::OnShopDataFailed);
    dataListeners_ = false;
}

void App::OnGameDataUpdated(const GameDataUpdatedEvent&) { CheckIfDataLoaded(); }
void App::OnShopDataUpdated(const ShopDataUpdatedEvent&) { CheckIfDataLoaded(); }
void App::OnGameDataFailed(const GameDataFailedEvent&) { OnFailedToLoad(); }
void App::OnShopDataFailed(const ShopDataFailedEvent&) { OnFailedToLoad(); }

void App::CheckIfDataLoaded() {
    DataService* data = DataService::Instance();
    ShopService* shop = ShopService::Instance();
    if (!data || !shop || !data->IsDataLoaded() || !shop->IsDataLoaded()) return;

    AppHooks& hooks = Hooks(GetEngine());
    if (hooks.initGameClient) hooks.initGameClient();

    // Both answers may land again before the listeners go; the menu is asked for once.
    TransitionManager* transitions = TransitionManager::Instance();
    if (transitions && !mainMenuRequested_ && transitions->GetCurrentSceneName() == kSplashScene) {
        mainMenuRequested_ = true;
        transitions->LoadScene(kMainMenuScene, true, nullptr);
    }

    if (UserService* users = UserService::Instance()) {
        users->FetchUserBodyEquippment();
        users->FetchClaimableRewards();
    }

    if (!removalDeferred_) {
        removalDeferred_ = true;
        engine::Ref<App> self(this);
        if (TimeManager* time = TimeManager::Instance()) {
            time->Defer([self] {
                if (App* app = self.Get()) app->RemoveDataListeners();
            });
        }
    }
}

void App::OnFailedToLoad() { LoadErrorScene(); }

void App::LoadErrorScene() {
    if (errorSceneRequested_) return;
    errorSceneRequested_ = true;
    if (TransitionManager* transitions = TransitionManager::Instance())
        transitions->LoadScene(kErrorScene, true, nullptr);
}

// --- lifecycle ---

void App::OnDestroy() {
    Singleton<App>::OnDestroy();
    RemoveDataListeners();
}

void App::OnUpdate() {
    const float now = GetEngine().GetTime().UnscaledTime();
    if (now < nextLogFlushAt_) return;
    nextLogFlushAt_ = now + 1;
    FlushLogRepeats();
}

void App::OnApplicationQuit() {
    Singleton<App>::OnApplicationQuit();
    FlushLogRepeats(true);
    AppHooks& hooks = Hooks(GetEngine());
    if (hooks.hasGameClient && hooks.hasGameClient() && hooks.disconnectGameClient) hooks.disconnectGameClient();
}

// --- host bridge ---

engine::Status App::SetUserData(const std::string& userJson) {
    UserService* users = UserService::Instance();
    if (!users) return engine::Status::Fail("no user service");

    if (shouldSendToLoginService) {
        auto user = ReadUser(userJson);
        if (!user) return engine::Status::Fail(user.Error());
        AppHooks& hooks = Hooks(GetEngine());
        if (!hooks.onUserKeyObtained) return engine::Status::Fail("No provider found");
        hooks.onUserKeyObtained(user.Value().key);
        return engine::Status::Ok();
    }

    if (isInDiscordEmbed) {
        users->LoadUserFromStorage();
        if (!users->IsLoggedIn()) {
            PopupLoginEvent login;
            login.popupType = PopupType::Login;
            login.triggerDiscord = true;
            if (EventManager* bus = EventManager::Instance()) bus->Trigger(login);
        }
    } else if (userJson.empty()) {
        users->LogoutUser(true);
    } else {
        auto user = ReadUser(userJson);
        if (!user) return engine::Status::Fail(user.Error());
        users->SetUser(user.Value(), true);
    }
    StartExtrasAfterUserObtained();
    return engine::Status::Ok();
}

void App::SetBrowser(const std::string& browser) {
    if (ApiService* api = ApiService::Instance()) api->SetBrowser(browser);
}

void App::NotifyHostFlags() {
    AppHooks& hooks = Hooks(GetEngine());
    if (hooks.hostFlagsChanged) hooks.hostFlagsChanged();
}

void App::SetIsInDiscordEmbed(int value) {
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
    hooks.loginWithDiscord(
        token,
        [](const std::string& userKey) {
            ApiService* api = ApiService::Instance();
            if (!api) return;
            api->GetUser(
                userKey,
                [](const ApiGetUserResponse& answer) {
                    UserService* users = UserService::Instance();
                    if (!users) return;
                    if (answer.user) users->SetUser(*answer.user, true);
                    users->FetchClaimableRewards();
                },
                [](const ApiError& error) {
                    Logger::Error("Login attempt failed during verification: {0}", error.message);
                });
        },
        [](const std::string& error) { Logger::Error("Login attempt failed: {0}", error); });
}

void App::OnDiscordNameUpdated(const std::string& name) {
    if (StorageManager* store = StorageManager::Instance()) store->SetString(StorageKeys::GuestUserName, name);
}
