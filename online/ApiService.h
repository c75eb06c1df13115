/*
 * Turns a typed call into an HTTP request and its answer into a typed record or an error text. An
 * operation calls DoRequest, which lets CreateRequest build the address, timeouts and completion,
 * adds a form or raw body, and passes the result to Send. When the answer arrives, the completion
 * has ApiAnswer::Judge read it into a fresh record and then calls one of the two handlers. The
 * members filled by OnInit supply the address, version and timeouts, so initialisation must come
 * before the first request.
 */
#pragma once
// The client of the game's REST backend: its settings (address, production switch, region,
// languages, session flags), URL composition, and one thin method per backend operation. Every
// answer goes through the answer ladder (ApiAnswer); callbacks run on the main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Singleton.h"
#include "core/serialization/JsonFields.h"
#include "online/ApiAnswer.h"
#include "online/ApiError.h"
#include "online/ApiSettings.h"
#include "online/records/ApiBuyResponse.h"
#include "online/records/ApiClaimQuestResponse.h"
#include "online/records/ApiGetGameDataResponse.h"
#include "online/records/ApiGetProfileResponse.h"
#include "online/records/ApiGetShopDataResponse.h"
#include "online/records/ApiGetUserQuestsResponse.h"
#include "online/records/ApiGetUserResponse.h"
#include "online/records/ApiGetUserRewardsResponse.h"
#include "online/records/ApiHandleDiscordIapReceiptResponse.h"
#include "online/records/ApiHandleSteamIapReceiptResponse.h"
#include "online/records/ApiHandleStoreIapReceiptResponse.h"
#include "online/records/ApiOpenPackResponse.h"
#include "online/records/ApiStartSessionResponse.h"
#include "online/records/ApiTextureResponse.h"
#include "online/records/ApiUserRewardsClaimResponse.h"
#include "platform/web/HttpClient.h"
#include "platform/web/HttpEscape.h"
#include "platform/web/HttpRequest.h"

// Setters act on requests built afterwards; one already built keeps its URL, timeouts and masking
// key.
class ApiService : public Singleton<ApiService> {
public:
    using Method = web::HttpMethod;
    using RequestHandle = std::uint64_t;
    // Form fields in order.
    using FormFields = std::vector<std::pair<std::string, std::string>>;
    template <class T>
    using OnSuccess = std::function<void(const T&)>;
    using OnError = std::function<void(const ApiError&)>;

    // A built request that has not been sent.
    struct Request {
        // Still open to changes: DoRequest adds its fields or raw body here after CreateRequest
        // has returned.
        web::HttpRequest http;
        // Holds its own copies of the path, key and handlers, so it stays usable after the
        // caller's arguments are gone.
        web::HttpClient::Callback completion;
    };

    // Settings taken at initialisation; change them before the service is first used.
    static ApiSettings& Settings(engine::Engine& engine);

