/*
 * Fills the login hooks of App that are still empty, so a hook set earlier stays in place.
 * Start-up hands over the base URI, platform and provider names, which become provider objects in
 * the LoginService. The other two hooks forward a user key and a Discord token to that same
 * service. Each looks the service up when it is called, and copes with there being none.
 */
#include "app/LoginWiring.h"

#include <memory>

#include "core/App.h"
#include "core/Logger.h"
#include "online/ZeltLoginSdk/BaseProvider.h"
#include "online/ZeltLoginSdk/DiscordProvider.h"
#include "online/ZeltLoginSdk/LoginService.h"
#include "platform/engine/Engine.h"

using ZeltLoginSdk::LoginService;

namespace {

// Matching is exact; an unknown name gives null, which the caller has to test.
std::shared_ptr<ZeltLoginSdk::ProviderInterface> ProviderNamed(const std::string& name) {
    if (name == "DiscordProvider") return std::make_shared<ZeltLoginSdk::DiscordProvider>();
    if (name == "ZeltProvider") return std::make_shared<ZeltLoginSdk::ZeltProvider>();
    if (name == "FacebookProvider") return std::make_shared<ZeltLoginSdk::FacebookProvider>();
    if (name == "GoogleProvider") return std::make_shared<ZeltLoginSdk::GoogleProvider>();
    return nullptr;
}

}  // namespace

void LoginWiring::Wire(engine::Engine& e) {
    AppHooks& hooks = App::Hooks(e);
    if (!hooks.configureLogin) {
        hooks.configureLogin = [](const std::string& baseUri, const std::string& platform,
                                  const std::vector<std::string>& providers) {
            LoginService* login = LoginService::Instance();
            if (!login) return;
            login->SetBaseUri(baseUri);
            login->SetPlatform(platform);
            std::vector<std::shared_ptr<ZeltLoginSdk::ProviderInterface>> list;
            for (const auto& name : providers) {
                // An unknown name is logged and left out, so the remaining providers are still set
                // up in the order given.
                if (auto provider = ProviderNamed(name))
                    list.push_back(std::move(provider));
                else
                    Logger::Error("Unknown login provider {0}", name);
            }
            login->InitProviders(std::move(list));
        };
    }
    if (!hooks.onUserKeyObtained) {
        hooks.onUserKeyObtained = [](const std::string& userKey) {
            if (LoginService* login = LoginService::Instance()) login->OnUserKeyObtained(userKey);
        };
    }
    if (!hooks.loginWithDiscord) {
        hooks.loginWithDiscord = [](const std::string& accessToken, AppHooks::OnUserKey onSuccess,
                                    AppHooks::OnFailure onError) {
            LoginService* login = LoginService::Instance();
            // The cast gives null both for a missing provider and for one of another type, so one
            // test covers these and the missing service.
            auto* discord =
                login ? dynamic_cast<ZeltLoginSdk::DiscordProvider*>(login->GetProvider("discord")) : nullptr;
            if (!discord) {
                if (onError) onError("No provider found");
                return;
            }
            // Login receives just the provider's name and the callbacks, so the token has to be on
            // the provider beforehand.
            discord->SetAccessToken(accessToken);
            login->Login("discord", std::move(onSuccess), std::move(onError));
        };
    }
}
