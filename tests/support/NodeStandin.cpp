/*
 * Runs a Node script as a child process and talks to its control paths over HTTP on loopback. The
 * constructor waits for the script to print its port, which every later request uses, so control
 * calls need a successful start and must come before Stop. Failures are recorded as test failures
 * and do not throw.
 */
#include "tests/support/NodeStandin.h"

#include <gtest/gtest.h>
#include <curl/curl.h>

#include <filesystem>

namespace testsupport {

namespace {
const std::string kDir = std::string(CLIENT_SOURCE_DIR) + "/tools/standin/gateway";
}

NodeStandin::NodeStandin(const std::string& script, std::vector<std::string> args) {
    // Checked first so that missing packages give a clear message; port_ stays 0 and Started() is
    // false.
    if (!std::filesystem::exists(kDir + "/node_modules/socket.io")) {
        ADD_FAILURE() << "run `npm ci` in tools/standin/gateway first";
        return;
    }
    std::vector<std::string> argv{"node", script};
    argv.insert(argv.end(), args.begin(), args.end());
    process_ = std::make_unique<ChildProcess>(argv, kDir);
    // The script reports its port itself, so the test needs no fixed number that another process
    // might hold.
    auto line = process_->WaitForLinePrefix("port=", std::chrono::seconds(30));
    if (!line) {
        ADD_FAILURE() << script << " did not start: " << process_->Output();
        return;
    }
    port_ = std::stoi(*line);
}

NodeStandin::~NodeStandin() { Stop(); }

void NodeStandin::Stop() {
    if (process_) process_->Stop();
    // Dropping the process makes a second Stop harmless, as when the destructor follows an
    // explicit one.
    process_.reset();
}

static size_t Collect(char* data, size_t size, size_t n, void* out) {
    static_cast<std::string*>(out)->append(data, size * n);
    // curl aborts the transfer when the callback returns a count other than the bytes it was
    // given.
    return size * n;
}

// A null body sends a GET and any other a POST, which is why Clear and DisconnectAll pass an empty
// object.
static nlohmann::json Call(int port, const std::string& path, const nlohmann::json& body = nullptr) {
    CURL* curl = curl_easy_init();
    std::string url = "http://127.0.0.1:" + std::to_string(port) + path;
    std::string answer;
    std::string payload = body.is_null() ? std::string() : body.dump();
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 5L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // curl keeps the pointer and does not copy the text, so payload must live until the transfer
    // is done.
    if (!body.is_null()) curl_easy_setopt(curl, CURLOPT_POSTFIELDS, payload.c_str());
    const CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    if (rc != CURLE_OK || status != 200) {
        ADD_FAILURE() << "gateway control " << path << " failed";
        return nullptr;
    }
    // Text that is not JSON gives a discarded value, not an exception.
    return nlohmann::json::parse(answer, nullptr, false);
}

nlohmann::json NodeStandin::Received() const { return Call(port_, "/control/received"); }
void NodeStandin::Clear() const { Call(port_, "/control/clear", nlohmann::json::object()); }
void NodeStandin::Emit(const std::string& event, const nlohmann::json& args, const std::string& to) const {
    nlohmann::json body{{"event", event}, {"args", args}};
    if (!to.empty()) body["to"] = to;
    Call(port_, "/control/emit", body);
}
void NodeStandin::DisconnectAll() const { Call(port_, "/control/disconnect", nlohmann::json::object()); }

}  // namespace testsupport