    // --- settings ---
    const std::string& GetScheme() const { return scheme; }
    // Give the scheme without "://", which ComposeUrl adds.
    void SetScheme(std::string value) { scheme = std::move(value); }
    const std::string& GetDomain() const { return domain; }
    // Give the domain without a scheme and without a closing '/', because ComposeUrl puts one in
    // front of the path. This replaces whatever OnInit chose from the settings.
    void SetDomain(std::string value) { domain = std::move(value); }
    const std::string& GetBrowser() const { return browser; }
    void SetBrowser(std::string value) { browser = std::move(value); }
    const std::string& GetRegion() const { return region; }
    // Taken as given, with no lookup in supportedRegions.
    void SetRegion(std::string value) { region = std::move(value); }
    const std::string& GetLanguage() const { return language; }
    // Only a key of the supported languages is taken; anything else is ignored.
    void SetLanguage(const std::string& value);
    const std::string& GetTranslationLanguage() const { return translationLanguage; }
    // Taken without a lookup, and language does not follow it; the two are linked only in OnInit.
    void SetTranslationLanguage(std::string value) { translationLanguage = std::move(value); }
    bool IsInProd() const { return isInProd; }
    // Decides which version GetGameData asks for, but leaves the domain as it is. To move to
    // another server as well, call SetDomain.
    void SetIsInProd(bool value) { isInProd = value; }
    bool InMaintenanceMode() const { return inMaintenanceMode; }
    // This flag and the three after it are only stored for callers to query. Setting them neither
    // blocks nor changes a request.
    void SetInMaintenanceMode(bool value) { inMaintenanceMode = value; }
    bool ShouldForceUpdate() const { return shouldForceUpdate; }
    void SetShouldForceUpdate(bool value) { shouldForceUpdate = value; }
    bool IsUpdateAvailable() const { return isUpdateAvailable; }
    void SetIsUpdateAvailable(bool value) { isUpdateAvailable = value; }
    bool IsShopEnabled() const { return isShopEnabled; }
    void SetIsShopEnabled(bool value) { isShopEnabled = value; }
    // The tables are returned by reference to the service's own members, so copy one if it has to
    // outlive the service.
    const ApiOrderedTable& GetSupportedRegions() const { return supportedRegions; }
    const ApiOrderedTable& GetSupportedLanguages() const { return supportedLanguages; }
    const ApiOrderedTable& GetSupportedTranslations() const { return supportedTranslations; }
    // Sent by StartSession in all cases, and by GetGameData only in production.
    const std::string& GetAppVersion() const { return appVersion; }
    // Returns by value because the detected name is a temporary when no platform was set.
    std::string GetPlatform() const;

    // scheme "://" domain, then "/" unless the path starts with one, then the path.
    std::string ComposeUrl(const std::string& path) const;
    // The HTTP client requests go through (the engine's, polled each frame, unless replaced).
    void SetHttpClient(web::HttpClient* client) { httpClient_ = client; }

    // --- generic requests ---
    template <class T>
    Request CreateRequest(Method method, const std::string& path, OnSuccess<T> onSuccess, OnError onError);
    // Without postData, or with an empty list, no field is added. The list is taken by value, so
    // the caller's own list is not changed by the request.
    template <class T>
    RequestHandle DoRequest(Method method, const std::string& path, OnSuccess<T> onSuccess, OnError onError,
                            std::optional<FormFields> postData = std::nullopt);
    // A raw JSON body with Content-Type application/json.
    template <class T>
    RequestHandle DoRequest(Method method, const std::string& path, OnSuccess<T> onSuccess, OnError onError,
                            const std::string& rawPostData);
    // GET "/api/user/{key}/storage/{T's field names but status, joined by '|', escaped}".
    template <class T>
    RequestHandle GetStorageData(const std::string& userKey, OnSuccess<T> onSuccess, OnError onError);
    // For a record with the fields status, coins and gems this gives "coins|gems". A record with
    // no field but status gives an empty string.
    template <class T>
    static std::string StorageFieldNames();
    // Reports its own error texts instead of those of ApiAnswer, so a caller that compares texts
    // has to treat image errors separately.
    RequestHandle GetImageFromRequest(const std::string& url, OnSuccess<ApiTextureResponse> onSuccess, OnError onError);

