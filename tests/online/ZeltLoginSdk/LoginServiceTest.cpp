#include <gtest/gtest.h>

#include <httplib.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/ZeltLoginSdk/BaseProvider.h"
#include "online/ZeltLoginSdk/DiscordProvider.h"
#include "online/ZeltLoginSdk/LoginService.h"
#include "tests/online/OnlineTestBed.h"
#include "tests/support/SignInForm.h"
#include "ui/utilities/OpenURL.h"

using ZeltLoginSdk::LoginService;

namespace {

const char* kAnnKey = "uk-7f3c9a2e5b814d60a1c2";

class LoginServiceTest : public onlinetest::OnlineTestBed {
protected:
    // The base must be set up first, since the domain of `backend` and the engine `e` are used
    // here. The order of the provider list matters: the first test expects GetProviders() to keep
    // it.
    void SetUp() override {
        OnlineTestBed::SetUp();
        login = LoginService::Instance();
        login->SetBaseUri("http://" + backend.Domain());
        login->SetPlatform("linux");
        login->InitProviders(
            {std::make_shared<ZeltLoginSdk::DiscordProvider>(), std::make_shared<ZeltLoginSdk::ZeltProvider>(),
             std::make_shared<ZeltLoginSdk::FacebookProvider>(), std::make_shared<ZeltLoginSdk::GoogleProvider>()});
        OpenURL::SetOpener(e, [this](const std::string& url) { opened.push_back(url); });
    }
    void Start(const std::string& provider) {
        login->Login(
            provider, [this](const std::string& key) { keys.push_back(key); },
            [this](const std::string& error) { errors.push_back(error); });
    }
    // The browser: submits the sign-in page, whose answer sends it to the client's listener.
    int Browse(const std::string& url) {
        // rfind with start 0 can only match at the very beginning, so it yields 0 for a URL with
        // this prefix and npos otherwise.
        EXPECT_EQ(url.rfind("http://" + backend.Domain(), 0), 0u) << url;
        return testsupport::SubmitSignInPage(url);
    }
    // A return that did not come through the sign-in page.
    int Return(const std::string& query) {
        // The port is read at each call, because a login has its own listener and the port is 0
        // once that has stopped. A result of -1 means no HTTP answer at all, so a check for 200
        // also proves that something was listening.
        httplib::Client client("127.0.0.1", login->ListenerPort());
        auto res = client.Get("/?" + query);
        return res ? res->status : -1;
    }
    // Skips the 7 characters of "&state=" and takes a fixed length, so parameters that follow the
    // state are cut off. A URL without a state gives an empty string.
    static std::string StateOf(const std::string& url) {
        const size_t at = url.find("&state=");
        return at == std::string::npos ? std::string() : url.substr(at + 7, LoginService::kStateLength);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) e.Step(1.0f / 60);
    }

    LoginService* login = nullptr;
    // Never cleared during a test, so later expectations also list the results of earlier logins.
    std::vector<std::string> opened, keys, errors;
};

TEST_F(LoginServiceTest, ProvidersInOrderAndImmediateFailures) {
    std::vector<std::string> names;
    for (const auto& p : login->GetProviders()) names.push_back(p->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"discord", "zelt", "facebook", "google"}));

    Start("steam");
    login->SetPlatform("unknown");
    Start("zelt");
    // Both failures are reported before Login returns, as no frame is stepped here. The second
    // uses a registered provider, so only the platform can be the cause.
    EXPECT_EQ(errors, (std::vector<std::string>{"No provider found", "Not supported on this platform"}));
    EXPECT_TRUE(opened.empty());

    login->SetPlatform("android");
    EXPECT_EQ(login->GetLoginUri("zelt"), "http://" + backend.Domain() + "/user/login/zelt?platform=android");
}

TEST_F(LoginServiceTest, BrowserSignInReturnsTheKeyThroughTheLoopbackListener) {
    backend.SetLoginUser(kAnnKey);
    Start("google");
    ASSERT_EQ(opened.size(), 1u);
    // GetLoginUri already carries "?platform=", which is why the state is appended with "&".
    EXPECT_EQ(opened[0].rfind(login->GetLoginUri("google") + "&state=", 0), 0u) << opened[0];
    // The redirect address is percent-encoded: %3A is ":" and %2F is "/". The match stops before
    // the port, which varies from run to run.
    EXPECT_NE(opened[0].find("&redirect_uri=http%3A%2F%2F127.0.0.1%3A"), std::string::npos) << opened[0];
    EXPECT_TRUE(login->IsLoginPending());
    EXPECT_EQ(Browse(opened[0]), 200);
    ASSERT_TRUE(Pump([&] { return !keys.empty(); }));
    EXPECT_EQ(keys, std::vector<std::string>{kAnnKey});
    EXPECT_FALSE(login->IsLoginPending());
    EXPECT_EQ(login->ListenerPort(), 0);  // the listener stops with its login
}

