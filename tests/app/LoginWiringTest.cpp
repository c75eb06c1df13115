#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/LoginWiring.h"
#include "core/App.h"
#include "online/ZeltLoginSdk/DiscordProvider.h"
#include "online/ZeltLoginSdk/LoginService.h"
#include "platform/engine/Engine.h"
#include "tools/standin/backend/BackendStandIn.h"
#include "ui/utilities/OpenURL.h"

namespace {

using ZeltLoginSdk::LoginService;

// The start-up step and the host hand-overs reach the login SDK through the application's hooks.
TEST(LoginWiringTest, StartUpConfiguresTheSdkAndHandOversReachIt) {
    standin::BackendStandIn backend;
    ASSERT_TRUE(backend.Start());
    engine::EngineConfig config;
    config.preferencesPath = "";
    engine::Engine e(config);
    LoginWiring::Wire(e);
    AppHooks& hooks = App::Hooks(e);
    ASSERT_TRUE(hooks.configureLogin && hooks.onUserKeyObtained && hooks.loginWithDiscord);
    std::vector<std::string> opened;
    OpenURL::SetOpener(e, [&](const std::string& url) { opened.push_back(url); });

    hooks.configureLogin("http://" + backend.Domain(), "linux",
                         {"DiscordProvider", "ZeltProvider", "FacebookProvider", "GoogleProvider"});
    LoginService* login = LoginService::Instance();
    EXPECT_EQ(login->GetBaseUri(), "http://" + backend.Domain());
    EXPECT_EQ(login->GetPlatform(), "linux");
    std::vector<std::string> names;
    for (const auto& p : login->GetProviders()) names.push_back(p->GetName());
    // The class names passed in become providers with short names, in the order given.
    EXPECT_EQ(names, (std::vector<std::string>{"discord", "zelt", "facebook", "google"}));

    // The web host's answer to a login under way.
    std::vector<std::string> keys, errors;
    // No login is waiting yet, so this key reaches no callback and is not kept for the login that
    // follows: the list below holds the second key alone.
    hooks.onUserKeyObtained("uk-too-early");
    login->Login(
        "zelt", [&](const std::string& k) { keys.push_back(k); }, [&](const std::string& m) { errors.push_back(m); });
    hooks.onUserKeyObtained("uk-from-host");
    // The key is there as soon as the hook returns, without an engine step.
    EXPECT_EQ(keys, std::vector<std::string>{"uk-from-host"});

    // The embed's Discord token: validated at the backend.
    hooks.loginWithDiscord(
        "embed-token", [&](const std::string& k) { keys.push_back(k); },
        [&](const std::string& m) { errors.push_back(m); });
    // The backend's answer needs engine steps to arrive. The loop ends at the second key, at an
    // error or after 15 seconds, so a lost answer fails the test instead of hanging it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (keys.size() < 2 && errors.empty() && std::chrono::steady_clock::now() < deadline) {
        e.Step(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_TRUE(errors.empty());
    // One request proves that the token went to the backend once, without a repeat.
    EXPECT_EQ(backend.CountRequests("/api/validate/discord/embed-token"), 1u);
    EXPECT_TRUE(dynamic_cast<ZeltLoginSdk::DiscordProvider*>(login->GetProvider("discord"))->HasAccessToken());
}

}  // namespace