    // --- backend operations ---
    RequestHandle StartSession(const std::string& userKey, OnSuccess<ApiStartSessionResponse> onSuccess,
                               OnError onError);
    // Needs no user key, so it can be called before anyone has signed in.
    RequestHandle GetGameData(OnSuccess<ApiGetGameDataResponse> onSuccess, OnError onError);
    // The key comes from the caller and need not be that of the signed-in user.
    RequestHandle GetUser(const std::string& userKey, OnSuccess<ApiGetUserResponse> onSuccess, OnError onError);
    RequestHandle GetProfile(const std::string& friendCode, OnSuccess<ApiGetProfileResponse> onSuccess,
                             OnError onError);
    // Always acts on the signed-in user, unlike ChangeAvatar, which takes the key as an argument.
    RequestHandle UpdateFriendCode(const std::string& name, OnSuccess<ApiGetUserResponse> onSuccess, OnError onError);
    RequestHandle ChangeAvatar(const std::string& userKey, const std::string& avatarCode,
                               OnSuccess<ApiGetUserResponse> onSuccess, OnError onError);
    RequestHandle GetShopData(OnSuccess<ApiGetShopDataResponse> onSuccess, OnError onError);
    // The buy operations act on the signed-in user and pass itemId and quantity on unchecked; zero
    // or negative numbers are sent as they are.
    RequestHandle BuyItem(int32_t itemId, int32_t quantity, OnSuccess<ApiBuyResponse> onSuccess, OnError onError);
    RequestHandle BuyPack(int32_t packId, int32_t quantity, OnSuccess<ApiBuyResponse> onSuccess, OnError onError);
    RequestHandle BuyDeal(int32_t dealId, int32_t quantity, OnSuccess<ApiBuyResponse> onSuccess, OnError onError);
    RequestHandle BuyUserDeal(int32_t userDealId, int32_t quantity, OnSuccess<ApiBuyResponse> onSuccess,
                              OnError onError);
    RequestHandle BuyTimedDeal(int32_t timedDealId, int32_t quantity, OnSuccess<ApiBuyResponse> onSuccess,
                               OnError onError);
    RequestHandle OpenPack(int32_t packId, OnSuccess<ApiOpenPackResponse> onSuccess, OnError onError);
    RequestHandle HandleStoreIapReceipt(const std::string& receipt,
                                        OnSuccess<ApiHandleStoreIapReceiptResponse> onSuccess, OnError onError);
    RequestHandle HandleDiscordIapReceipt(int64_t transactionId,
                                          OnSuccess<ApiHandleDiscordIapReceiptResponse> onSuccess, OnError onError);
    RequestHandle InitSteamIapTransaction(int32_t iapSteamId, const std::string& steamId,
                                          OnSuccess<ApiSuccessResponse> onSuccess, OnError onError);
    // The order number is unsigned 64-bit; do not narrow it or pass it through a signed type on
    // the way here.
    RequestHandle HandleSteamIapReceipt(uint64_t orderId, OnSuccess<ApiHandleSteamIapReceiptResponse> onSuccess,
                                        OnError onError);
    RequestHandle GetUserRewards(const std::string& userKey, OnSuccess<ApiGetUserRewardsResponse> onSuccess,
                                 OnError onError);
    // Adds "type" to the caller's extraData when one is given.
    RequestHandle ClaimReward(const std::string& userKey, const std::string& type,
                              OnSuccess<ApiUserRewardsClaimResponse> onSuccess, OnError onError,
                              FormFields* extraData = nullptr);
    RequestHandle GetUserQuests(const std::string& userKey, OnSuccess<ApiGetUserQuestsResponse> onSuccess,
                                OnError onError);
    RequestHandle ClaimQuest(const std::string& userKey, int32_t questId, OnSuccess<ApiClaimQuestResponse> onSuccess,
                             OnError onError);

protected:
    // Overwrites the address, region, languages, tables, version, platform and timeouts, so values
    // set before it runs are lost. The browser name and the four session flags keep what they had.
    void OnInit() override;

private:
    // The signed-in user's key ("" for a guest).
    static std::string CurrentKey();
    RequestHandle Send(Request request);
    // Chosen anew for each request, so a replaced client takes effect with the next one sent.
    web::HttpClient& Client();

    // The values given here hold only until OnInit copies the settings over them.
    std::string scheme = "https";
    // Empty until OnInit or SetDomain fills it; a URL composed before that has no host.
    std::string domain;
    std::string browser = "unknown";
    std::string region = "USEast";
    std::string language = "EN";
    std::string translationLanguage = "EN";
    bool isInProd = true;
    // Not part of ApiSettings as read by OnInit: the four flags start false and change only
    // through their setters.
    bool inMaintenanceMode = false;
    bool shouldForceUpdate = false;
    bool isUpdateAvailable = false;
    bool isShopEnabled = false;
    ApiOrderedTable supportedRegions;
    ApiOrderedTable supportedLanguages;
    ApiOrderedTable supportedTranslations;
    // Pairs of device language and language code, searched from the front in OnInit. It has no
    // getter and is not used after that.
    ApiOrderedTable languageMapping;

