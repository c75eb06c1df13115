/*
 * Runs an HTTP server on the loopback interface that answers as the game's backend from JSON data
 * files and an in-memory table of users. Handle turns each request into a Received record and
 * passes it to Answer, which logs it and returns a queued reply, else a scripted one, else what
 * Sample works out. Sample reads the data files afresh when a route needs them, while purchases,
 * claims and licenses change only the users and claim records held in memory. The server's threads
 * and the caller's share that state, the log and the prepared replies under mutex_. Domain gives a
 * usable address only between a successful Start and Stop.
 */
#include "tools/standin/backend/BackendStandIn.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/web/HttpEscape.h"
#include "tools/standin/backend/ReplyCompression.h"

namespace standin {
namespace {

using nlohmann::json;

// Dates as the backend writes them, in UTC.
std::string BackendDate(std::chrono::sys_days day) {
    // A sys_days holds whole days only, so the time of day is fixed text. With a four-digit year
    // the result is 26 characters, which fits the buffer with its terminator.
    const std::chrono::year_month_day ymd(day);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u 00:00:00.000000", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return text;
}
// Rounds the clock down to the UTC midnight at or before now.
std::chrono::sys_days Today() { return std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()); }
// The end of the running event week: the coming Monday, midnight.
std::string EventWeekEnd() {
    // Starts from tomorrow, so on a Monday the result is the Monday seven days ahead and not the
    // midnight that has already passed; on a Sunday it is the next day.
    std::chrono::sys_days d = Today() + std::chrono::days(1);
    while (std::chrono::weekday(d) != std::chrono::Monday) d += std::chrono::days(1);
    return BackendDate(d);
}
// A claimed daily reward comes back at the next midnight.
std::string NextDailyReward() { return BackendDate(Today() + std::chrono::days(1)); }
// The data files mark event ends with a far-future placeholder; they are served as the end of the
// running week, as a live backend would.
constexpr const char* kEventEndPlaceholder = "2030-01-01 00:00:00.000000";
// Walks the whole document and rewrites it in place. Only a string under the key "date" that
// equals the placeholder exactly is replaced; other values are descended into, and plain values
// end the recursion because neither branch takes them.
void ServeEventEnds(json& node, const std::string& weekEnd) {
    if (node.is_object()) {
        for (auto& [k, v] : node.items()) {
            if (k == "date" && v.is_string() && v.get<std::string>() == kEventEndPlaceholder)
                v = weekEnd;
            else
                ServeEventEnds(v, weekEnd);
        }
    } else if (node.is_array()) {
        for (auto& v : node) ServeEventEnds(v, weekEnd);
    }
}

// One license with the item's id is enough; its quantity is not looked at. A user without a
// license array owns nothing.
bool Owns(const json& user, long long itemId) {
    if (!user.contains("licenses") || !user["licenses"].is_array()) return false;
    for (const auto& l : user["licenses"])
        if (l.is_object() && l.value("item_id", 0LL) == itemId) return true;
    return false;
}

// An offer of items only, each already licensed to the user, has nothing left to sell them.
bool OwnsEveryItemOf(const json& user, const json& offer) {
    // An empty reward list must be turned away here, because the loop below would find nothing
    // missing and report the offer as fully owned.
    if (!offer.contains("rewards") || !offer["rewards"].is_array() || offer["rewards"].empty()) return false;
    // One reward that is not an owned item decides the answer: an owned item bundled with 100
    // coins is still worth selling, so the result is false.
    for (const auto& reward : offer["rewards"])
        if (!reward.is_object() || reward.value("type", "") != "item" || !Owns(user, reward.value("itemId", 0LL)))
            return false;
    return true;
}

// Splits a query string or form body into pairs, keeping their order and any duplicates.
// "a=1&b&&c=" gives (a, 1), (b, empty) and (c, empty).
std::vector<std::pair<std::string, std::string>> ParsePairs(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        std::size_t end = text.find('&', start);
        if (end == std::string::npos) end = text.size();
        std::string item = text.substr(start, end - start);
        if (!item.empty()) {
            // Only the first '=' separates, so "k=a=b" has the value "a=b". Unescaping comes after
            // the split, which keeps an escaped '&' or '=' inside its name or value.
            std::size_t eq = item.find('=');
            std::string name = eq == std::string::npos ? item : item.substr(0, eq);
            std::string value = eq == std::string::npos ? "" : item.substr(eq + 1);
            out.emplace_back(web::UrlUnescape(name, true), web::UrlUnescape(value, true));
        }
        // The last item ends at the end of the text. After a trailing '&' the loop runs once more
        // on an empty item, which is dropped.
        if (end >= text.size()) break;
        start = end + 1;
    }
    return out;
}

