#pragma once
// Discord: inside the embed the host's access token is validated at the backend; without one the
// browser sign-in of every provider.
#include <string>

#include "online/ZeltLoginSdk/BaseProvider.h"

namespace ZeltLoginSdk {

class DiscordProvider : public BaseProvider {
public:
    static constexpr const char* kValidateUri = "{0}/api/validate/discord/{1}";

    DiscordProvider() : BaseProvider("discord") {}
    bool HasAccessToken() const { return !accessToken_.empty(); }
    const std::string& GetAccessToken() const { return accessToken_; }
    void SetAccessToken(std::string token) { accessToken_ = std::move(token); }
    void Login(OnUserKey onSuccess, OnError onError) override;

private:
    std::string accessToken_;
};

}  // namespace ZeltLoginSdk
