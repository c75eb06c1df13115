/*
 * Signs in by posting an existing access token to the backend, and uses the browser sign-in when
 * there is no token or no owning service.
 */
#include "online/ZeltLoginSdk/DiscordProvider.h"

#include "core/CompositeFormat.h"
#include "online/ZeltLoginSdk/ApiHelper.h"
#include "online/ZeltLoginSdk/ApiRecords.h"
#include "online/ZeltLoginSdk/LoginService.h"
#include "platform/web/HttpEscape.h"

namespace ZeltLoginSdk {

void DiscordProvider::Login(OnUserKey onSuccess, OnError onError) {
    if (!HasAccessToken() || !loginService_) {
        BaseProvider::Login(std::move(onSuccess), std::move(onError));
        return;
    }
    // This path bypasses the base Login, so the callbacks must be kept here for the answer to
    // reach them.
    Keep(std::move(onSuccess), std::move(onError));
    // Escaped because the token becomes part of the address.
    const std::string escaped = web::UrlEscape(accessToken_);
    const std::string uri = StringFormat(kValidateUri, loginService_->GetBaseUri(), escaped);
    // The logged path leaves the token out.
    const std::string shown = StringFormat(kValidateUri, "", "***");
    // The weak pointers let the provider go away while the request runs; its answer is then
    // dropped. They work only if a shared_ptr owns the provider.
    loginService_->GetApiHelper().DoRequest<ApiUserResponse>(
        ApiHelperMethod::Post, uri, shown,
        [weak = weak_from_this()](const ApiUserResponse& answer) {
            if (auto self = weak.lock()) self->OnUserKeyObtained(answer.user.key);
        },
        [weak = weak_from_this()](const std::string& message) {
            if (auto self = weak.lock()) self->OnLoginError(message);
        });
}

}  // namespace ZeltLoginSdk