// Empty parts are dropped, so "/user//login/" gives "user" and "login". Each part is unescaped
// after the split, so an escaped slash stays inside its segment.
std::vector<std::string> Segments(const std::string& path) {
    std::vector<std::string> out;
    std::stringstream in(path);
    std::string part;
    while (std::getline(in, part, '/')) {
        if (!part.empty()) out.push_back(web::UrlUnescape(part));
    }
    return out;
}

// The first of several equal names wins. A missing name and an empty value both give an empty
// string; Has tells them apart.
std::string Find(const std::vector<std::pair<std::string, std::string>>& pairs, const std::string& name) {
    for (const auto& [k, v] : pairs) {
        if (k == name) return v;
    }
    return {};
}

bool Has(const std::vector<std::pair<std::string, std::string>>& pairs, const std::string& name) {
    for (const auto& entry : pairs) {
        if (entry.first == name) return true;
    }
    return false;
}

// Reads leading digits as stoll does, so "12abc" gives 12. Text without a number and values out of
// range throw there and become 0 here.
long long ToInt(const std::string& text) {
    try {
        return std::stoll(text);
    } catch (...) {
        return 0;
    }
}

BackendStandIn::Reply Json(const json& body, int status = 200) {
    BackendStandIn::Reply reply;
    reply.status = status;
    reply.body = body.dump();
    return reply;
}

// The default HTTP status is 200: the client then learns of the refusal from the body's "status"
// field. Callers pass another code where the HTTP status should tell it too.
BackendStandIn::Reply Refusal(const std::string& message, int status = 200) {
    return Json(json{{"status", "error"}, {"message", message}}, status);
}

// Takes the body by value and overwrites any "status" it already carries.
json Success(json body = json::object()) {
    body["status"] = "success";
    return body;
}

// The entry of doc[list] with that id, pointing into doc.
const json* FindById(const json& doc, const std::string& list, long long id) {
    // Indexing a const json needs the key to exist, so contains comes first. The returned pointer
    // is valid only while doc lives and its list is unchanged.
    if (!doc.is_object() || !doc.contains(list) || !doc[list].is_array()) return nullptr;
    for (const auto& entry : doc[list]) {
        if (entry.is_object() && entry.value("id", -1LL) == id) return &entry;
    }
    return nullptr;
}

// The client's return address: its listener on the loopback interface, "http://127.0.0.1:<port>/".
bool IsLoopbackReturn(const std::string& uri) {
    const std::string prefix = "http://127.0.0.1:";
    // The prefix ends in ':', so the prefix alone fails the test for the final slash.
    if (uri.rfind(prefix, 0) != 0 || uri.back() != '/') return false;
    // What stands between the prefix and the final slash must be the port alone. A longer path or
    // a query would end up in this text and fail the length or digit test.
    const std::string port = uri.substr(prefix.size(), uri.size() - prefix.size() - 1);
    // At most five characters, all digits, is what lets stoi below run without throwing; it then
    // accepts 1 to 65535.
    if (port.empty() || port.size() > 5) return false;
    for (char c : port)
        if (c < '0' || c > '9') return false;
    return std::stoi(port) > 0 && std::stoi(port) < 65536;
}

// A login's state: letters and digits only, as the client draws it.
bool IsPlainToken(const std::string& text) {
    if (text.empty() || text.size() > 128) return false;
    // The cast matters because isalnum is undefined for negative values, which a plain char may
    // hold for non-ASCII bytes.
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// Both kinds of quote are escaped as well, since the results are placed in attribute values and
// not only between tags.
std::string HtmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The provider's sign-in page: who is signed in, and a form that posts the login back.
std::string SignInPage(const std::string& provider, const std::string& account, const std::string& redirect,
                       const std::string& state) {
    // The fallback is fixed text and needs no escaping; the account name comes from user data and
    // does.
    const std::string who = account.empty() ? "the stand-in account" : HtmlEscape(account);
    // The hidden fields carry state and redirect_uri through the form under the names the GET had
    // in its query, so the login route reads both methods alike. The provider is escaped twice:
    // once for the URL path, then for the attribute around it.
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Log in</title></head>\n"
           "<body style=\"font-family:sans-serif;text-align:center;margin-top:10%\">\n"
           "<h1>Log in</h1>\n<p>Stand-in " +
           HtmlEscape(provider) + " account: <b>" + who +
           "</b></p>\n"
           "<form method=\"post\" action=\"/user/login/" +
           HtmlEscape(web::UrlEscape(provider)) +
           "\">\n"
           "<input type=\"hidden\" name=\"state\" value=\"" +
           HtmlEscape(state) +
           "\">\n"
           "<input type=\"hidden\" name=\"redirect_uri\" value=\"" +
           HtmlEscape(redirect) +
           "\">\n"
           "<button type=\"submit\" id=\"login\">Log in</button>\n</form>\n</body></html>\n";
}

}  // namespace

