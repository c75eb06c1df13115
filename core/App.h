#pragma once
// The application service: brings the other services up in a fixed order, ending with the backend
// session, and takes what an embedding host hands over (the host bridge). The services above the
// core are reached through its hooks (AppHooks), which the program fills.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/AppHooks.h"
#include "core/Singleton.h"
#include "platform/engine/Result.h"

namespace net {
class MainThreadDispatcher;
}

class App : public Singleton<App> {
public:
    static constexpr const char* kSplashScene = "SplashScene";
    static constexpr const char* kMainMenuScene = "MainMenuScene";
    static constexpr const char* kErrorScene = "ErrorScene";
    static constexpr const char* kConsoleResource = "Prefabs/Console/Console";
    static constexpr const char* kProfanityFilterResource = "Prefabs/Censor/ProfanityFilter";
    static constexpr int kTargetFrameRate = 60;
    // Host input is one user record; anything larger is refused unread.
    static constexpr size_t kMaxUserJson = 1 << 20;

    static AppHooks& Hooks(engine::Engine& engine);

    // --- flags ---
    bool ShouldSendToLoginService() const { return shouldSendToLoginService; }
    void SetShouldSendToLoginService(bool value) { shouldSendToLoginService = value; }
    bool IsInDiscordEmbed() const { return isInDiscordEmbed; }
    bool IsOnDirectDiscordSite() const { return isOnDirectDiscordSite; }
    bool IsInReelmoorClient() const { return isInReelmoorClient; }
    const std::string& GetJoinPartyKey() const { return joinPartyKey; }
    void SetJoinPartyKey(std::string value) { joinPartyKey = std::move(value); }
    const std::string& GetJoinShareCode() const { return joinShareCode; }
    void SetJoinShareCode(std::string value) { joinShareCode = std::move(value); }

    // --- start-up ---
    void InitClient();

    // The match networking's main-thread dispatcher made at start-up.
    const std::shared_ptr<net::MainThreadDispatcher>& GetDispatcher() const { return dispatcher_; }

    // --- host bridge ---
    engine::Status SetUserData(const std::string& userJson);
    void SetBrowser(const std::string& browser);
    void SetIsInDiscordEmbed(int value);
    void OnIapPurchased(const std::string& receipt);
    void OnJoinWithPartyKey(const std::string& partyKey);
    void OnJoinWithShareCode(const std::string& shareCode);
    void OnDiscordAccessTokenUpdated(const std::string& token);
    void OnDiscordNameUpdated(const std::string& name);

protected:
    void OnInit() override;
    void OnApplicationQuit() override;
    // Writes the log's held repeat counts once a second.
    void OnUpdate() override;

private:
    void CreatePersistent(const char* resource);
    void NotifyHostFlags();

    bool shouldSendToLoginService = false;
    bool isInDiscordEmbed = false;
    bool isOnDirectDiscordSite = false;
    bool isInReelmoorClient = false;
    std::string joinPartyKey;
    std::string joinShareCode;

    std::shared_ptr<net::MainThreadDispatcher> dispatcher_;
    float nextLogFlushAt_ = 0;
};
