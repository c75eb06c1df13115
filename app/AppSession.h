#pragma once
// The application's backend side: the backend client's start-up, the session with the stored
// user key (restarted on "401", else the error scene), the game and shop data that route the
// client from the splash scene to the main menu, and the host's user records. It fills the
// application service's hooks for these steps.
#include <string>

#include "core/Singleton.h"
#include "platform/engine/Result.h"

struct ApiError;
struct ApiStartSessionResponse;
struct GameDataUpdatedEvent;
struct GameDataFailedEvent;
struct ShopDataUpdatedEvent;
struct ShopDataFailedEvent;

class AppSession : public Singleton<AppSession> {
public:
    // Consecutive "401" session answers taken before the client gives up on the error scene; each
    // restart is immediate.
    static constexpr int kMaxSessionRestarts = 3;

    // Fills the application service's hooks that are still empty.
    static void Wire(engine::Engine& engine);

    void StartSession();
    void StartExtrasAfterUserObtained();
    void CheckIfDataLoaded();
    void OnFailedToLoad();
    engine::Status SetUserData(const std::string& userJson);

    bool HasDataListeners() const { return dataListeners_; }
    int ConsecutiveSessionRestarts() const { return sessionRestarts_; }

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    void OnSessionStarted(const ApiStartSessionResponse& answer);
    void OnSessionError(const ApiError& error);
    void OnGameDataUpdated(const GameDataUpdatedEvent& e);
    void OnGameDataFailed(const GameDataFailedEvent& e);
    void OnShopDataUpdated(const ShopDataUpdatedEvent& e);
    void OnShopDataFailed(const ShopDataFailedEvent& e);
    void AddDataListeners();
    void RemoveDataListeners();
    void LoadErrorScene();
    void WireGameDataFetch();

    bool dataListeners_ = false;
    bool removalDeferred_ = false;
    bool errorSceneRequested_ = false;
    bool mainMenuRequested_ = false;
    int sessionRestarts_ = 0;
};
