/*
 * Checks what ApiService makes of each kind of answer: which error text the caller gets, what is
 * logged, and that keys stay out of the log. A test scripts the backend's answer for a path, makes
 * the call, waits for Settle and then reads the callbacks and the log lines written since a mark.
 * The long table runs each answer twice, once as a bare request and once through UserService,
 * whose stored user must survive a failure. One test hands a response straight to
 * ApiAnswer::Judge, because it needs transport failures with chosen texts.
 */
#include <gtest/gtest.h>

#include "core/Logger.h"
#include "core/StorageKeys.h"
#include "core/StorageManager.h"
#include "online/ApiAnswer.h"
#include "online/ApiService.h"
#include "online/UserService.h"
#include "tests/online/OnlineTestBed.h"

namespace {

using onlinetest::OnlineTestBed;
using standin::BackendStandIn;

constexpr const char* kKey = "uk-7f3c9a2e5b814d60a1c2";
// The unmasked path, used for scripting the backend; the log lines are expected to show *** in
// place of the key.
const std::string kUserPath = std::string("/api/user/") + kKey;

class ApiServiceAnswerTest : public OnlineTestBed {
protected:
    // The base set-up comes first, then the time-out is shortened to 700 ms. The time-out case
    // delays its answer by 2000 ms, so it fails well before the answer arrives.
    void SetUp() override {
        OnlineTestBed::SetUp();
        ApiService::Settings(e).requestTimeout = std::chrono::milliseconds(700);
    }
    // The stored account the refresh starts from.
    void StoreUser() {
        // The stored account has 5000 coins and the backend's successful answer has 1, so the
        // balance shows later which of the two is in use.
        nlohmann::json user = {{"id", 42}, {"key", kKey}, {"friend_code", "Ann#4242"}, {"coins", 5000}};
        StorageManager::Instance()->SetString(StorageKeys::User, user.dump());
    }
};

// One row of the answer table. firstLog is compared for failing rows alone and may be null on
// success; refused sends the request to an address where the connection is expected to fail, so
// status and body do not matter there.
struct LadderCase {
    const char* name;
    int status;
    std::string body;
    const char* error;  // nullptr: success
    const char* firstLog;
    std::chrono::milliseconds delay{0};
    bool refused = false;
};

TEST_F(ApiServiceAnswerTest, EveryAnswerEndsInOneErrorTextAndLeavesTheCallerAsItWas) {
    // The extra field in the user object shows that a success with unknown content is still a
    // success.
    const std::string userBody =
        nlohmann::json{{"status", "success"}, {"user", {{"id", 42}, {"key", kKey}, {"coins", 1}, {"unknown", true}}}}
            .dump();
    // A bad HTTP status gives a text made from the status. A 2xx answer with a refusal passes on
    // its message, or the unknown issue text when it has none. An answer that cannot be read also
    // gives the unknown issue text, and one that never arrives gives the unable to connect text.
    const std::vector<LadderCase> cases = {
        {"2xx success", 200, userBody, nullptr, nullptr},
        {"2xx refusal", 200, R"({"status":"error","message":"Not enough coins"})", "Not enough coins",
         "Failed HTTP request with API error 'Not enough coins' from: /api/user/***"},
        {"2xx refusal without message", 200, R"({"status":"nope"})", ApiAnswer::kUnknownIssue,
         "Failed HTTP request with API error '' from: /api/user/***"},
        {"401", 401, R"({"status":"error","message":"Unknown key"})", "401: Unauthorized",
         "Failed HTTP request with code 401 from `/api/user/***`: "},
        {"500 with a body", 500, R"({"status":"error","message":"boom","user":{"key":")" + std::string(kKey) + R"("}})",
         "500: Internal Server Error", "Failed HTTP request with code 500 from `/api/user/***`: "},
        {"500 without a body", 500, "", "500: Internal Server Error",
         "Failed HTTP request with code 500 from `/api/user/***`: "},
        {"304 carries no body", 304, "", ApiAnswer::kUnknownIssue, "Invalid HTTP response from `/api/user/***`: "},
        {"not JSON", 200, "<html>oops</html>", ApiAnswer::kUnknownIssue, "Unable to parse JSON from `/api/user/***`: "},
        {"empty body", 200, "", ApiAnswer::kUnknownIssue, "Invalid HTTP response from `/api/user/***`: "},
        {"JSON null", 200, "null", ApiAnswer::kUnknownIssue, "Invalid HTTP response from `/api/user/***`: null"},
        {"not an object", 200, "[1,2]", ApiAnswer::kUnknownIssue, "Unable to parse JSON from `/api/user/***`: "},
        {"wrong field types", 200, R"({"status":"success","user":{"id":"42","coins":"many"}})",
         ApiAnswer::kUnknownIssue, "Unable to parse JSON from `/api/user/***`: "},
        {"status of the wrong kind", 200, R"({"status":1})", ApiAnswer::kUnknownIssue,
         "Unable to parse JSON from `/api/user/***`: "},
        {"time-out", 200, userBody, ApiAnswer::kUnableToConnect, "Empty HTTP response from `/api/user/***`...",
         std::chrono::milliseconds(2000)},
        {"connection refused",
         0,
         "",
         ApiAnswer::kUnableToConnect,
         "Empty HTTP response from `/api/user/***`...",
         {},
         true},
    };
    // Kept so that each row can go back to the working backend after a row that points elsewhere.
    const std::string liveDomain = Api().GetDomain();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Logger::SetRepeatClock(nullptr);  // no line of an earlier case held back as a repeat
        // Clears the previous row's script, so the answer of this row is the one that is served.
        backend.ClearScripts();
        backend.Script(kUserPath, {c.status, c.body, "application/json", c.delay});
        Api().SetDomain(c.refused ? "127.0.0.1:1" : liveDomain);
        // The account is stored again after the logout, so the refresh below finds it whatever the
        // logout did to the storage.
        StoreUser();
        UserService::Instance()->LogoutUser(false);
        StoreUser();

        // The bare operation: exactly one callback, with the ladder's text.
        int successes = 0;
        std::vector<std::string> errors;
        // Taken right before the request, so that the lines read later belong to this call.
        std::size_t mark = LogMark();
        Api().GetUser(
            kKey, [&](const ApiGetUserResponse&) { ++successes; },
            [&](const ApiError& error) { errors.push_back(error.message); });
        // Callbacks arrive while settling; the counters mean nothing before this returns.
        ASSERT_TRUE(Settle());
        if (c.error) {
            EXPECT_EQ(successes, 0);
            // One entry shows both that the error was reported and that it was not reported twice.
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0], c.error);
            auto lines = LogSince(mark);
            ASSERT_FALSE(lines.empty());
            // The expected text must be in the first line logged, because a later line may add
            // detail.
            EXPECT_NE(lines[0].find(c.firstLog), std::string::npos) << lines[0];
        } else {
            EXPECT_EQ(successes, 1);
            EXPECT_TRUE(errors.empty());
        }

        // A caller with state: the stored user's refresh keeps the stored user on every failure.
        std::size_t refreshMark = LogMark();
        // Returns the stored user at once and starts a refresh from the backend, whose result is
        // in place after Settle.
        auto stored = UserService::Instance()->LoadUserFromStorage();
        ASSERT_TRUE(stored);
        ASSERT_TRUE(Settle());
        auto user = UserService::Instance()->GetUser();
        ASSERT_TRUE(user);
        // A failed refresh leaves the 5000 stored coins, and a successful one replaces them with
        // 1.
        EXPECT_EQ(user->coins, c.error ? 5000 : 1);
        EXPECT_EQ(Api().GetRegion(), "USEast");
        if (c.error) {
            bool logged = false;
            for (const auto& line : LogSince(refreshMark)) {
                // Other lines may come before or after, so any line with the reason is enough.
                logged |=
                    line.find(std::string("Unable to update user data from API: ") + c.error) != std::string::npos;
            }
            EXPECT_TRUE(logged);
        }
    }
}

