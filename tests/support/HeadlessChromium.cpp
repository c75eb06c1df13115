/*
 * Starts the system's Chromium as a child process and drives it with JSON messages over a pair of
 * pipes. The constructor spawns it. Evaluate and Click first go through Attach, which finds a page
 * target and keeps its session id, and then through Call, which numbers a message, hands it to
 * Send and reads until the answer with that number arrives. Bytes read too early stay in pending_
 * for the next round. pid_ tells whether the browser is still to be reaped, while group_ outlives
 * it so that the destructor can end leftover helpers.
 */
#include "tests/support/HeadlessChromium.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testsupport {

using nlohmann::json;

std::string HeadlessChromium::Program() {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // An empty PATH entry traditionally means the current directory; it is skipped, so a
        // program lying there is not picked up by accident.
        if (dir.empty()) continue;
        const std::string candidate = dir + "/chromium";
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

HeadlessChromium::HeadlessChromium(const std::string& url) {
    const std::string program = Program();
    if (program.empty()) return;
    // The DevTools pipe: the browser reads commands on descriptor 3 and writes answers on 4.
    int commands[2], answers[2];
    // Close-on-exec keeps these descriptors out of the browser. The dup2 actions below make copies
    // on 3 and 4 without that flag, so those survive the exec.
    if (pipe2(commands, O_CLOEXEC) != 0) return;
    if (pipe2(answers, O_CLOEXEC) != 0) {
        close(commands[0]);
        close(commands[1]);
        return;
    }
    std::vector<std::string> args{program,
                                  "--headless",
                                  "--disable-gpu",
                                  "--disable-quic",
                                  "--no-first-run",
                                  "--disable-background-networking",
                                  "--disable-component-update",
                                  "--disable-sync",
                                  "--user-data-dir=" + dir_.File("profile"),
                                  "--remote-debugging-pipe"};
    // Chromium refuses to run as root while its sandbox is on.
    if (geteuid() == 0) args.push_back("--no-sandbox");
    args.push_back(url);
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not grow or change from here until the
    // spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const std::string log = dir_.File("chromium.log");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_adddup2(&actions, commands[0], 3);
    posix_spawn_file_actions_adddup2(&actions, answers[1], 4);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // With group 0 the child leads a new group whose id is its own pid. The destructor can then
    // signal the browser and its helpers together without hitting the test process.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    pid_t pid = 0;
    // When the spawn fails both ids stay -1: Started() is false, Call returns at once and the
    // destructor signals nobody.
    if (posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), environ) == 0) pid_ = group_ = pid;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    // The child's ends must be closed here. While this process held the write end of the answers,
    // read could not report the end of the stream after the browser exits.
    close(commands[0]);
    close(answers[1]);
    toBrowser_ = commands[1];
    fromBrowser_ = answers[0];
    // Non-blocking, so a read that finds nothing after poll returns to the loop in Call, where the
    // deadline is checked, and does not hang.
    fcntl(fromBrowser_, F_SETFL, fcntl(fromBrowser_, F_GETFL) | O_NONBLOCK);
}