    std::string appVersion;
    // Empty means that GetPlatform detects the platform on each call.
    std::optional<std::string> platform;
    // In milliseconds: 10 seconds to connect and 30 seconds for the request's total limit, unless
    // the settings say otherwise.
    std::chrono::milliseconds connectTimeout{10000};
    std::chrono::milliseconds requestTimeout{30000};
    // Not owned. Null selects the engine's client; a replacement must stay alive as long as
    // requests may go through it, and passing null to SetHttpClient goes back to the engine's.
    web::HttpClient* httpClient_ = nullptr;
};

// --- templates ---

template <class T>
ApiService::Request ApiService::CreateRequest(Method method, const std::string& path, OnSuccess<T> onSuccess,
                                              OnError onError) {
    Request request;
    request.http.method = method;
    request.http.url = ComposeUrl(path);
    request.http.connectTimeout = connectTimeout;
    request.http.totalTimeout = requestTimeout;
    // Adds the leading '/' by the same rule as ComposeUrl, so the path handed to Judge matches the
    // one requested, without scheme and domain.
    std::string shownPath = path.empty() || path.front() != '/' ? "/" + path : path;
    // Read now and not when the answer arrives: the user may have changed in between, and the key
    // to mask is the one this request was built with.
    std::string key = CurrentKey();
    // Captures by value and leaves out the service itself, as the caller's strings may be gone
    // when the answer comes in.
    request.completion = [shownPath, key, onSuccess = std::move(onSuccess),
                          onError = std::move(onError)](const web::HttpResponse& response) {
        // Lives only for this call. Handlers get it by const reference and have to copy what they
        // want to keep.
        T record{};
        // T needs a status member that converts to std::string, as Judge decides on success by the
        // returned text. ReadJson fills the record first, so status is already the answer's value.
        auto error = ApiAnswer::Judge(response, shownPath, key, [&record](const nlohmann::json& document) {
            ReadJson(document, record);
            return record.status;
        });
        if (error) {
            // One answer leads to at most one handler: the error handler when Judge returns a
            // text, else the success handler. An empty handler is skipped, since calling an empty
            // std::function throws.
            if (onError) onError(ApiError{*error});
        } else if (onSuccess) {
            onSuccess(record);
        }
    };
    return request;
}

template <class T>
ApiService::RequestHandle ApiService::DoRequest(Method method, const std::string& path, OnSuccess<T> onSuccess,
                                                OnError onError, std::optional<FormFields> postData) {
    Request request = CreateRequest<T>(method, path, std::move(onSuccess), std::move(onError));
    if (postData) {
        // Fields are added in list order, and a name that occurs twice is added twice.
        for (auto& [name, value] : *postData) request.http.AddField(name, value);
    }
    return Send(std::move(request));
}

template <class T>
ApiService::RequestHandle ApiService::DoRequest(Method method, const std::string& path, OnSuccess<T> onSuccess,
                                                OnError onError, const std::string& rawPostData) {
    Request request = CreateRequest<T>(method, path, std::move(onSuccess), std::move(onError));
    // The body is passed on as it stands; it is not parsed here, so the caller has to supply valid
    // JSON.
    request.http.SetRawBody(rawPostData, "application/json");
    return Send(std::move(request));
}

template <class T>
std::string ApiService::StorageFieldNames() {
    // Exists only so that JsonFields has members to visit; their values are ignored.
    T probe{};
    std::string names;
    T::JsonFields(
        [&names](const char* name, auto&) {
            // The status tells how the request went and is not stored data to ask for. The
            // string_view is needed because == on two const char* would compare addresses.
            if (std::string_view(name) == "status") return;
            if (!names.empty()) names += '|';
            names += name;
        },
        probe);
    return names;
}

// T serves twice: its field names make up the request, and the answer is read into it. Key and
// name list are escaped separately, so a '/' inside the key cannot split the path.
template <class T>
ApiService::RequestHandle ApiService::GetStorageData(const std::string& userKey, OnSuccess<T> onSuccess,
                                                     OnError onError) {
    return DoRequest<T>(Method::Get,
                        "/api/user/" + web::UrlEscape(userKey) + "/storage/" + web::UrlEscape(StorageFieldNames<T>()),
                        std::move(onSuccess), std::move(onError));
}
