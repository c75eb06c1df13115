#pragma once
// What every provider shares: its owner, the callbacks of its last login, the platforms it runs
// on, and the browser sign-in.
#include <memory>
#include <string>

#include "online/ZeltLoginSdk/ProviderInterface.h"

namespace ZeltLoginSdk {

class BaseProvider : public ProviderInterface, public std::enable_shared_from_this<BaseProvider> {
public:
    explicit BaseProvider(std::string name) : name_(std::move(name)) {}
    std::string GetName() const override { return name_; }
    // "web", "editor", "ios", "osx", "windows", "linux" and "android".
    bool IsSupportedOnPlatform(const std::string& platform) const override;
    void Init(LoginService& loginService) override { loginService_ = &loginService; }
    // Opens the backend's sign-in page in the system browser and waits for the return.
    void Login(OnUserKey onSuccess, OnError onError) override;
    void OnUserKeyObtained(const std::string& userKey) override;
    void OnLoginError(const std::string& message) override;

protected:
    void Keep(OnUserKey onSuccess, OnError onError);
    LoginService* loginService_ = nullptr;

private:
    std::string name_;
    OnUserKey onSuccess_;
    OnError onError_;
};

class ZeltProvider : public BaseProvider {
public:
    ZeltProvider() : BaseProvider("zelt") {}
};

class FacebookProvider : public BaseProvider {
public:
    FacebookProvider() : BaseProvider("facebook") {}
};

class GoogleProvider : public BaseProvider {
public:
    GoogleProvider() : BaseProvider("google") {}
};

}  // namespace ZeltLoginSdk