// The four failures look the same to the caller but must be told apart in the log.
TEST_F(ApiServiceAnswerTest, ATlsFailureLogsItsKindAndReasonWithoutTheKey) {
    struct Case {
        web::HttpFailure failure;
        std::string error;
        const char* reason;
    };
    const Case cases[] = {
        {web::HttpFailure::TlsCertificate, "SSL certificate problem: self-signed certificate",
         "TLS certificate failure to `/api/user/***`: SSL certificate problem: self-signed certificate"},
        {web::HttpFailure::TlsHostName, "SSL: no alternative certificate subject name matches target host name 'api'",
         "TLS host name failure to `/api/user/***`: SSL: no alternative certificate subject name matches"},
        {web::HttpFailure::TlsHandshake, std::string("handshake for ") + kKey + " failed",
         "TLS handshake failure to `/api/user/***`: handshake for *** failed"},
        {web::HttpFailure::Connect, "Connection refused", "Connection to `/api/user/***` failed: Connection refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        Logger::SetRepeatClock(nullptr);  // no line of an earlier case held back as a repeat
        web::HttpResponse response;
        response.failure = c.failure;
        response.error = c.error;
        std::size_t mark = LogMark();
        // The response is built by hand and judged directly, so no connection is made. The key is
        // passed along because the handshake row has it inside the error text, where no path or
        // field name marks it.
        auto error =
            ApiAnswer::Judge(response, kUserPath, kKey, [](const nlohmann::json&) { return std::string("success"); });
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, ApiAnswer::kUnableToConnect);
        auto lines = LogSince(mark);
        // The general line about the empty response comes first and the line with the kind and
        // reason second.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_NE(lines[0].find("Empty HTTP response from `/api/user/***`..."), std::string::npos) << lines[0];
        EXPECT_NE(lines[1].find(c.reason), std::string::npos) << lines[1];
        for (const auto& line : lines) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
    }
}

