#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "online/LiveService.h"
#include "online/LiveServiceTransform.h"
#include "online/UserService.h"
#include "tests/online/OnlineTestBed.h"
#include "tests/support/NodeStandin.h"
#include "tests/support/PumpQueue.h"
#include "tests/support/TempDir.h"
#include "tools/standin/match/StandinMatchServer.h"
#include "platform/web/IoRuntime.h"

using nlohmann::json;
using testsupport::NodeStandin;

namespace {

const char* kAnnKey = "uk-7f3c9a2e5b814d60a1c2";

// A complete signed-in user built locally, so tests can pass it to SetUser without a backend
// request. Its key is the argument the gateway must receive with "login".
ApiUser Ann() {
    ApiUser u;
    u.id = 42;
    u.key = kAnnKey;
    u.name = "Ann";
    u.friend_code = "Ann#4242";
    return u;
}

// Differs from Ann in id as well as key; the changed id is what makes a switch between the two
// count as another user.
ApiUser Bo() {
    ApiUser u;
    u.id = 43;
    u.key = "uk-1b6d0e8f2a9c4b37e5f0";
    u.name = "Bo";
    u.friend_code = "Bo#4343";
    return u;
}

// Every live event raised on the bus, by name, with the payload kept for checks.
struct LiveEvents {
    // The full history in order of arrival. The optionals below keep just the latest payload of
    // their type, so an order or a count has to be checked here.
    std::vector<std::string> names;
    std::optional<LivePartyDataUpdatedEvent> party;
    std::optional<LivePartyServerJoinEvent> join;
    std::optional<LivePartyServerJoinFailedEvent> joinFailed;
    std::optional<LivePartyInviteReceivedEvent> invite;
    std::optional<LiveFriendsUpdatedEvent> friends;
    std::optional<LiveFriendRequestsUpdatedEvent> requests;
    std::optional<LiveFriendRequestReceivedEvent> request;
    std::optional<LiveServerInvitationReceivedEvent> serverInvite;
    std::optional<LiveServiceQuestsUpdatedEvent> quests;
    std::optional<LiveLoggedInEvent> loggedIn;

    // The handlers capture this, so the object must not move or go away while the bus can still
    // deliver. Attaching twice would record each event twice.
    void Attach(EventManager& bus) {
        bus.Subscribe<LiveServiceConnectedEvent>([this](const auto&) { names.push_back("connected"); });
        bus.Subscribe<LiveServiceDisconnectedEvent>([this](const auto&) { names.push_back("disconnected"); });
        bus.Subscribe<LiveLoggedInEvent>([this](const auto& e) {
            names.push_back("loggedIn");
            loggedIn = e;
        });
        bus.Subscribe<LivePartyDataUpdatedEvent>([this](const auto& e) {
            // The first data of a party gets its own name, so Count("party") covers later updates
            // only.
            names.push_back(e.initialData ? "party(initial)" : "party");
            party = e;
        });
        bus.Subscribe<LivePartyServerJoinEvent>([this](const auto& e) {
            names.push_back("serverJoin");
            join = e;
        });
        bus.Subscribe<LivePartyServerJoinFailedEvent>([this](const auto& e) {
            names.push_back("serverJoinFailed");
            joinFailed = e;
        });
        bus.Subscribe<LivePartyInviteReceivedEvent>([this](const auto& e) {
            names.push_back("partyInvite");
            invite = e;
        });
        bus.Subscribe<LiveFriendsUpdatedEvent>([this](const auto& e) {
            names.push_back("friends");
            friends = e;
        });
        bus.Subscribe<LiveFriendRequestsUpdatedEvent>([this](const auto& e) {
            names.push_back("requests");
            requests = e;
        });
        bus.Subscribe<LiveFriendRequestReceivedEvent>([this](const auto& e) {
            names.push_back("requestReceived");
            request = e;
        });
        bus.Subscribe<LiveServerInvitationReceivedEvent>([this](const auto& e) {
            names.push_back("serverInvite");
            serverInvite = e;
        });
        bus.Subscribe<LiveServiceQuestsUpdatedEvent>([this](const auto& e) {
            names.push_back("quests");
            quests = e;
        });
    }
    size_t Count(const std::string& name) const { return std::count(names.begin(), names.end(), name); }
};

// What the gateway received, as [event, args] pairs, optionally from one socket only.
std::vector<std::pair<std::string, json>> Sent(const NodeStandin& gw, const std::string& sid = {}) {
    std::vector<std::pair<std::string, json>> out;
    for (const auto& r : gw.Received()) {
        // The default empty id turns the filter off and keeps messages from every connection,
        // including those of earlier sockets of the same client.
        if (!sid.empty() && r["sid"] != sid) continue;
        out.push_back({r["event"].get<std::string>(), r["args"]});
    }
    return out;
}

using Sends = std::vector<std::pair<std::string, json>>;

class LiveServiceTest : public onlinetest::OnlineTestBed {
protected:
    void SetUp() override {
        OnlineTestBed::SetUp();
        // The match port is the one the gateway hands out in server assignments; the party test
        // expects 7777 in the join event.
        gw = std::make_unique<NodeStandin>("server.js", std::vector<std::string>{"--match-port", "7777"});
        ASSERT_TRUE(gw->Started());
        // Must come before the first Live() call, which creates the service and starts connecting.
        // Tests that need another address overwrite this value before they call Live().
        LiveService::Settings(e).gatewayOverride = gw->HttpBase() + "/gateway/";
        // Attached while the service does not exist yet, so the events of its start-up, such as
        // the first quest refresh, are recorded too.
        events.Attach(*EventManager::Instance());
    }
    LiveService& Live() { return *LiveService::Instance(); }
    // Creates the service if needed and waits for a total number of connections since the test
    // began. After one drop the caller must therefore pass 2; with 1 the old connection would
    // satisfy the wait at once.
    bool Connected(size_t times = 1) {
        Live();
        return Pump([&] { return events.Count("connected") >= times; });
    }
    // Waits until the gateway has received n events.
    bool GatewayGot(size_t n) {
        // Counts from the last Clear() or from the start of the gateway process. It waits for at
        // least n, so callers that forbid extra messages compare the whole list afterwards.
        return Pump([&] { return gw->Received().size() >= n; });
    }

