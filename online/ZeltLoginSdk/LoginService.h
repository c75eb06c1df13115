#pragma once
// The login SDK: obtains a user key from one of its providers. Browser sign-ins use the desktop
// flow: the backend's sign-in page opens in the system browser and returns to a listener on
// the loopback interface (or a deep link) carrying the key and the state this login drew; a
// return is taken only while its login is pending and only with that state.
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "online/ZeltLoginSdk/ApiHelper.h"
#include "online/ZeltLoginSdk/ProviderInterface.h"
#include "platform/web/LoopbackHttpListener.h"

namespace ZeltLoginSdk {

class LoginService : public Singleton<LoginService> {
public:
    static constexpr const char* LOGIN_URI = "/user/login/{0}?platform={1}";
    static constexpr const char* REDIRECT_URI = "/user/validate/{0}";
    // The listener's preferred port; another free one when it is taken.
    static constexpr int kListenerPort = 7163;
    static constexpr size_t kStateLength = 32;

    void InitProviders(std::vector<std::shared_ptr<ProviderInterface>> providers);
    const std::vector<std::shared_ptr<ProviderInterface>>& GetProviders() const { return providers_; }
    ProviderInterface* GetProvider(const std::string& providerId) const;
    ApiHelper& GetApiHelper() { return *apiHelper_; }
    const std::string& GetBaseUri() const { return baseUri_; }
    void SetBaseUri(std::string value) { baseUri_ = std::move(value); }
    const std::string& GetPlatform() const { return platform_; }
    void SetPlatform(std::string value) { platform_ = std::move(value); }
    const std::string& GetCurrentProviderId() const { return currentProviderId_; }

    std::string GetLoginUri(const std::string& providerId) const;
    std::string GetRedirectUri(const std::string& providerId) const;

    // Fails at once with "No provider found" or "Not supported on this platform".
    void Login(const std::string& providerId, OnUserKey onSuccess, OnError onError);
    // A key handed over by the web host for the login under way; ignored while none is pending.
    void OnUserKeyObtained(const std::string& userKey);
    // A deep link of the app ("...validate?userKey=...&state=...").
    void OnDeepLinkActivated(const std::string& uri);

    // Called by the browser providers: draws the state, listens and opens the sign-in page.
    void StartBrowserLogin(const std::string& providerId);
    bool IsLoginPending() const { return !pendingState_.empty(); }
    // The port the return listener took (0 while it does not listen).
    int ListenerPort() const;

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    // The query of a browser return; true when it was taken.
    bool OnBrowserReturn(const std::string& query);
    void FinishPending();

    std::vector<std::shared_ptr<ProviderInterface>> providers_;
    std::unique_ptr<ApiHelper> apiHelper_;
    std::unique_ptr<web::LoopbackHttpListener> webListener_;
    std::string baseUri_ = "http://127.0.0.1";
    std::string platform_ = "unknown";
    std::string currentProviderId_;
    std::string pendingState_;
};

}  // namespace ZeltLoginSdk
