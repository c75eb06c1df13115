/*
 * Stores the callbacks of a login, starts the browser flow through the owning service, and later
 * passes the key or the error to those callbacks.
 */
#include "online/ZeltLoginSdk/BaseProvider.h"

#include <array>

#include "online/ZeltLoginSdk/LoginService.h"

namespace ZeltLoginSdk {

bool BaseProvider::IsSupportedOnPlatform(const std::string& platform) const {
    // The comparison is exact, so "Windows" does not match "windows".
    static const std::array<const char*, 7> supported{"web", "editor", "ios", "osx", "windows", "linux", "android"};
    for (const char* name : supported)
        if (platform == name) return true;
    return false;
}

void BaseProvider::Keep(OnUserKey onSuccess, OnError onError) {
    onSuccess_ = std::move(onSuccess);
    onError_ = std::move(onError);
}

void BaseProvider::Login(OnUserKey onSuccess, OnError onError) {
    // Stored before the browser opens, so the outcome finds them in place; a second login replaces
    // the first one's callbacks.
    Keep(std::move(onSuccess), std::move(onError));
    if (loginService_) loginService_->StartBrowserLogin(GetName());
}

void BaseProvider::OnUserKeyObtained(const std::string& userKey) {
    if (onSuccess_) onSuccess_(userKey);
}

void BaseProvider::OnLoginError(const std::string& message) {
    if (onError_) onError_(message);
}

}  // namespace ZeltLoginSdk