BackendStandIn::BackendStandIn() : BackendStandIn(DefaultDataDir(), DefaultGameDataFile()) {}

BackendStandIn::BackendStandIn(std::string dataDir, std::string gameDataFile)
    : dataDir_(std::move(dataDir)), gameDataFile_(std::move(gameDataFile)) {
    // The users are read once, here, and later changes stay in memory. A missing or malformed file
    // leaves the table empty, entries without a string key are skipped, and of two entries with
    // the same key the later one stays.
    json users = LoadJson("users.json");
    if (users.is_array()) {
        for (const auto& user : users) {
            if (user.is_object() && user.contains("key") && user["key"].is_string()) {
                users_[user["key"].get<std::string>()] = user;
            }
        }
    }
}

// The listening thread must be joined before the members go: destroying a joinable std::thread
// ends the process.
BackendStandIn::~BackendStandIn() { Stop(); }

std::string BackendStandIn::DefaultDataDir() { return CLIENT_SOURCE_DIR "/tools/standin/backend/data"; }

// The slashes in this path make LoadJson take it as it stands; a bare file name would be looked up
// in the data directory.
std::string BackendStandIn::DefaultGameDataFile() { return CLIENT_RESOURCE_DIR "/Data/Moltrane-data/game.json"; }

// While a server exists this returns true and ignores the port given. Port 0 asks for any free
// port, which Domain then reports.
bool BackendStandIn::Start(int port) {
    if (server_) return true;
    server_ = std::make_unique<httplib::Server>();
    // The handler keeps a pointer to this object, so the object has to outlive the listening
    // thread; Stop sees to that.
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
    // One request per connection, so that Stop() never waits on an idle keep-alive connection.
    server_->set_keep_alive_max_count(1);
    // The pattern matches every path, so routing is left to Answer and Sample, which can also log
    // and refuse unknown paths.
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    server_->Delete(".*", handler);
    server_->Put(".*", handler);
    // Binding happens on the caller's thread, so the port is known, or the failure reported,
    // before Start returns.
    if (port == 0) {
        port_ = server_->bind_to_any_port("127.0.0.1");
    } else {
        port_ = server_->bind_to_port("127.0.0.1", port) ? port : -1;
    }
    // Both ways of binding report failure as a port that is not positive. Dropping the server here
    // lets a later Start try again.
    if (port_ <= 0) {
        server_.reset();
        port_ = 0;
        return false;
    }
    // listen_after_bind blocks until the server is stopped, hence its own thread. The wait after
    // it keeps Start from returning before the server runs, so the caller can connect, or call
    // Stop, straight away.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

// The order matters: stop makes the listening call return, join waits for that, and only then may
// the server be destroyed. Users, claims, prepared replies and the request log survive, so a later
// Start carries on with them.
void BackendStandIn::Stop() {
    if (!server_) return;
    server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
    port_ = 0;
}

// Host and port without a scheme. The port reads 0 while no server is running.
std::string BackendStandIn::Domain() const { return "127.0.0.1:" + std::to_string(port_); }

// The reply is served for each request to that path, whatever its method or query, until it is
// replaced or cleared. The path is compared as sent, still escaped.
void BackendStandIn::Script(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    scripts_[path] = std::move(reply);
}

// A queued reply is served once, in the order queued, ahead of a scripted one. With A scripted and
// B queued, the next three requests get B, A, A.
void BackendStandIn::Queue(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    queued_[path].push_back(std::move(reply));
}

void BackendStandIn::ClearScripts() {
    std::lock_guard lock(mutex_);
    scripts_.clear();
    queued_.clear();
}

// Returns a copy, because server threads may append to the log as soon as the lock is released.
std::vector<BackendStandIn::Received> BackendStandIn::Requests() const {
    std::lock_guard lock(mutex_);
    return received_;
}

// Counts by path alone: requests that differ in method or query count together.
std::size_t BackendStandIn::CountRequests(const std::string& path) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& r : received_) n += r.path == path ? 1 : 0;
    return n;
}

void BackendStandIn::ClearRequests() {
    std::lock_guard lock(mutex_);
    received_.clear();
}

