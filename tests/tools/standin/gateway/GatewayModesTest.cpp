// The gateway stand-in hands a party the server of its mode, and a share code the server
// named by it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "online/LiveService.h"
#include "online/LiveServiceEvents.h"
#include "online/UserService.h"
#include "tests/online/OnlineTestBed.h"
#include "tests/support/NodeStandin.h"

namespace {

// Runs one gateway process per test, with a match server on port 7000 and five mode servers beside
// it. Event handlers store the latest outcome in `join` or `failed`, and the tests pump until one
// of them is filled.
class GatewayModes : public onlinetest::OnlineTestBed {
protected:
    void SetUp() override {
        OnlineTestBed::SetUp();
        // A mode server is given as mode=port with an optional :CODE, so hideandseek and hangout
        // have no share code here.
        gw = std::make_unique<testsupport::NodeStandin>(
            "server.js",
            std::vector<std::string>{"--match-port", "7000", "--mode-server", "core=7001:CORE01", "--mode-server",
                                     "private=7002:PRIV01", "--mode-server", "hideandseek=7003", "--mode-server",
                                     "hangout=7004", "--mode-server", "fishing=7005:FISH01"});
        ASSERT_TRUE(gw->Started());
        // The override and the subscriptions come before LiveService::Instance(), so the service
        // finds this gateway and its connected event has a listener.
        LiveService::Settings(e).gatewayOverride = gw->HttpBase() + "/gateway/";
        EventManager::Instance()->Subscribe<LivePartyServerJoinEvent>(
            [this](const LivePartyServerJoinEvent& ev) { join = ev.serverData; });
        EventManager::Instance()->Subscribe<LivePartyServerJoinFailedEvent>(
            [this](const LivePartyServerJoinFailedEvent& ev) { failed = ev.reason; });
        EventManager::Instance()->Subscribe<LiveServiceConnectedEvent>([this](const auto&) { connected = true; });
        ApiUser ann;
        ann.id = 42;
        ann.key = "uk-7f3c9a2e5b814d60a1c2";
        ann.name = "Ann";
        UserService::Instance()->SetUser(ann, true);
        LiveService::Instance();
        ASSERT_TRUE(Pump([&] { return connected; }));
    }
    LiveService& Live() { return *LiveService::Instance(); }

    std::unique_ptr<testsupport::NodeStandin> gw;
    // Empty means no answer yet. A test resets these before it asks, or the answer of the previous
    // case would end the next wait at once.
    std::optional<ApiServer> join;
    std::optional<std::string> failed;
    bool connected = false;
};

TEST_F(GatewayModes, APartyGetsTheServerOfItsMode) {
    struct Case {
        const char* mode;
        int32_t port;
    } cases[] = {{"core", 7001}, {"private", 7002}, {"hideandseek", 7003}, {"hangout", 7004}, {"fishing", 7005}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Live().CreateParty();
        ASSERT_TRUE(Pump([&] { return Live().GetPartyData().has_value(); }));
        join.reset();
        Live().SetPartyMode(c.mode);
        Live().StartMatchmaking();
        ASSERT_TRUE(Pump([&] { return join.has_value(); }));
        EXPECT_EQ(join->port, c.port);
        // The party has to be gone before the next case, whose first wait is for a party to exist.
        Live().LeaveParty();
        ASSERT_TRUE(Pump([&] { return !Live().GetPartyData(); }));
    }
}

TEST_F(GatewayModes, AShareCodeJoinsTheServerNamedByIt) {
    // ABCD is no mode server's code and still joins, on the --match-port server 7000; "no!" is
    // refused.
    struct Case {
        const char* code;
        std::optional<int32_t> port;  // none: refused
    } cases[] = {{"PRIV01", 7002}, {"FISH01", 7005}, {"ABCD", 7000}, {"no!", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        join.reset();
        failed.reset();
        Live().JoinServer(c.code);
        // Waits for either outcome, so a wrong one fails in the checks below instead of running
        // into the timeout.
        ASSERT_TRUE(Pump([&] { return join.has_value() || failed.has_value(); }));
        if (c.port) {
            ASSERT_TRUE(join.has_value());
            EXPECT_EQ(join->port, *c.port);
        } else {
            EXPECT_EQ(failed, "Lobby not found");
        }
    }
}

}  // namespace
