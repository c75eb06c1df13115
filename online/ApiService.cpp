/*
 * Fills the service from the engine's ApiSettings, composes addresses and hands built requests to
 * the HTTP client. OnInit copies the settings into members, and later requests read those members,
 * so a change to ApiSettings after that has no effect here. Image downloads build their own
 * request and check the answer themselves, because their body is a picture and not a JSON record.
 */
#include "online/ApiService.h"

#include <algorithm>

#include "online/UserService.h"
#include "platform/engine/Engine.h"
#include "platform/render/ImageFile.h"
#include "platform/web/HttpSystem.h"

namespace {

// A linear search that compares the first half of each pair, the code, and not its second half.
bool HasKey(const ApiOrderedTable& table, const std::string& key) {
    return std::any_of(table.begin(), table.end(), [&](const auto& entry) { return entry.first == key; });
}

}  // namespace

ApiSettings& ApiService::Settings(engine::Engine& engine) { return engine.Slot<ApiSettings>(); }

void ApiService::OnInit() {
    const ApiSettings& settings = Settings(GetEngine());
    scheme = settings.scheme;
    isInProd = settings.isInProd;
    // An override wins over the production switch. The choice is made once, here; changing
    // isInProd later does not pick another domain.
    domain = settings.domainOverride ? *settings.domainOverride
                                     : (isInProd ? settings.productionDomain : settings.developmentDomain);
    region = settings.region;
    language = settings.language;
    translationLanguage = settings.translationLanguage;
    supportedRegions = settings.supportedRegions;
    supportedLanguages = settings.supportedLanguages;
    supportedTranslations = settings.supportedTranslations;
    languageMapping = settings.languageMapping;
    appVersion = settings.appVersion;
    platform = settings.platform;
    connectTimeout = settings.connectTimeout;
    requestTimeout = settings.requestTimeout;

    std::string deviceLanguage =
        settings.systemLanguage ? *settings.systemLanguage : ApiSettings::DetectSystemLanguage();
    // The first matching entry wins, so the order of the mapping matters. Without a match the
    // translation language from the settings stays.
    for (const auto& [device, code] : languageMapping) {
        if (device == deviceLanguage) {
            translationLanguage = code;
            break;
        }
    }
    // Runs whether or not the mapping matched. If the device language maps to "DE", both languages
    // become "DE" when it is a supported language; otherwise only translationLanguage does.
    if (HasKey(supportedLanguages, translationLanguage)) language = translationLanguage;
}

void ApiService::SetLanguage(const std::string& value) {
    if (HasKey(supportedLanguages, value)) language = value;
}

std::string ApiService::GetPlatform() const { return platform ? *platform : ApiSettings::DetectPlatform(); }

std::string ApiService::ComposeUrl(const std::string& path) const {
    std::string url = scheme + "://" + domain;
    // The empty test has to come first, since front() on an empty string is undefined. "api/x" and
    // "/api/x" give the same URL.
    if (path.empty() || path.front() != '/') url += '/';
    return url + path;
}

std::string ApiService::CurrentKey() {
    // Without a UserService instance the key is empty, so requests can still be built and sent.
    if (!Singleton<UserService>::HasInstance()) return {};
    UserService* users = UserService::Instance();
    return users ? users->GetUserKey() : std::string();
}

web::HttpClient& ApiService::Client() { return httpClient_ ? *httpClient_ : web::HttpSystem::Of(GetEngine()); }

ApiService::RequestHandle ApiService::Send(Request request) {
    return Client().Send(std::move(request.http), std::move(request.completion));
}

// The url argument goes through ComposeUrl, so it has to be a path on the backend; a full address
// would get the scheme and domain put in front of it.
ApiService::RequestHandle ApiService::GetImageFromRequest(const std::string& url,
                                                          OnSuccess<ApiTextureResponse> onSuccess, OnError onError) {
    web::HttpRequest http;
    http.method = Method::Get;
    http.url = ComposeUrl(url);
    http.connectTimeout = connectTimeout;
    http.totalTimeout = requestTimeout;
    auto completion = [onSuccess = std::move(onSuccess),
                       onError = std::move(onError)](const web::HttpResponse& response) {
        auto fail = [&](std::string text) {
            if (onError) onError(ApiError{std::move(text)});
        };
        // This test precedes the status test, so a 404 with an empty body reports the connection
        // text, while a 404 with a body reports "Fail to get response. Code 404".
        if (!response.received || response.body.empty()) return fail(ApiAnswer::kUnableToConnect);
        if (response.status >= 400) return fail("Fail to get response. Code " + std::to_string(response.status));
        std::string error;
        auto texture = render::ImageFile::Decode(reinterpret_cast<const uint8_t*>(response.body.data()),
                                                 response.body.size(), &error);
        // An answer that is no picture would otherwise show as an empty texture.
        if (!texture) return fail("Unable to read the image");
        ApiTextureResponse answer;
        // The decoded texture is moved into shared ownership, so a handler that copies the record
        // can keep the picture after this local answer is gone.
        answer.cover_image = std::make_shared<render::Texture>(std::move(*texture));
        if (onSuccess) onSuccess(answer);
    };
    return Client().Send(std::move(http), std::move(completion));
}
