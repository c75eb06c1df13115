/*
 * Runs one sign-in at a time from provider choice to user key. Login records the chosen provider
 * and hands it the callbacks; a browser provider then calls back into StartBrowserLogin, which
 * draws a state, starts the loopback listener and opens the page. The key returns through the
 * listener, a deep link or the web host, and goes to the provider recorded by Login. A non-empty
 * pendingState_ marks the login as open, and each accepted key closes it before the provider hears
 * of it. OnInit must run first, since it builds the API helper and the listener.
 */
#include "online/ZeltLoginSdk/LoginService.h"

#include "core/CompositeFormat.h"
#include "core/Logger.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SecureRandom.h"
#include "platform/web/HttpClient.h"
#include "platform/web/HttpEscape.h"
#include "platform/web/HttpSystem.h"
#include "ui/utilities/OpenURL.h"

namespace ZeltLoginSdk {

namespace {

// The decoded value of the first `name=value` pair of a query; nothing when it is absent.
std::optional<std::string> QueryValue(const std::string& query, const std::string& name) {
    // A pair counts only with exactly one '=': "a=1&b=2" asked for "b" yields "2", while "b=2=3"
    // is passed over. Names are compared undecoded; just the value is unescaped.
    size_t start = 0;
    // The last pair sets end to the query size, so start becomes size + 1 and the loop stops. An
    // empty query makes one pass and finds nothing.
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const std::string part = query.substr(start, end - start);
        const size_t eq = part.find('=');
        if (eq != std::string::npos && part.find('=', eq + 1) == std::string::npos && part.substr(0, eq) == name)
            return web::UrlUnescape(part.substr(eq + 1), true);
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace

void LoginService::OnInit() {
    engine::Engine* e = &GetEngine();
    apiHelper_ = std::make_unique<ApiHelper>(
        [e](web::HttpRequest request, std::function<void(const web::HttpResponse&)> completion) {
            web::HttpSystem::Of(*e).Send(std::move(request), std::move(completion));
        });
    // The listener keeps this callback, so it holds a Ref and checks it on each request instead of
    // relying on a raw pointer to the service.
    engine::Ref<LoginService> self(this);
    // The listener is only created here; it takes a port when a browser login starts.
    webListener_ = std::make_unique<web::LoopbackHttpListener>(e->MainThread(), [self](const std::string& target) {
        LoginService* service = self.Get();
        if (!service) return;
        const size_t q = target.find('?');
        service->OnBrowserReturn(q == std::string::npos ? std::string() : target.substr(q + 1));
    });
}

void LoginService::OnDestroy() {
    Singleton<LoginService>::OnDestroy();
    if (webListener_) webListener_->Stop();
}

void LoginService::InitProviders(std::vector<std::shared_ptr<ProviderInterface>> providers) {
    for (auto& provider : providers) {
        if (!provider) continue;
        // The first provider of a name keeps it. Lookups go by name, so a second one could never
        // be reached.
        if (GetProvider(provider->GetName())) {
            Logger::Error("A login provider named {0} is already registered", provider->GetName());
            continue;
        }
        // Init comes before the provider joins the list, and the name is read before the move
        // empties the pointer.
        provider->Init(*this);
        providers_.push_back(std::move(provider));
    }
}

ProviderInterface* LoginService::GetProvider(const std::string& providerId) const {
    for (const auto& p : providers_)
        if (p->GetName() == providerId) return p.get();
    return nullptr;
}

std::string LoginService::GetLoginUri(const std::string& providerId) const {
    // For "discord" with the default platform the path is "/user/login/discord?platform=unknown".
    // The query is already begun, so callers append further parameters with '&'.
    return baseUri_ + StringFormat(LOGIN_URI, providerId, platform_);
}

std::string LoginService::GetRedirectUri(const std::string& providerId) const {
    return baseUri_ + StringFormat(REDIRECT_URI, providerId);
}

int LoginService::ListenerPort() const { return webListener_ && webListener_->Running() ? webListener_->Port() : 0; }

void LoginService::Login(const std::string& providerId, OnUserKey onSuccess, OnError onError) {
    ProviderInterface* provider = GetProvider(providerId);
    if (!provider) {
        if (onError) onError("No provider found");
        return;
    }
    if (!provider->IsSupportedOnPlatform(platform_)) {
        if (onError) onError("Not supported on this platform");
        return;
    }
    // Set only after both checks, so a refused login leaves the previous provider in place, and
    // before the provider starts, because returning keys are routed by this id.
    currentProviderId_ = providerId;
    provider->Login(std::move(onSuccess), std::move(onError));
}

void LoginService::StartBrowserLogin(const std::string& providerId) {
    // A new draw replaces the state of an earlier unfinished login, whose return is then refused.
    pendingState_ = engine::SecureRandom::Token(kStateLength);
    std::string redirect;
    // A listener still running from an earlier attempt is kept with its port.
    if (webListener_ && !webListener_->Running()) {
        std::string error;
        // Port 0 asks the system for any free port, tried only when the preferred one fails.
        if (!webListener_->Start(kListenerPort, &error) && !webListener_->Start(0, &error))
            Logger::Warning("The sign-in return listener could not start: {0}", error);
    }
    // Without a listener the page opens with no redirect_uri, leaving the deep link as the way
    // back. The port is read from the listener because it may differ from the preferred one.
    if (webListener_ && webListener_->Running())
        redirect = "&redirect_uri=" + web::UrlEscape("http://127.0.0.1:" + std::to_string(webListener_->Port()) + "/");
    OpenURL::TryOpenURL(GetLoginUri(providerId) + "&state=" + pendingState_ + redirect);
}

bool LoginService::OnBrowserReturn(const std::string& query) {
    const auto key = QueryValue(query, "userKey");
    if (!key || key->empty()) {
        Logger::Warning("Ignoring request because userKey was empty...");
        return false;
    }
    const auto state = QueryValue(query, "state");
    // An empty pending state is refused on its own, otherwise a return with an empty state would
    // match when no login is open.
    if (pendingState_.empty() || !state || *state != pendingState_) {
        Logger::Warning("Ignoring a sign-in return that does not belong to the login under way");
        return false;
    }
    const std::string userKey = *key;
    // The login is closed before the provider is told: its callback may start another login, whose
    // new state and listener would be wiped by a later cleanup. A repeated return also finds no
    // state and is ignored.
    FinishPending();
    if (ProviderInterface* provider = GetProvider(currentProviderId_)) provider->OnUserKeyObtained(userKey);
    return true;
}

void LoginService::OnDeepLinkActivated(const std::string& uri) {
    // Links without "validate" or without a query are dropped silently; the rest get the same key
    // and state checks as a listener request.
    if (uri.find("validate") == std::string::npos) return;
    const size_t q = uri.find('?');
    if (q == std::string::npos) return;
    OnBrowserReturn(uri.substr(q + 1));
}

void LoginService::OnUserKeyObtained(const std::string& userKey) {
    if (userKey.empty() || currentProviderId_.empty()) return;
    if (pendingState_.empty()) {
        Logger::Warning("Ignoring a user key while no login is under way");
        return;
    }
    // Closes the login before the callback, in the same order as a browser return.
    FinishPending();
    if (ProviderInterface* provider = GetProvider(currentProviderId_)) provider->OnUserKeyObtained(userKey);
}

// Leaves currentProviderId_ set, because callers look up the provider right after this.
void LoginService::FinishPending() {
    pendingState_.clear();
    if (webListener_) webListener_->Stop();
}

}  // namespace ZeltLoginSdk