// Replaces the whole stored user of that key, licenses and balances included. A value without a
// string key is ignored.
void BackendStandIn::PutUser(const json& user) {
    std::lock_guard lock(mutex_);
    if (user.is_object() && user.contains("key") && user["key"].is_string()) {
        users_[user["key"].get<std::string>()] = user;
    }
}

// An empty key makes the login use the first user in the table; a key that matches no user makes
// it answer "No account".
void BackendStandIn::SetLoginUser(const std::string& key) {
    std::lock_guard lock(mutex_);
    loginUser_ = key;
}

// Gives a copy, or a null value when the key is unknown.
json BackendStandIn::User(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = users_.find(key);
    return it == users_.end() ? json() : it->second;
}

json BackendStandIn::LoadJson(const std::string& name) const {
    // A name with a slash is a full path; a bare name is looked up in the data directory.
    std::ifstream in(name.find('/') == std::string::npos ? dataDir_ + "/" + name : name);
    if (!in) return json();
    // With exceptions switched off, a syntax error gives a discarded value. It is turned into
    // null, so callers test one value for both a missing and a malformed file.
    json out = json::parse(in, nullptr, false);
    if (out.is_discarded()) return json();
    // Done at each load, so the dates served move on when a running server passes into a new week.
    ServeEventEnds(out, EventWeekEnd());
    return out;
}

void BackendStandIn::Handle(const httplib::Request& req, httplib::Response& res) {
    Received received;
    received.method = req.method;
    received.target = req.target;
    // Without a '?' the position is npos, and substr then takes the whole target as the path.
    auto q = req.target.find('?');
    received.path = req.target.substr(0, q);
    received.query = q == std::string::npos ? "" : req.target.substr(q + 1);
    received.queryParams = ParsePairs(received.query);
    received.contentType = req.get_header_value("Content-Type");
    received.body = req.body;
    // Only the start of the header is compared, since a boundary or charset may follow the media
    // type.
    if (received.contentType.rfind("multipart/form-data", 0) == 0) {
        received.multipart = true;
        for (const auto& [name, file] : req.files) received.form.emplace_back(name, file.content);
    } else if (received.contentType.rfind("application/x-www-form-urlencoded", 0) == 0) {
        received.form = ParsePairs(req.body);
    }

    // The delay is slept after Answer has returned and released the lock, so a slow reply does not
    // hold up other requests or the caller's own calls.
    Reply reply = Answer(received);
    if (reply.delay.count() > 0) std::this_thread::sleep_for(reply.delay);
    res.status = reply.status;
    // For a redirect the reply's body holds the target address. It goes into the Location header
    // and no content is sent.
    if (reply.status >= 300 && reply.status < 400) {
        res.set_header("Location", reply.body);
        return;
    }
    // JSON answers are compressed here, in brotli where the client takes it, at a server's
    // on-the-fly quality. Their content type names the charset, which keeps the HTTP library from
    // compressing them again (at its slowest quality, and even for a coding refused with q=0).
    if (reply.contentType == "application/json") {
        const char* type = "application/json; charset=utf-8";
        // Set for the plain form as well as the compressed one, so that a cache keeps them apart
        // by what the client accepts.
        res.set_header("Vary", "Accept-Encoding");
        if (!reply.body.empty() && AcceptsCoding(req.get_header_value("Accept-Encoding"), "br")) {
            // When compression yields nothing, the plain body below is sent instead.
            if (auto compressed = BrotliOnTheFly(reply.body)) {
                res.set_header("Content-Encoding", "br");
                res.set_content(std::move(*compressed), type);
                return;
            }
        }
        res.set_content(reply.body, type);
        return;
    }
    res.set_content(reply.body, reply.contentType.c_str());
}

BackendStandIn::Reply BackendStandIn::Answer(const Received& received) {
    {
        std::lock_guard lock(mutex_);
        // Logged before a reply is chosen, so requests answered by a script or the queue are
        // counted too.
        received_.push_back(received);
        auto queued = queued_.find(received.path);
        // A used-up queue stays in the map as an empty list, so finding the path is not enough.
        if (queued != queued_.end() && !queued->second.empty()) {
            // Copied out first, because pop_front destroys the element.
            Reply reply = queued->second.front();
            queued->second.pop_front();
            return reply;
        }
        auto scripted = scripts_.find(received.path);
        if (scripted != scripts_.end()) return scripted->second;
    }
    // The block above ends before this call because Sample locks mutex_ itself.
    return Sample(received);
}