HeadlessChromium::~HeadlessChromium() {
    if (toBrowser_ >= 0) close(toBrowser_);
    if (fromBrowser_ >= 0) close(fromBrowser_);
    if (group_ <= 0) return;
    kill(-group_, SIGTERM);
    // Attach may have reaped the browser already; there is then nothing to wait for, but its group
    // is still signalled.
    bool reaped = pid_ <= 0;
    // Up to 50 waits of 100 ms give the browser about five seconds to shut down before the kill.
    for (int i = 0; i < 50 && !reaped; ++i) {
        reaped = waitpid(pid_, nullptr, WNOHANG) == pid_;
        if (!reaped) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // Helpers of the browser left in its group go too.
    kill(-group_, SIGKILL);
    if (!reaped) waitpid(pid_, nullptr, 0);
}

bool HeadlessChromium::Send(const json& message) {
    std::string text = message.dump();
    // A zero byte ends each message on the DevTools pipe; Call splits the answers at the same
    // byte.
    text.push_back('\0');
    size_t done = 0;
    while (done < text.size()) {
        // A pipe may take just part of a long message, so writing goes on from the byte reached.
        const ssize_t n = write(toBrowser_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Returns the "result" object of the answer, or nothing on a timeout, an error answer, a failed
// write or an ended browser. With inPage the message carries the session id, so Attach must have
// succeeded before.
std::optional<json> HeadlessChromium::Call(const std::string& method, json params, bool inPage,
                                           std::chrono::milliseconds timeout) {
    if (pid_ <= 0) return std::nullopt;
    const int id = nextId_++;
    json message{{"id", id}, {"method", method}, {"params", std::move(params)}};
    if (inPage) message["sessionId"] = sessionId_;
    if (!Send(message)) return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Takes whole messages out of the buffer and leaves a partial one. With "A", a zero byte
        // and "B" pending, A is handled, two bytes are erased and B waits for its own zero byte.
        for (size_t end; (end = pending_.find('\0')) != std::string::npos;) {
            const std::string text = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            json answer = json::parse(text, nullptr, false);
            // Events carry no id and read as -1, which no call uses since ids start at 1. A late
            // answer to a call that timed out is dropped here too.
            if (!answer.is_object() || answer.value("id", -1) != id) continue;  // events and other calls
            if (answer.contains("error")) return std::nullopt;
            return answer.value("result", json::object());
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd p{fromBrowser_, POLLIN, 0};
        // A timeout or an interrupted poll goes round again, and the deadline check above decides
        // whether to give up.
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char buffer[65536];
        const ssize_t n = read(fromBrowser_, buffer, sizeof buffer);
        if (n == 0) return std::nullopt;  // the browser ended
        if (n > 0) pending_.append(buffer, static_cast<size_t>(n));
    }
}

// Polls until the browser offers a page, because the pipe can answer before the first page exists.
// The session is made once and reused by later calls.
bool HeadlessChromium::Attach(std::chrono::milliseconds timeout) {
    if (!sessionId_.empty()) return true;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        auto targets = Call("Target.getTargets", json::object(), false, std::chrono::seconds(5));
        if (targets && (*targets)["targetInfos"].is_array()) {
            for (const auto& t : (*targets)["targetInfos"]) {
                if (t.value("type", "") != "page") continue;
                auto attached =
                    Call("Target.attachToTarget", {{"targetId", t.value("targetId", "")}, {"flatten", true}}, false,
                         std::chrono::seconds(5));
                if (attached && attached->contains("sessionId")) {
                    sessionId_ = (*attached)["sessionId"].get<std::string>();
                    return true;
                }
            }
        }
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            // The process is reaped now, so its pid must not be waited for or reported as running
            // again.
            pid_ = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

std::optional<json> HeadlessChromium::Evaluate(const std::string& expression, std::chrono::milliseconds timeout) {
    if (!Attach(timeout)) return std::nullopt;
    // The timeout is given to attaching and to this call separately, so both together can take
    // longer than it.
    auto answer = Call("Runtime.evaluate", {{"expression", expression}, {"returnByValue", true}}, true, timeout);
    if (!answer || !answer->contains("result") || answer->contains("exceptionDetails")) return std::nullopt;
    const json& result = (*answer)["result"];
    // An expression such as undefined has no "value" and gives JSON null, which differs from the
    // empty optional of a failure.
    return result.contains("value") ? result["value"] : json();
}

bool HeadlessChromium::Click(const std::string& selector, std::chrono::milliseconds timeout) {
    // Dumping the selector as JSON yields a quoted, escaped script string, so quotes in it do not
    // break the expression. A box at x 100 with width 40 gives 120 as its centre; null means not
    // ready and keeps the loop going.
    const std::string where =
        "(() => { const e = document.querySelector(" + json(selector).dump() +
        "); if (!e || document.readyState !== 'complete') return null;"
        " const r = e.getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()";
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        auto centre = Evaluate(where, std::chrono::seconds(5));
        if (centre && centre->is_array() && centre->size() == 2) {
            const double x = (*centre)[0].get<double>(), y = (*centre)[1].get<double>();
            // Both halves must be answered. A failure ends the click without another try, as the
            // page may already have seen the press.
            for (const char* type : {"mousePressed", "mouseReleased"}) {
                json event{{"type", type}, {"x", x}, {"y", y}, {"button", "left"}, {"clickCount", 1}};
                if (!Call("Input.dispatchMouseEvent", event, true, std::chrono::seconds(5))) return false;
            }
            return true;
        }
        // Attach clears pid_ when it finds the browser gone, and waiting longer is then pointless.
        if (pid_ <= 0) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

std::string HeadlessChromium::Location() {
    auto href = Evaluate("location.href", std::chrono::seconds(5));
    return href && href->is_string() ? href->get<std::string>() : std::string();
}

std::string HeadlessChromium::Log() const {
    std::ifstream in(dir_.File("chromium.log"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace testsupport
