#pragma once
// A REST stand-in of the game backend on a loopback port chosen at run time. It serves the
// sample data (session, users, game data, shop catalogue, rewards, quests), records every
// request, and lets a test script the answer of a path (status, body, delay).
#include <chrono>
#include <deque>
#include <map>
#include <set>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace standin {

class BackendStandIn {
public:
    struct Received {
        std::string method;
        std::string target;                                            // path and query exactly as sent (still escaped)
        std::string path;                                              // target without the query, still escaped
        std::string query;                                             // after "?", still escaped
        std::vector<std::pair<std::string, std::string>> queryParams;  // decoded, in order
        std::vector<std::pair<std::string, std::string>> form;         // decoded, in order
        std::string contentType;
        std::string body;
        bool multipart = false;
    };

    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        std::chrono::milliseconds delay{0};  // a redirect (3xx) carries its target as the body
    };

    // dataDir holds the stand-in's own sample bodies; gameDataFile is the game data document.
    BackendStandIn();
    BackendStandIn(std::string dataDir, std::string gameDataFile);
    ~BackendStandIn();
    BackendStandIn(const BackendStandIn&) = delete;
    BackendStandIn& operator=(const BackendStandIn&) = delete;

    // Binds 127.0.0.1 on `port` (0: any free port) and serves from a thread of its own.
    bool Start(int port = 0);
    void Stop();
    int Port() const { return port_; }
    // "127.0.0.1:<port>", the domain a client points at.
    std::string Domain() const;

    // Every request whose path (escaped, without query) equals `path` gets `reply` from now on.
    void Script(const std::string& path, Reply reply);
    // One-shot replies for `path`, used in order before the persistent script or sample data.
    void Queue(const std::string& path, Reply reply);
    void ClearScripts();

    std::vector<Received> Requests() const;
    std::size_t CountRequests(const std::string& path) const;
    void ClearRequests();

    // Adds or replaces a user (by its "key") in the stand-in's account store.
    void PutUser(const nlohmann::json& user);
    nlohmann::json User(const std::string& key) const;

    // The account the stand-in's sign-in page ("/user/login/{provider}") signs in; empty: the
    // first user. The page shows a form; its submission sends the browser back to its redirect_uri
    // with the key and the state.
    void SetLoginUser(const std::string& key);

    static std::string DefaultDataDir();
    static std::string DefaultGameDataFile();

private:
    void Handle(const httplib::Request& req, httplib::Response& res);
    Reply Answer(const Received& received);
    Reply Sample(const Received& received);
    nlohmann::json LoadJson(const std::string& name) const;

    std::string dataDir_;
    std::string gameDataFile_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::map<std::string, Reply> scripts_;
    std::map<std::string, std::deque<Reply>> queued_;
    std::vector<Received> received_;
    std::map<std::string, nlohmann::json> users_;
    int nextFriendCode_ = 1001;
    std::string loginUser_;
    // Store transactions credited, daily rewards claimed and quests claimed, per user key.
    std::set<std::string> creditedTransactions_;
    std::map<std::string, int> dailyClaims_;
    std::set<std::pair<std::string, long long>> claimedQuests_;
};

}  // namespace standin