    std::unique_ptr<NodeStandin> gw;
    LiveEvents events;
};

}  // namespace

TEST(LiveServiceAddress, PicksTheGatewayEndpoint) {
    LiveServiceSettings s;
    s.productionGateway = "https://gw/gateway/";
    s.developmentGateway = "https://dev-gw/gateway/";
    struct Case {
        bool prod, embed, direct;
        const char* uri;
    };
    const Case cases[] = {
        {true, false, false, "https://gw/gateway/"},
        {false, false, false, "https://dev-gw/gateway/"},
        {true, true, false, "https://api.example/live/gateway/"},
        {false, true, false, "https://api.example/live/gateway/"},
        {true, true, true, "https://gw/gateway/"},  // the direct site uses the fixed endpoint
    };
    for (const auto& c : cases) {
        // An embedded page that is not the direct site builds the address from the API domain,
        // whatever the production flag says. In the other rows the production flag picks one of
        // the two fixed endpoints.
        EXPECT_EQ(LiveService::GetGatewayUri(c.prod, "api.example", c.embed, c.direct, s), c.uri);
    }
    // The override wins over every other rule: the same arguments, production and embedded, gave
    // the api.example address in the table above.
    s.gatewayOverride = "http://127.0.0.1:1/gateway/";
    EXPECT_EQ(LiveService::GetGatewayUri(true, "api.example", true, false, s), "http://127.0.0.1:1/gateway/");
}

TEST(LiveServiceFriends, SortsOnlineFirstThenByName) {
    // The id repeats the name, so the resulting order can be read from the ids even where a friend
    // code replaces the name as sort key.
    auto make = [](std::string name, std::string status) {
        ApiFriend f;
        f.id = name;
        f.name = name;
        f.status = std::move(status);
        return f;
    };
    struct Case {
        std::vector<ApiFriend> in;
        std::vector<std::string> order;
    };
    // In the second row "ingame" and "online" form the first group, while "inparty" sorts with
    // "offline". Case is ignored within a group: amy comes before Bob, although a plain character
    // comparison would put the capital B first.
    std::vector<Case> cases{
        {{make("b", "offline"), make("a", "offline"), make("c", "online")}, {"c", "a", "b"}},
        {{make("Zed", "inparty"), make("amy", "ingame"), make("Bob", "online"), make("al", "offline")},
         {"amy", "Bob", "al", "Zed"}},
        {{}, {}},
    };
    // By its name "x" would follow "b"; the code "Aaron#1" moves it to the front.
    ApiFriend coded = make("x", "offline");
    coded.friend_code = "Aaron#1";  // the friend code is the full name when set
    cases.push_back({{make("b", "offline"), coded}, {"x", "b"}});
    // The loop variable is not const because the friends are sorted in place.
    for (auto& c : cases) {
        LiveService::SortFriends(c.in);
        std::vector<std::string> got;
        for (const auto& f : c.in) got.push_back(f.id);
        EXPECT_EQ(got, c.order);
    }
}

TEST(LiveServiceTransform, FillsTheServerAssignmentFieldByField) {
    struct Case {
        const char* json;
        bool ok;
        const char* ipv4;
        int32_t port;
    };
    // One field that cannot be converted rejects the whole object, while a field that is merely
    // absent keeps its default. The value 1e12 is a valid JSON number but does not fit a 32-bit
    // port, so it is rejected rather than cut off.
    const Case cases[] = {
        {R"({"version":"1.0","hostname":"h","ipv4":"10.0.0.1","ipv6":"::1","port":7777,"sessionId":"s","region":"eu"})",
         true, "10.0.0.1", 7777},
        {R"({"hostname":"h","port":7777})", true, "", 7777},  // a missing ipv4 stays empty
        {R"({"port":7777.6})", true, "", 7778},               // rounded to the nearest integer
        {R"({"port":"7001"})", true, "", 7001},               // numeric text converts
        {R"({"port":null})", false, "", 0},                   // null cannot become an int
        {R"({"port":"x1"})", false, "", 0},
        {R"({"port":1e12})", false, "", 0},
        {R"({"ipv4":{"a":1}})", false, "", 0},  // a map for a text field
        {R"(["not","an","object"])", false, "", 0},
        {R"("text")", false, "", 0},
    };
    for (const auto& c : cases) {
        auto server = TransformJsonData<ApiServer>(json::parse(c.json));
        // This has to be an ASSERT: the checks below dereference the result, which would be empty
        // if the conversion failed unexpectedly.
        ASSERT_EQ(server.has_value(), c.ok) << c.json;
        if (!c.ok) continue;
        EXPECT_EQ(server->ipv4, c.ipv4) << c.json;
        EXPECT_EQ(server->port, c.port) << c.json;
    }
    // Covers the text fields that the table does not look at, so a value stored in the wrong
    // member would be noticed.
    auto full = TransformJsonData<ApiServer>(
        json::parse(R"({"version":"1.0","hostname":"h","ipv4":"10.0.0.1","ipv6":"::1","port":7777,"sessionId":"s"})"));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->version, "1.0");
    EXPECT_EQ(full->hostname, "h");
    EXPECT_EQ(full->ipv6, "::1");
    EXPECT_EQ(full->sessionId, "s");
}