TEST_F(LoginServiceTest, ReturnsWithAWrongStaleOrMissingStateAreRefused) {
    Start("zelt");
    ASSERT_EQ(opened.size(), 1u);
    const std::string stale = StateOf(opened[0]);
    Start("zelt");  // a new login draws a new state
    ASSERT_EQ(opened.size(), 2u);
    const std::string current = StateOf(opened[1]);
    ASSERT_EQ(current.size(), LoginService::kStateLength);
    ASSERT_NE(current, stale);

    struct Case {
        const char* name;
        std::string query;
    };
    // Each query goes to the live listener and is answered with 200 even when refused, so refusal
    // shows only in the empty keys and the login still pending. The last case has the right state,
    // which proves that the state alone is not enough.
    const Case refused[] = {
        {"wrong state", std::string("userKey=uk-attacker&state=") + std::string(LoginService::kStateLength, 'x')},
        {"stale state", "userKey=uk-attacker&state=" + stale},
        {"missing state", "userKey=uk-attacker"},
        {"empty state", "userKey=uk-attacker&state="},
        {"empty key", "userKey=&state=" + current},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(Return(c.query), 200) << c.name;
        Frames(3);
        EXPECT_TRUE(keys.empty()) << c.name;
        EXPECT_TRUE(login->IsLoginPending()) << c.name;
    }
    // The same login still accepts a proper return after five refused ones.
    EXPECT_EQ(Return("userKey=uk-good&state=" + current), 200);
    ASSERT_TRUE(Pump([&] { return !keys.empty(); }));
    EXPECT_EQ(keys, std::vector<std::string>{"uk-good"});

    // A deep link or host key after the login finished is refused too.
    login->OnDeepLinkActivated("moltrane://validate?userKey=uk-late&state=" + current);
    login->OnUserKeyObtained("uk-late");
    EXPECT_EQ(keys, std::vector<std::string>{"uk-good"});
}

TEST_F(LoginServiceTest, HostAndDeepLinkHandOvers) {
    login->OnUserKeyObtained("uk-before");  // no login yet
    EXPECT_TRUE(keys.empty());
    Start("facebook");
    // The state is right but the link names "other" instead of "validate". The login survives
    // this, as the next link succeeds with the same state.
    login->OnDeepLinkActivated("moltrane://other?userKey=uk-x&state=" + StateOf(opened[0]));
    EXPECT_TRUE(keys.empty());
    login->OnDeepLinkActivated("moltrane://validate?userKey=uk-deep&state=" + StateOf(opened[0]));
    EXPECT_EQ(keys, std::vector<std::string>{"uk-deep"});
    Start("facebook");
    login->OnUserKeyObtained("uk-host");  // the web host's answer to the login under way
    EXPECT_EQ(keys, (std::vector<std::string>{"uk-deep", "uk-host"}));
}

TEST_F(LoginServiceTest, DiscordTokenIsValidatedAtTheBackend) {
    auto* discord = dynamic_cast<ZeltLoginSdk::DiscordProvider*>(login->GetProvider("discord"));
    ASSERT_NE(discord, nullptr);
    // The "/" and "+" would change the meaning of a URL, so the request must carry them as %2F and
    // %2B.
    discord->SetAccessToken("tok/en+1");
    const size_t mark = LogMark();
    Start("discord");
    ASSERT_TRUE(Pump([&] { return !keys.empty() || !errors.empty(); }));
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_FALSE(backend.User(keys[0]).is_null());  // the key of an account of the backend
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(backend.CountRequests("/api/validate/discord/tok%2Fen%2B1"), 1u);

    standin::BackendStandIn::Reply expired;
    expired.body = R"({"status":"error","message":"Token expired"})";
    backend.Script("/api/validate/discord/tok%2Fen%2B1", expired);
    Start("discord");
    ASSERT_TRUE(Pump([&] { return !errors.empty(); }));
    EXPECT_EQ(errors, std::vector<std::string>{"Token expired"});
    // Covers both logins. "tok" begins the token in its raw and its encoded form, and the
    // case-sensitive search does not trip over "Token expired".
    for (const auto& line : LogSince(mark)) EXPECT_EQ(line.find("tok"), std::string::npos) << line;
}

}  // namespace