BackendStandIn::Reply BackendStandIn::Sample(const Received& r) {
    const auto seg = Segments(r.path);
    const bool get = r.method == "GET";
    const bool post = r.method == "POST";
    // A segment past the end reads as empty, so routes can compare positions without checking the
    // length first.
    auto at = [&](std::size_t i) -> std::string { return i < seg.size() ? seg[i] : std::string(); };
    // Held for the whole answer: a balance check and its deduction form one step, and pointers
    // into users_ stay valid until the reply is built.
    std::lock_guard lock(mutex_);
    // /user/login/{provider}: GET serves the provider's sign-in page, whose form posts back here;
    // the POST signs the account in and sends the browser to the client's loopback return address.
    if ((get || post) && at(0) == "user" && at(1) == "login" && seg.size() == 3) {
        const auto& fields = post ? r.form : r.queryParams;
        const std::string redirect = Find(fields, "redirect_uri");
        const std::string state = Find(fields, "state");
        // Checked before anything is sent back, because the POST appends the user's key to this
        // address.
        if (!IsLoopbackReturn(redirect)) return Refusal("Invalid redirect", 400);
        if (!IsPlainToken(state)) return Refusal("Invalid state", 400);
        // Without a chosen login user the first one in the table signs in. An empty table ends up
        // at the same "No account" answer as an unknown key.
        auto it = loginUser_.empty() ? users_.begin() : users_.find(loginUser_);
        if (it == users_.end()) return Refusal("No account", 404);
        Reply reply;
        if (get) {
            reply.contentType = "text/html; charset=utf-8";
            const json& account = it->second;
            auto text = [&](const char* field) {
                return account.contains(field) && account[field].is_string() ? account[field].get<std::string>()
                                                                             : std::string();
            };
            // The friend code is shown if there is one, else the name; with neither, SignInPage
            // puts in its own text.
            std::string shown = text("friend_code");
            if (shown.empty()) shown = text("name");
            reply.body = SignInPage(at(2), shown, redirect, state);
            return reply;
        }
        // Status 303 makes the browser follow the form's POST with a GET. Handle sends the body as
        // the Location header.
        reply.status = 303;
        // The address was checked to end in '/', so the query can be appended directly.
        reply.body = redirect + "?userKey=" + web::UrlEscape(it->first) + "&state=" + web::UrlEscape(state);
        return reply;
    }
    if (at(0) != "api") return Refusal("Not found", 404);

    auto userFor = [&](const std::string& key) -> json* {
        auto it = users_.find(key);
        return it == users_.end() ? nullptr : &it->second;
    };
    // Copies the user as it is at this moment, so it has to be called after the grants for the
    // client to see them.
    auto withUser = [&](json* user, json rewards) {
        return Json(Success({{"user", *user}, {"rewards", std::move(rewards)}}));
    };
    // Adds one reward to the user, scaled by times: 100 coins granted three times add 300. A
    // missing quantity counts as 1.
    auto grant = [&](json& user, const json& reward, long long times) {
        std::string type = reward.value("type", "");
        long long quantity = reward.value("quantity", 1LL) * times;
        if (type == "coins" || type == "gems") {
            user[type] = user.value(type, 0LL) + quantity;
        } else if (type == "pack") {
            // Indexing adds a null entry when the user has no packs yet; the next line turns that
            // into an array.
            json& packs = user["packs"];
            if (!packs.is_array()) packs = json::array();
            long long packId = reward.value("packId", 0LL);
            for (auto& p : packs) {
                // A pack already held is topped up in its entry: 2 held and 1 granted give one
                // entry of 3.
                if (p.value("pack_id", 0LL) == packId) {
                    p["quantity"] = p.value("quantity", 0LL) + quantity;
                    return;
                }
            }
            packs.push_back(
                {{"id", static_cast<long long>(packs.size()) + 1}, {"pack_id", packId}, {"quantity", quantity}});
        } else {
            // Any other type is taken as an item and adds one license, whatever the quantity or
            // times.
            json& licenses = user["licenses"];
            if (!licenses.is_array()) licenses = json::array();
            long long itemId = reward.value("itemId", 0LL);
            licenses.push_back(
                {{"id", static_cast<long long>(licenses.size()) + 1}, {"item_id", itemId}, {"quantity", 1}});
        }
    };

    // /api/session/start, /api/data/game
    if (get && at(1) == "session" && at(2) == "start") {
        json session = LoadJson("session.json");
        return session.is_null() ? Refusal("No session data", 500) : Json(session);
    }
    if (get && at(1) == "data" && at(2) == "game") {
        json game = LoadJson(gameDataFile_);
        if (!game.is_object()) return Refusal("No game data", 500);
        // A status in the data file itself is kept.
        if (!game.contains("status")) game["status"] = "success";
        return Json(game);
    }
    // /api/profile/{friendCode}
    if (get && at(1) == "profile" && seg.size() == 3) {
        // Users are keyed by their key, so a friend code needs a search. The segment was
        // unescaped, so "Ann%237" finds "Ann#7". Requiring three segments means the code is not
        // empty and cannot match a user who has none.
        for (const auto& [key, user] : users_) {
            if (user.value("friend_code", "") == at(2)) {
                // Only these fields are shown to others; the key, balances and licenses stay out
                // of the reply.
                json shown = {{"id", user.value("id", 0)},
                              {"friend_code", user["friend_code"]},
                              {"avatar", user.value("avatar", "")},
                              {"level", user.value("level", 0)},
                              {"experience", user.value("experience", 0)}};
                json stats = LoadJson("profile-stats.json");
                return Json(Success({{"user", shown}, {"stats", stats.is_object() ? stats : json::object()}}));
            }
        }
        return Refusal("Profile not found");
    }
    // /api/shop/...
    if (at(1) == "shop") {
        std::string key = Find(r.queryParams, "userKey");
        if (get && at(2) == "available") {
            json shop = LoadJson("shop.json");
            if (shop.is_null()) return Refusal("No shop data", 500);
            // An item the user holds a license for is no longer for sale to that user.
            if (const json* user = userFor(key)) {
                // The shop was loaded for this request, so marking offers changes this reply only.
                // An unknown user key gets the list as the file has it.
                if (shop.contains("items") && shop["items"].is_array())
                    for (auto& item : shop["items"])
                        if (Owns(*user, item.value("id", 0LL))) item["can_purchase"] = false;
                // So are the deals that would only sell such items again.
                for (const char* list : {"deals", "timed_deals", "user_deals"})
                    if (shop.contains(list) && shop[list].is_array())
                        for (auto& deal : shop[list])
                            if (OwnsEveryItemOf(*user, deal)) deal["can_purchase"] = false;
            }
            return Json(shop);
        }
        if (post && at(2) == "unity" && at(3) == "handle") {
            json* user = userFor(key);
            if (!user) return Refusal("Unauthorized", 401);
            // A receipt of the test store: {"Store", "TransactionID", "Payload": the product sku}.
            json receipt = json::parse(Find(r.form, "receipt"), nullptr, false);
            // A receipt that is not valid JSON parses to a discarded value, which fails the object
            // test like any other wrong shape.
            if (!receipt.is_object() || !receipt.contains("TransactionID") || !receipt["TransactionID"].is_string() ||
                !receipt.contains("Payload") || !receipt["Payload"].is_string())
                return Refusal("Invalid receipt");
            // The user's key is part of the record, so the same transaction id from two users
            // counts as two purchases.
            const std::string transaction = key + "/" + receipt["TransactionID"].get<std::string>();
            if (creditedTransactions_.count(transaction)) return Refusal("Receipt already handled");
            json shop = LoadJson("shop.json");
            // Points into shop, which therefore has to stay alive and unchanged until the rewards
            // are copied.
            const json* product = nullptr;
            if (shop.contains("iaps") && shop["iaps"].is_array())
                for (const auto& iap : shop["iaps"])
                    if (iap.value("sku", "") == receipt["Payload"].get<std::string>()) product = &iap;
            if (!product) return Refusal("Invalid receipt");
            json rewards = product->value("rewards", json::array());
            // Every item is checked before the first grant, so a refusal leaves the user unchanged
            // and the transaction unrecorded.
            for (const auto& reward : rewards) {
                if (reward.value("type", "") != "item") continue;
                // Indexing adds a null entry when the user has no licenses; the array test then
                // passes over it.
                const json& licenses = (*user)["licenses"];
                if (licenses.is_array())
                    for (const auto& l : licenses)
                        if (l.value("item_id", 0LL) == reward.value("itemId", 0LL))
                            return Refusal("Item already owned");
            }
            for (const auto& reward : rewards) grant(*user, reward, 1);
            // Recorded under the same lock as the grants, so a repeat of the receipt is refused
            // above.
            creditedTransactions_.insert(transaction);
            return withUser(user, rewards);
        }
        // Other shop posts are acknowledged and change nothing.
        if (post) return Json(Success());
    }
    // /api/reward/..., /api/quest/...
    if (at(1) == "reward" || at(1) == "quest") {
        std::string key = Find(r.queryParams, "userKey");
        if (get && at(2) == "available") {
            json body = LoadJson(at(1) == "reward" ? "rewards.json" : "quests.json");
            if (body.is_null()) return Refusal("No data", 500);
            // What this user claimed so far in this run.
            if (at(1) == "reward" && dailyClaims_.count(key) && body.contains("types") && body["types"].is_array())
                for (auto& type : body["types"])
                    if (type.value("name", "") == "daily_login") {
                        // The file's index is moved on by the claims made: 2 in the file and one
                        // claim give 3.
                        type["next_reward_index"] = type.value("next_reward_index", 0) + dailyClaims_[key];
                        type["next_at"] = {{"date", NextDailyReward()}, {"timezone_type", "3"}, {"timezone", "UTC"}};
                        type["is_available"] = false;
                    }
            // The claimed mark is set on the copy loaded for this reply, and only in quests that
            // have a "personal" object.
            if (at(1) == "quest" && body.contains("quests") && body["quests"].is_array())
                for (auto& quest : body["quests"])
                    if (claimedQuests_.count({key, quest.value("id", 0LL)}) && quest.contains("personal") &&
                        quest["personal"].is_object())
                        quest["personal"]["has_claimed"] = true;
            return Json(body);
        }
        // The lists above are served without a known user; the claims below need one.
        json* user = userFor(key);
        if (!user) return Refusal("Unauthorized", 401);
        if (post && at(1) == "reward" && at(3) == "claim") {
            // Indexing creates a count of 0 for a new key, so the first claim passes. The count is
            // not reset, so a user gets one daily claim for the life of this object.
            if (dailyClaims_[key] > 0) return Refusal("Reward not available yet");
            ++dailyClaims_[key];
            json reward = {{"type", "coins"}, {"quantity", 50}, {"origin", "daily_login"}};
            grant(*user, reward, 1);
            return Json(
                Success({{"user", *user},
                         {"rewards", json::array({reward})},
                         {"is_available", false},
                         {"claimed", 1},
                         {"total", 7},
                         {"next_at", {{"date", NextDailyReward()}, {"timezone_type", "3"}, {"timezone", "UTC"}}}}));
        }
        if (post && at(1) == "quest" && at(3) == "claim") {
            json quests = LoadJson("quests.json");
            const json* quest = FindById(quests, "quests", ToInt(at(2)));
            if (!quest) return Refusal("Quest not found");
            // The insert tests and records in one step: it reports false when this user already
            // claimed the quest. It comes after the lookup, so unknown ids are not recorded.
            if (!claimedQuests_.insert({key, ToInt(at(2))}).second) return Refusal("Quest already claimed");
            json rewards = quest->value("rewards", json::array());
            for (const auto& reward : rewards) grant(*user, reward, 1);
            return withUser(user, rewards);
        }
    }
    // /api/user/{key}/...
    if (at(1) == "user" && seg.size() >= 3) {
        // In these routes the user's key is a path segment and not a query parameter.
        json* user = userFor(at(2));
        if (!user) return Refusal("Unauthorized", 401);
        if (get && seg.size() == 3) return Json(Success({{"user", *user}}));
        if (get && at(3) == "storage") {
            return Json(Success({{"fishingExperience", 0},
                                 {"fishingCredits", 0},
                                 {"fishingInventory", json::array()},
                                 {"fishingEquipped", json::object()},
                                 {"fishingCollection", json::object()}}));
        }
        if (post && at(3) == "friend-code" && at(4) == "update") {
            std::string name = Find(r.form, "name");
            // '#' is refused because it separates the name from the number added next. The counter
            // is shared by all users, so two called Ann get different codes, such as Ann#7 and
            // Ann#8.
            if (name.empty() || name.find('#') != std::string::npos) return Refusal("Invalid name");
            (*user)["friend_code"] = name + "#" + std::to_string(nextFriendCode_++);
            return Json(Success({{"user", *user}}));
        }
        // The avatar comes from the query, whereas the name above comes from the form.
        if (post && at(3) == "avatar" && at(4) == "update") {
            (*user)["avatar"] = Find(r.queryParams, "avatar");
            return Json(Success({{"user", *user}}));
        }
        if (post && at(3) == "buy") {
            json shop = LoadJson("shop.json");
            // A missing, unreadable, zero or negative quantity becomes 1, so the costs below
            // cannot turn into a credit through it.
            long long quantity = std::max(1LL, ToInt(Find(r.form, "quantity")));
            const json* offer = nullptr;
            std::string kind;
            for (const auto& [field, list] :
                 std::vector<std::pair<std::string, std::string>>{{"itemId", "items"},
                                                                  {"packId", "packs"},
                                                                  {"dealId", "deals"},
                                                                  {"timedDealId", "timed_deals"},
                                                                  {"userDealId", "user_deals"}}) {
                // If several of these fields are sent, the last in the list order decides. Has is
                // used so that a field with an empty value still selects its list.
                if (Has(r.form, field)) {
                    offer = FindById(shop, list, ToInt(Find(r.form, field)));
                    kind = list;
                }
            }
            if (!offer) return Refusal("Offer not found");
            // Packs are left out of both ownership checks and can be bought again and again.
            if (kind == "items" && Owns(*user, offer->value("id", 0LL))) return Refusal("Item already owned");
            if (kind != "items" && kind != "packs" && OwnsEveryItemOf(*user, *offer))
                return Refusal("Item already owned");
            long long coins = offer->value("cost_coins", 0LL) * quantity;
            long long gems = offer->value("cost_gems", 0LL) * quantity;
            // Both balances are checked before either is reduced, so a refusal takes nothing. At
            // 250 coins each, a quantity of 2 needs 500.
            if (user->value("coins", 0LL) < coins) return Refusal("Not enough coins");
            if (user->value("gems", 0LL) < gems) return Refusal("Not enough gems");
            (*user)["coins"] = user->value("coins", 0LL) - coins;
            (*user)["gems"] = user->value("gems", 0LL) - gems;
            json rewards = json::array();
            if (kind == "items") {
                rewards.push_back({{"type", "item"},
                                   {"itemId", offer->value("id", 0)},
                                   {"itemSku", offer->value("sku", "")},
                                   {"quantity", quantity}});
            } else if (kind == "packs") {
                rewards.push_back({{"type", "pack"},
                                   {"packId", offer->value("id", 0)},
                                   {"packSku", offer->value("sku", "")},
                                   {"quantity", quantity}});
            } else {
                rewards = offer->value("rewards", json::array());
            }
            // For items and packs the reward already holds the quantity, so it is granted once: 3
            // packs add 3. A deal's rewards are those of a single deal and are multiplied: 100
            // coins in a deal bought 3 times add 300.
            for (const auto& reward : rewards) grant(*user, reward, kind == "items" || kind == "packs" ? 1 : quantity);
            return withUser(user, rewards);
        }
        if (post && at(3) == "pack" && at(4) == "open") {
            long long packId = ToInt(Find(r.form, "packId"));
            json& packs = (*user)["packs"];
            if (packs.is_array()) {
                for (auto& p : packs) {
                    // Entries with nothing left are passed over.
                    if (p.value("pack_id", 0LL) == packId && p.value("quantity", 0LL) > 0) {
                        p["quantity"] = p.value("quantity", 0LL) - 1;
                        // The list holds the packs not yet opened: the last one opened leaves it.
                        if (p.value("quantity", 0LL) == 0) {
                            // The id is copied first because erasing shifts the elements that p
                            // refers to. After that neither p nor the loop may be used again, and
                            // each path from here returns.
                            const long long left = p.value("id", 0LL);
                            packs.erase(std::remove_if(packs.begin(), packs.end(),
                                                       [left](const json& q) { return q.value("id", 0LL) == left; }),
                                        packs.end());
                        }
                        json shop = LoadJson("shop.json");
                        const json* pack = FindById(shop, "packs", packId);
                        json rewards = json::array();
                        // A pack the shop does not list still opens and is used up, with an empty
                        // reward list.
                        if (pack && pack->contains("rewards") && (*pack)["rewards"].is_array() &&
                            !(*pack)["rewards"].empty()) {
                            // The first listed reward is the one given, so a pack gives the same
                            // item each time. The shop's item_id and item_sku are renamed to the
                            // itemId and itemSku that grant and the client's replies use.
                            const json& first = (*pack)["rewards"][0];
                            rewards.push_back({{"type", "item"},
                                               {"itemId", first.value("item_id", 0)},
                                               {"itemSku", first.value("item_sku", "")}});
                        }
                        for (const auto& reward : rewards) grant(*user, reward, 1);
                        return withUser(user, rewards);
                    }
                }
            }
            return Refusal("No pack to open");
        }
    }
    // /api/validate/discord/{token}
    if (post && at(1) == "validate" && at(2) == "discord") {
        // Any non-empty token is accepted and stands for the first user in the table, so the table
        // must not be empty for the line below.
        if (at(3).empty() || users_.empty()) return Refusal("Invalid token");
        const json& user = users_.begin()->second;
        return Json(Success({{"user", {{"id", user.value("id", 0)}, {"key", user.value("key", "")}}}}));
    }
    // Also reached from the branches above when their path begins with a known name but no action
    // in it matched.
    return Refusal("Not found", 404);
}

}  // namespace standin