TEST_F(LiveServiceTest, RunsTheConnectSequenceSignedOutSignedInAndAfterAReconnect) {
    Live().CreateParty();  // not connected yet: dropped
    ASSERT_TRUE(Connected());
    EXPECT_TRUE(Live().IsConnected());
    ASSERT_TRUE(GatewayGot(3));
    // The condition is never true, so this simply runs the loop for 200 ms. A surplus fourth
    // message would have time to arrive and would break the exact comparison that follows.
    Pump([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(Sent(*gw),
              (Sends{{"startSession", {"linux", "1.2.3"}}, {"setRegion", {"USEast"}}, {"setLanguage", {"EN"}}}));
    // Quests were refreshed once at start-up; logged out means none, without a request.
    EXPECT_EQ(events.Count("quests"), 1u);
    EXPECT_FALSE(Live().GetQuests());

    // Logging in while connected sends "login" at once; the gateway's answer sends "setStatus".
    UserService::Instance()->SetUser(Ann(), true);
    // Friends and friend requests are two gateway messages: wait for both.
    ASSERT_TRUE(Pump([&] {
        // Each optional is tested before its size is read, since the lists may be none while
        // messages are still on their way.
        return events.Count("loggedIn") == 1 && Live().GetFriends() && Live().GetFriends()->size() == 2 &&
               Live().GetFriendsRequest() && Live().GetFriendsRequest()->size() == 1;
    }));
    // Three messages from connecting plus "login" and "setStatus" make five, which also makes the
    // indexes 3 and 4 below valid.
    ASSERT_TRUE(GatewayGot(5));
    auto sent = Sent(*gw);
    EXPECT_EQ(sent[3], (std::pair<std::string, json>{"login", {kAnnKey}}));
    EXPECT_EQ(sent[4], (std::pair<std::string, json>{"setStatus", {"online"}}));
    EXPECT_EQ(events.loggedIn->userData->id, 42);
    EXPECT_EQ(Live().GetFriends()->at(0).id, "44");  // online first
    ASSERT_TRUE(Live().GetFriendsRequest());
    EXPECT_EQ(Live().GetFriendsRequest()->size(), 1u);
    EXPECT_EQ(Live().GetOnlineFriendCount(), 1);

    // The gateway goes away: the state is cleared, then it comes back and the sequence repeats.
    const int port = gw->Port();
    gw.reset();
    ASSERT_TRUE(Pump([&] { return events.Count("disconnected") >= 1; }));
    // The lists are already none when the disconnect event has been seen. None differs from an
    // empty list, which would mean a user without friends.
    EXPECT_FALSE(Live().GetFriends());
    EXPECT_FALSE(Live().GetFriendsRequest());
    EXPECT_FALSE(Live().GetPartyData());
    EXPECT_FALSE(Live().IsConnected());
    gw = std::make_unique<NodeStandin>("server.js", std::vector<std::string>{"--port", std::to_string(port)});
    ASSERT_TRUE(gw->Started());
    ASSERT_TRUE(Connected(2));
    // The restarted process has an empty log, so the count begins at zero again. Ann is still
    // signed in, so "login" now belongs to the connect sequence and the full five messages are
    // expected.
    ASSERT_TRUE(GatewayGot(5));
    EXPECT_EQ(Sent(*gw), (Sends{{"startSession", {"linux", "1.2.3"}},
                                {"setRegion", {"USEast"}},
                                {"setLanguage", {"EN"}},
                                {"login", {kAnnKey}},
                                {"setStatus", {"online"}}}));
    ASSERT_TRUE(Pump([&] { return Live().GetFriends().has_value(); }));
}

TEST_F(LiveServiceTest, SendsEveryCommandWithItsEventNameAndArguments) {
    // Signing in before the service exists makes "login" part of the first connect sequence,
    // unlike in the test above, where it follows later.
    UserService::Instance()->SetUser(Ann(), true);
    ASSERT_TRUE(Connected());
    ASSERT_TRUE(Pump([&] { return events.Count("loggedIn") == 1; }));
    ASSERT_TRUE(GatewayGot(5));  // the sequence with "login", and "setStatus"
    // Gives late messages time to arrive before the log is cleared. A straggler after Clear()
    // would shift every position in the comparison below.
    Pump([] { return false; }, std::chrono::milliseconds(100));
    gw->Clear();
    struct Case {
        std::function<void(LiveService&)> call;
        const char* event;
        json args;
    };
    // The rows are sent in this order over one connection. Logout and Login stand last: the
    // gateway answers a login, and the service replies with another "setStatus", which then falls
    // behind the rows being compared. The two matchmaking calls share one event name and differ
    // only in the flag.
    const std::vector<Case> cases{
        {[](LiveService& l) { l.StartSession("web", "9.9.9"); }, "startSession", {"web", "9.9.9"}},
        {[](LiveService& l) { l.SetRegion("Europe"); }, "setRegion", {"Europe"}},
        {[](LiveService& l) { l.SetLanguage("PT"); }, "setLanguage", {"PT"}},
        {[](LiveService& l) { l.Refresh(); }, "refresh", json::array()},
        {[](LiveService& l) { l.SetStatus("ingame"); }, "setStatus", {"ingame"}},
        {[](LiveService& l) { l.CreateParty(); }, "createParty", json::array()},
        {[](LiveService& l) { l.JoinParty("P99999"); }, "joinParty", {"P99999"}},
        {[](LiveService& l) { l.LeaveParty(); }, "leaveParty", json::array()},
        {[](LiveService& l) { l.SetPartyMode("hideandseek"); }, "setPartyMode", {"hideandseek"}},
        {[](LiveService& l) { l.StartMatchmaking(); }, "setPartyReady", {true}},
        {[](LiveService& l) { l.CancelMatchmaking(); }, "setPartyReady", {false}},
        {[](LiveService& l) { l.SendPartyInvite(43); }, "sendPartyInvite", {43}},
        {[](LiveService& l) { l.SendFriendRequest("Bo#4343"); }, "sendFriendRequest", {"Bo#4343"}},
        {[](LiveService& l) { l.AcceptFriendRequest("201"); }, "acceptFriendRequest", {"201"}},
        {[](LiveService& l) { l.RejectFriendRequest("202"); }, "rejectFriendRequest", {"202"}},
        {[](LiveService& l) { l.DeleteFriend("44"); }, "deleteFriend", {"44"}},
        {[](LiveService& l) { l.SendServerInvite("43", "ABCD"); }, "sendServerInvite", {"43", "ABCD"}},
        {[](LiveService& l) { l.JoinServer("WXYZ"); }, "joinServer", {"WXYZ"}},
        {[](LiveService& l) { l.Logout(); }, "logout", json::array()},
        {[](LiveService& l) { l.Login(); }, "login", {kAnnKey}},
    };
    // All commands are issued without stepping a frame in between, so the log should show them in
    // table order.
    for (const auto& c : cases) c.call(Live());
    ASSERT_TRUE(GatewayGot(cases.size()));
    auto sent = Sent(*gw);
    // More messages than rows are allowed because of the reply to the final login. An ASSERT is
    // needed as the loop indexes the list by row.
    ASSERT_GE(sent.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(sent[i].first, cases[i].event) << i;
        // JSON equality treats 43 and 43.0 as the same number, so the text is compared as well:
        // there the two differ.
        EXPECT_EQ(sent[i].second, cases[i].args) << cases[i].event;
        // Exact JSON types: the user id is a number, the ready flag a boolean.
        EXPECT_EQ(sent[i].second.dump(), cases[i].args.dump()) << cases[i].event;
    }
}

TEST_F(LiveServiceTest, KeepsStateFromEveryReceivedEventAndRaisesItsEvent) {
    ASSERT_TRUE(Connected());
    // Serves two purposes: it addresses the messages to this client, and as a player id it lets
    // the service recognise its own entry in the party, which the leader check depends on.
    const std::string me = Live().GetSocketId();
    // The user id is the player id with "u" in front, so "s2" becomes "us2". The friend lookup
    // below uses that user id and is case sensitive.
    auto player = [](const char* id, const char* name, bool leader = false) {
        return json{{"id", id}, {"userId", std::string("u") + id}, {"name", name}, {"isLeader", leader}};
    };
    // Starts before the steps, since the first one is expected to write the log line checked after
    // the loop.
    engine::LogCapture log;
    // One message from the gateway with its expected effect: the exact event names in order, and a
    // state check that may be null. An empty list means the message must raise nothing. The outer
    // braces of args form the argument list, the inner ones the payload.
    struct Step {
        const char* event;
        json args;
        std::vector<std::string> raised;
        std::function<void(LiveService&)> check;
    };
    // The steps run on one service and build on each other, so each row starts from the state the
    // previous one left. Adding, removing or moving a row changes the counts expected further
    // down.
    const std::vector<Step> steps{
        // Party updates without a party change nothing.
        {"partyStateUpdated", {"waiting"}, {}, [](LiveService& l) { EXPECT_FALSE(l.GetPartyData()); }},
        {"partyData",
         {{{"key", "P1"},
           {"state", "waiting"},
           {"mode", "core"},
           {"players", {player(me.c_str(), "Me", true), player("s2", "Two")}}}},
         {"party(initial)"},
         [](LiveService& l) {
             // The entry with this client's socket id carries the leader flag, so the service
             // reports itself as leader.
             EXPECT_EQ(l.GetPartyData()->key, "P1");
             EXPECT_TRUE(l.IsPartyPlayerLeader());
             EXPECT_TRUE(l.IsFriendInMyParty("us2"));
             EXPECT_FALSE(l.IsFriendInMyParty("US2"));
         }},
        {"partyPlayerJoined",
         {player("s3", "Three")},
         {"party"},
         [](LiveService& l) { EXPECT_EQ(l.GetPartyData()->players.size(), 3u); }},
        {"partyPlayerJoined", {player("s3", "Three again")}, {"party"}, nullptr},
        {"partyPlayerLeft",
         {player("s3", "")},
         {"party"},
         [](LiveService& l) {  // the last of the two entries goes
             // A repeated join is appended instead of merged, so the party had four entries: Me,
             // Two, Three and Three again. One leave message removes one entry, not every entry
             // with that id.
             ASSERT_EQ(l.GetPartyData()->players.size(), 3u);
             EXPECT_EQ(l.GetPartyData()->players[2].name, "Three");
         }},
        {"partyPlayerUpdated",
         {player("s2", "Two renamed")},
         {"party"},
         [](LiveService& l) { EXPECT_EQ(l.GetPartyData()->players[1].name, "Two renamed"); }},
        {"partyPlayerUpdated",
         {player("nobody", "X")},
         {"party"},
         [](LiveService& l) { EXPECT_EQ(l.GetPartyData()->players.size(), 3u); }},
        {"partyStateUpdated",
         {"matchmaking"},
         {"party"},
         [](LiveService& l) { EXPECT_EQ(l.GetPartyData()->state, "matchmaking"); }},
        {"partyStateUpdated", {42}, {}, [](LiveService& l) { EXPECT_EQ(l.GetPartyData()->state, "matchmaking"); }},
        {"partyVersionUpdated",
         {"2.0"},
         {"party"},
         [](LiveService& l) { EXPECT_EQ(l.GetPartyData()->version, "2.0"); }},
        {"partyGameModeUpdated",
         {"fishing"},
         {"party"},
         [](LiveService& l) { EXPECT_EQ(l.GetPartyData()->mode, "fishing"); }},
        {"partyClosestServerUpdated",
         {"Europe"},
         {"party"},
         [](LiveService& l) { EXPECT_EQ(l.GetPartyData()->region, "Europe"); }},
        {"partyJoinServer",
         {{{"version", "1"}, {"hostname", "h"}, {"ipv4", "127.0.0.1"}, {"port", 7777}, {"sessionId", "S"}}},
         {"serverJoin"},
         nullptr},
        {"partyJoinServer", {{{"port", nullptr}}}, {}, nullptr},
        {"partyJoinServerFailed", {"Lobby full"}, {"serverJoinFailed"}, nullptr},
        {"partyInviteReceived", {{{"name", "Bo#4343"}, {"key", "P7"}}}, {"partyInvite"}, nullptr},
        {"friendsData",
         {json::array({{{"id", "1"}, {"name", "b"}, {"status", "offline"}},
                       {{"id", "2"}, {"name", "a"}, {"status", "offline"}},
                       {{"id", "3"}, {"name", "c"}, {"status", "online"}}})},
         {"friends"},
         [](LiveService& l) {
             // The list arrives as b, a, c and is sorted on receipt: c is online and goes first,
             // then a (id 2) before b (id 1).
             ASSERT_EQ(l.GetFriends()->size(), 3u);
             EXPECT_EQ(l.GetFriends()->at(0).id, "3");
             EXPECT_EQ(l.GetFriends()->at(1).id, "2");
         }},
        {"friendRequests",
         {json::array({{{"id", "9"}, {"name", "z"}}, {{"id", "8"}, {"name", "y"}}})},
         {"requests"},
         [](LiveService& l) { EXPECT_EQ(l.GetFriendsRequest()->at(0).id, "9"); }},
        {"friendRequestReceived",
         {{{"id", "7"}, {"name", "x"}}},
         {"requests", "requestReceived"},
         [](LiveService& l) { EXPECT_EQ(l.GetFriendsRequest()->back().id, "7"); }},
        // A request becoming a friend leaves the request list and joins the friends in one message.
        {"friendUpdated",
         {{{"id", "9"}, {"name", "aa"}, {"status", "ingame"}}},
         {"requests", "friends"},
         [](LiveService& l) {
             // Requests 9, 8 and 7 drop to two when 9 becomes a friend, and three friends become
             // four. The new friend "aa" is in a game, which ranks with online, so it sorts before
             // c.
             EXPECT_EQ(l.GetFriendsRequest()->size(), 2u);
             EXPECT_EQ(l.GetFriends()->size(), 4u);
             EXPECT_EQ(l.GetFriends()->at(0).id, "9");
         }},
        {"friendUpdated",
         {{{"id", "1"}, {"name", "b"}, {"status", "online"}}},
         {"friends"},
         [](LiveService& l) {
             // A known id is replaced, not added, so the size stays at four. Going online moves b
             // from the last place to the second: aa, b, c, a.
             EXPECT_EQ(l.GetFriends()->size(), 4u);
             EXPECT_EQ(l.GetFriends()->at(1).id, "1");  // aa, b online; then a
         }},
        {"friendRequestRejected",
         {{{"id", "unknown"}}},
         {"requests"},
         [](LiveService& l) { EXPECT_EQ(l.GetFriendsRequest()->size(), 2u); }},
        {"friendRequestRejected",
         {{{"id", "8"}}},
         {"requests"},
         [](LiveService& l) { EXPECT_EQ(l.GetFriendsRequest()->size(), 1u); }},
        {"friendDeleted", {{{"id", "2"}}}, {"friends"}, [](LiveService& l) { EXPECT_EQ(l.GetFriends()->size(), 3u); }},
        {"friendDeleted", {{{"id", "2"}}}, {"friends"}, [](LiveService& l) { EXPECT_EQ(l.GetFriends()->size(), 3u); }},
        {"friendsData", {"not a list"}, {}, [](LiveService& l) { EXPECT_EQ(l.GetFriends()->size(), 3u); }},
        {"serverInviteReceived", {{{"name", "Bo#4343"}, {"shareCode", "abcd"}}}, {"serverInvite"}, nullptr},
        {"partyLeft", {nullptr}, {"party"}, [](LiveService& l) { EXPECT_FALSE(l.GetPartyData()); }},
        {"loggedIn", {json::object()}, {"loggedIn"}, nullptr},
    };
    for (const auto& step : steps) {
        // Only the names are cleared for each step. The payloads stay, so the checks after the
        // loop can still read what earlier steps delivered.
        events.names.clear();
        gw->Emit(step.event, step.args, me);
        // A marker event after each step tells when the step's message has been handled.
        gw->Emit("partyJoinServerFailed", {"marker"}, me);
        ASSERT_TRUE(Pump([&] {
            // The name alone is not enough, because one step raises "serverJoinFailed" itself with
            // "Lobby full"; the reason identifies the marker. Without a marker, a step that raises
            // nothing could not be told from one that has not arrived.
            return !events.names.empty() && events.names.back() == "serverJoinFailed" &&
                   events.joinFailed->reason == "marker";
        })) << step.event;
        // Removes the marker's own event so that only the events of the step are compared.
        events.names.pop_back();
        EXPECT_EQ(events.names, step.raised) << step.event << " " << step.args.dump();
        if (step.check) step.check(Live());
    }
    EXPECT_TRUE(log.Contains("Failed to handle party state update because not in party..."));
    // The later assignment with a null port raised no event, so the payload of the valid one is
    // still here.
    EXPECT_EQ(events.join->serverData.port, 7777);
    EXPECT_EQ(events.join->serverData.sessionId, "S");
    EXPECT_EQ(events.invite->inviteData.key, "P7");
    EXPECT_EQ(events.request->requestData.id, "7");
    EXPECT_EQ(events.serverInvite->serverInvitation->shareCode, "abcd");
    // "loggedIn" answers with the online status.
    ASSERT_TRUE(Pump([&] { return !Sent(*gw).empty() && Sent(*gw).back().first == "setStatus"; }));
    EXPECT_EQ(Sent(*gw).back().second, json::array({"online"}));
}

TEST_F(LiveServiceTest, IncrementalFriendMessagesAfterADisconnectStartNewLists) {
    ASSERT_TRUE(Connected());
    gw->DisconnectAll();  // the gateway drops us: lists go to none, then we reconnect
    // The state is checked right after the disconnect is seen and before the next wait, because
    // messages after a reconnect may create the lists again.
    ASSERT_TRUE(Pump([&] { return events.Count("disconnected") == 1; }));
    EXPECT_FALSE(Live().GetFriends());
    EXPECT_FALSE(Live().GetFriendsRequest());
    ASSERT_TRUE(Connected(2));
    // Read after the second connection is up: a new connection has a new id, and messages to the
    // old one would not reach the service.
    const std::string me = Live().GetSocketId();
    gw->Emit("friendDeleted", {{{"id", "1"}}}, me);
    gw->Emit("friendRequestRejected", {{{"id", "1"}}}, me);
    // Removing an entry from a list that is none creates an empty list. That makes both messages
    // visible here although there was nothing to remove.
    ASSERT_TRUE(Pump([&] { return Live().GetFriends() && Live().GetFriendsRequest(); }));
    EXPECT_TRUE(Live().GetFriends()->empty());
    EXPECT_TRUE(Live().GetFriendsRequest()->empty());
    // The deletion above already raised a friends event. Dropping its payload makes sure the one
    // checked below comes from the update.
    events.friends.reset();
    gw->Emit("friendUpdated", {{{"id", "5"}, {"name", "e"}, {"status", "online"}}}, me);
    gw->Emit("friendRequestReceived", {{{"id", "6"}, {"name", "f"}}}, me);
    // This message was sent last on the same connection, so once it has been handled the friend
    // update before it has been handled too.
    ASSERT_TRUE(Pump([&] { return Live().GetFriendsRequest()->size() == 1; }));
    EXPECT_EQ(Live().GetFriends()->size(), 1u);
    ASSERT_TRUE(events.friends && events.friends->friends);
    EXPECT_EQ(events.friends->friends->at(0).id, "5");
}

TEST_F(LiveServiceTest, AnInternalErrorReportsADisconnectWithoutClearingState) {
    // Replaces the address chosen in SetUp, which works because the service has not been created
    // yet.
    LiveService::Settings(e).gatewayOverride = "http://127.0.0.1:1/gateway/";  // nothing listens
    Live();
    // A failed attempt raises the same event as a lost connection, but no friends event goes with
    // it and the lists are not set to none. Code that listens for the disconnect cannot conclude
    // from it that the state was cleared.
    ASSERT_TRUE(Pump([&] { return events.Count("disconnected") >= 1; }));
    EXPECT_EQ(events.Count("friends"), 0u);
    ASSERT_TRUE(Live().GetFriends());  // still the empty list of creation
    EXPECT_FALSE(Live().IsConnected());
    Live().JoinServer("ABCD");  // dropped without error
}

// A secure gateway whose certificate is not trusted is refused; each attempt logs the reason
// once, and nothing of the signed-in user.
TEST_F(LiveServiceTest, AnUntrustedCertificateIsRefusedAndEachAttemptLogsWhy) {
    testsupport::TempDir dir;
    standin::StandinMatchServer untrusted;  // serves wss:// with a fresh self-signed certificate
    standin::StandinMatchServer::Options o;
    o.secure = true;
    o.certificateFile = dir.File("untrusted.pem");
    std::string error;
    ASSERT_TRUE(untrusted.Start(o, error)) << error;
    UserService::Instance()->SetUser(Ann(), false);
    LiveService::Settings(e).gatewayOverride = "https://localhost:" + std::to_string(untrusted.WssPort()) + "/gateway/";
    // Picks the matching lines from a log that is not limited to this test, so the number is only
    // meaningful against the baseline taken before the service starts.
    auto failures = [] {
        std::vector<std::string> out;
        for (const auto& line : onlinetest::UserKeyLogGuard::Get().Lines())
            if (line.find("Live gateway connection failed: TLS handshake failed") != std::string::npos)
                out.push_back(line);
        return out;
    };
    const size_t before = failures().size();
    Live();
    // Two new lines mean the first attempt and at least one retry have both been logged, so the
    // reason is not reported for the first failure alone.
    ASSERT_TRUE(Pump([&] { return failures().size() >= before + 2; })) << "a line per attempt";
    EXPECT_FALSE(Live().IsConnected());
    // Looks for the key in every failure line, because the user is already signed in while the
    // attempts are made.
    for (const auto& line : failures()) EXPECT_EQ(line.find(kAnnKey), std::string::npos) << line;
    EXPECT_EQ(events.Count("connected"), 0u);
    untrusted.Stop();
}

TEST_F(LiveServiceTest, FollowsUserChangesWithLoginLogoutAndQuests) {
    ASSERT_TRUE(Connected());
    // The three messages of the connect sequence must have arrived before the first step clears
    // the log, or they would be counted as part of that step.
    ASSERT_TRUE(GatewayGot(3));
    const std::string questsPath = "/api/quest/available";
    // The gateway messages are those of one step, since the log is cleared each time. The quest
    // requests are a running total and are never reset. A missing user stands for a logout.
    struct Step {
        std::optional<ApiUser> user;
        std::vector<std::string> sent;  // events the gateway gets (loggedIn answers add "setStatus")
        size_t questRequests;           // backend quest fetches so far
    };
    ApiUser annRenamed = Ann();
    annRenamed.name = "Annie";
    // The totals go 1, 2, 3, 3: each sign-in or update fetches quests once and the logout fetches
    // none. The total starts from zero because the refresh at start-up happened while signed out
    // and sent no request.
    const std::vector<Step> steps{
        {Ann(), {"login", "setStatus"}, 1},
        {annRenamed, {}, 2},                // same id: nothing to the gateway, quests refreshed
        {Bo(), {"login", "setStatus"}, 3},  // another user: login again, no logout
        {std::nullopt, {"logout"}, 3},      // logged out: quests none without a request
    };
    for (const auto& step : steps) {
        gw->Clear();
        // Forgets the previous step's event, so the wait below ends only on the one this step
        // raises.
        events.quests.reset();
        if (step.user) {
            UserService::Instance()->SetUser(*step.user, true);
        } else {
            UserService::Instance()->LogoutUser(true);
        }
        ASSERT_TRUE(Pump([&] { return events.quests.has_value(); }));
        // Runs the loop for a fixed time, so that an unexpected gateway message or a second quest
        // fetch would be included in the exact checks below.
        Pump([] { return false; }, std::chrono::milliseconds(300));
        std::vector<std::string> sent;
        for (const auto& [event, args] : Sent(*gw)) sent.push_back(event);
        EXPECT_EQ(sent, step.sent);
        EXPECT_EQ(backend.CountRequests(questsPath), step.questRequests);
        // The quest event is raised in every step; after the logout it carries none instead of a
        // list.
        EXPECT_EQ(events.quests->quests.has_value(), step.user.has_value());
    }
}

TEST_F(LiveServiceTest, APartyGoesFromCreationToAServerAssignment) {
    UserService::Instance()->SetUser(Ann(), true);
    ASSERT_TRUE(Connected());
    Live().CreateParty();
    // Waits for the first party data rather than any update, since it brings the key that the
    // second client needs for joining.
    ASSERT_TRUE(Pump([&] { return events.party && events.party->initialData; }));
    ASSERT_TRUE(Live().GetPartyData());
    const std::string key = Live().GetPartyData()->key;
    EXPECT_TRUE(Live().IsPartyPlayerLeader());

    // A second client joins through the gateway.
    testsupport::PumpQueue q;
    // This client delivers its callbacks through its own queue, so its connection is awaited with
    // q.PumpUntil, while the service's side is awaited with the fixture's Pump.
    web::SocketIoClient other(web::IoRuntime::Shared(), q.Poster(), gw->HttpBase() + "/gateway/");
    bool otherUp = false;
    other.OnConnect([&] { otherUp = true; });
    other.Open();
    ASSERT_TRUE(q.PumpUntil([&] { return otherUp; }));
    other.Emit("joinParty", json::array({key}));
    // Seen from the service's side: the gateway's message about the joining player has to be
    // handled before matchmaking starts with two players.
    ASSERT_TRUE(Pump([&] { return Live().GetPartyData()->players.size() == 2; }));

    Live().SetPartyMode("core");
    Live().StartMatchmaking();
    // The second client never sends a ready flag, so the service's own StartMatchmaking call is
    // enough to obtain an assignment here.
    ASSERT_TRUE(Pump([&] { return events.join.has_value(); }));
    EXPECT_EQ(Live().GetPartyData()->mode, "core");
    EXPECT_EQ(events.join->serverData.ipv4, "127.0.0.1");
    EXPECT_EQ(events.join->serverData.port, 7777);
    EXPECT_FALSE(events.join->serverData.sessionId.empty());

    // The other player leaves first, so the service's party shrinks from two to one and still
    // exists. When the service leaves too, its party data becomes none.
    other.Emit("leaveParty");
    ASSERT_TRUE(Pump([&] { return Live().GetPartyData()->players.size() == 1; }));
    Live().LeaveParty();
    ASSERT_TRUE(Pump([&] { return !Live().GetPartyData(); }));
    other.Close();
}

TEST_F(LiveServiceTest, KeepsTheLastSessionExtras) {
    // The extras are set directly on the service, so this test needs neither a connection nor
    // pumping and can check right after the calls.
    auto* live = &Live();
    ApiSessionStartExtra all;
    all.patch_notes = ApiPatchNotes{};
    all.patch_notes->id = "n1";
    all.shop_config = ShopConfiguration{};
    all.hide_and_seek = HideAndSeekButtonConfig{};
    all.hide_and_seek->is_active = true;
    all.fishing = FishingButtonConfig{true};
    int raised = 0;
    EventManager::Instance()->Subscribe<SessionStartExtraEvent>([&](const auto&) { ++raised; });
    live->SetSessionExtras(all);
    // Sets the patch notes only. The shop, hide-and-seek and fishing fields stay unset and must
    // not erase the stored ones.
    ApiSessionStartExtra notesOnly;
    notesOnly.patch_notes = ApiPatchNotes{};
    notesOnly.patch_notes->id = "n2";
    live->SetSessionExtras(notesOnly);
    live->SetSessionExtras(ApiSessionStartExtra{});
    live->SetSessionExtras(std::nullopt);
    // Four calls raise three events, so the event cannot be used to count calls.
    EXPECT_EQ(raised, 3);
    // The notes come from the second call and the other three settings from the first; the two
    // calls that carried nothing replaced none of them.
    EXPECT_EQ(live->GetPatchNotes()->id, "n2");
    EXPECT_TRUE(live->GetShopConfiguration());
    EXPECT_TRUE(live->GetHideAndSeekButtonConfig()->is_active);
    EXPECT_TRUE(live->GetFishingButtonConfig()->is_active);
}

// Tear the service down while connecting, connected and backing off: no crash, leak or hang.
TEST(LiveServiceTeardown, InEveryConnectionState) {
    // The backend and the gateway live outside the loop, so they outlast each engine that connects
    // to them.
    standin::BackendStandIn backend;
    ASSERT_TRUE(backend.Start());
    NodeStandin gw("server.js");
    ASSERT_TRUE(gw.Started());
    // Nine rounds give three passes through each state, which also shows that a new engine can
    // start after the previous one was torn down.
    for (int i = 0; i < 9; ++i) {
        const int state = i % 3;  // 0 connecting, 1 connected, 2 backing off
        // Each round gets a fresh engine, and the settings are filled before Instance() creates
        // the service that reads them.
        auto engine = std::make_unique<engine::Engine>(onlinetest::Config());
        ApiSettings& api = ApiService::Settings(*engine);
        api.scheme = "http";
        api.domainOverride = backend.Domain();
        // For the backing-off state the address has no listener, so the first attempt fails and
        // raises the disconnect that the loop waits for.
        LiveService::Settings(*engine).gatewayOverride =
            state == 2 ? "http://127.0.0.1:1/gateway/" : gw.HttpBase() + "/gateway/";
        int connects = 0;
        int drops = 0;
        EventManager::Instance()->Subscribe<LiveServiceConnectedEvent>([&](const auto&) { ++connects; });
        EventManager::Instance()->Subscribe<LiveServiceDisconnectedEvent>([&](const auto&) { ++drops; });
        LiveService::Instance();
        // An upper limit for reaching the wanted state. If it passes, the loop simply ends and the
        // checks on the counters below report the failure.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end) {
            // State 0 leaves before the first frame, so the engine goes down while the connection
            // is still being set up. The other two wait for their first event.
            if (state == 0 || (state == 1 && connects > 0) || (state == 2 && drops > 0)) break;
            engine->Step(1.0f / 60.0f);
            // The short pause gives the network thread time to work between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (state == 1) {
            EXPECT_EQ(connects, 1);
        }
        if (state == 2) {
            EXPECT_GE(drops, 1);
        }
        const auto start = std::chrono::steady_clock::now();
        // Destroyed explicitly while the counters still exist. They are declared after the engine,
        // so at the end of the scope they would go first, and the handlers hold references to
        // them.
        engine.reset();
        // The time limit turns a shutdown that waits on a connection attempt or retry into a
        // failed check, provided it does return.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    }
}
