#pragma once
// One sign-in provider of the login SDK.
#include <functional>
#include <string>

namespace ZeltLoginSdk {

class LoginService;

using OnUserKey = std::function<void(const std::string& userKey)>;
using OnError = std::function<void(const std::string& message)>;

class ProviderInterface {
public:
    virtual ~ProviderInterface() = default;
    virtual std::string GetName() const = 0;
    virtual bool IsSupportedOnPlatform(const std::string& platform) const = 0;
    virtual void Init(LoginService& loginService) = 0;
    // Keeps both callbacks (a new login replaces them) and starts the sign-in.
    virtual void Login(OnUserKey onSuccess, OnError onError) = 0;
    virtual void OnUserKeyObtained(const std::string& userKey) = 0;
    virtual void OnLoginError(const std::string& message) = 0;
};

}  // namespace ZeltLoginSdk