TEST_F(ApiServiceAnswerTest, HttpStatusIsJudgedBeforeTheBody) {
    backend.Script("/api/shop/available",
                   {503, R"({"status":"error","message":"do not show"})", "application/json", {}});
    std::string error;
    Api().GetShopData({}, [&](const ApiError& e) { error = e.message; });
    ASSERT_TRUE(Settle());
    // The body carries a message of its own, but a 503 is answered from the status alone.
    EXPECT_EQ(error, "503: Service Unavailable");
}

// Covers an absent error callback on a failure and an absent success callback on a success.
// Reaching a settled state without a crash is the whole check.
TEST_F(ApiServiceAnswerTest, MissingCallbacksDropTheOutcome) {
    backend.Script("/api/shop/available", {500, "", "application/json", {}});
    Api().GetShopData(nullptr, nullptr);
    backend.Script("/api/session/start", {200, R"({"status":"success","config":{}})", "application/json", {}});
    Api().StartSession("", nullptr, nullptr);
    EXPECT_TRUE(Settle());
}

TEST_F(ApiServiceAnswerTest, CredentialsNeverReachTheLog) {
    const std::string key = "uk-test-guarded-0001";
    ApiUser user;
    user.id = 9;
    user.key = key;
    user.friend_code = "Cy#1";
    // Signs the user in first, because BuyItem takes no key and uses that of the current user in
    // its path.
    UserService::Instance()->SetUser(user, false);
    // The backend echoes the key and the receipt back in every kind of failure.
    const std::string echo =
        R"({"status":"error","message":"bad key )" + key + R"(","key":")" + key + R"(","receipt":"RECEIPT-SECRET"})";
    // The four scripts cover a server error, a refusal in a successful answer, a body that is not
    // JSON and an unauthorized request. The keys appear in paths, fields and free text.
    backend.Script("/api/user/" + key + "/buy", {500, echo, "application/json", {}});
    backend.Script("/api/shop/unity/handle", {200, echo, "application/json", {}});
    backend.Script("/api/reward/available", {200, "not json " + key, "text/plain", {}});
    // This key differs from that of the signed-in user, so masking the current user's key alone
    // would not hide it.
    backend.Script("/api/user/uk-refused-9f8e7d", {401, echo, "application/json", {}});
    std::size_t mark = LogMark();
    Api().BuyItem(1, 1, {}, {});
    Api().HandleStoreIapReceipt("RECEIPT-SECRET", {}, {});
    Api().GetUserRewards(key, {}, {});
    Api().GetUser("uk-refused-9f8e7d", {}, {});
    ASSERT_TRUE(Settle());
    auto lines = LogSince(mark);
    // Four failing calls must leave at least five lines, which also shows that the loop below has
    // something to check.
    EXPECT_GE(lines.size(), 5u);
    for (const auto& line : lines) {
        EXPECT_EQ(line.find(key), std::string::npos) << line;
        EXPECT_EQ(line.find("uk-refused-9f8e7d"), std::string::npos) << line;
        EXPECT_EQ(line.find("RECEIPT-SECRET"), std::string::npos) << line;
    }
}

}  // namespace
