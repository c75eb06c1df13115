/*
 * Hands addresses to xdg-open, or to a replacement opener, and keeps the fate of the last one in a
 * per-engine UrlOpenerState. TryOpenURL checks the address, starts a new record with Begin, then
 * calls the opener or Launch. Launch does not wait: the child's pid stays in lastPid until Poll,
 * run by LastLaunch, the next Begin or the destructor, reads its exit status. Launchers overtaken
 * by a newer address move to launched, where Reap collects them.
 */
#include "ui/utilities/OpenURL.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <vector>

#include "core/Logger.h"
#include "platform/engine/Engine.h"

extern char** environ;

namespace {

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        // A variable that is set but empty counts as no display.
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

// The browser launches of one engine; finished ones are reaped on the next launch and at the end.
struct UrlOpenerState {
    OpenURL::Opener opener;
    std::vector<pid_t> launched;
    OpenURL::Launch last;
    pid_t lastPid = 0;  // the launcher of `last` while it runs

    void Reap() {
        // waitpid gives 0 while the child runs, so only that keeps the entry; an exited child (its
        // pid) and one that can no longer be waited for (-1) are both dropped.
        std::erase_if(launched, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
    }
    // Settles `last` once its launcher exited.
    void Poll() {
        // Zero must not reach waitpid, where it would mean any child of the same process group.
        if (lastPid <= 0) return;
        int status = 0;
        const pid_t done = waitpid(lastPid, &status, WNOHANG);
        if (done == 0) return;
        // A launcher reaped elsewhere leaves its fate unknown: no failure is claimed.
        const bool failed = done == lastPid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        // Exit code 0 gives Opened; a code such as 3, or an end by signal, gives Failed.
        last.outcome = failed ? OpenURL::Outcome::Failed : OpenURL::Outcome::Opened;
        if (last.outcome == OpenURL::Outcome::Failed) Logger::Warning("No browser took the address");
        lastPid = 0;
    }
    void Begin(const std::string& url) {
        Poll();
        // A launcher still running is kept for Reap; overwriting its pid would leave a zombie
        // process once it exits.
        if (lastPid > 0) launched.push_back(lastPid);
        lastPid = 0;
        // The raised serial lets a caller of LastLaunch tell a repeated address from the launch
        // before it.
        last = {last.serial + 1, url, OpenURL::Outcome::Pending};
    }
    void Launch() {
        Reap();
        // Without a graphical session no browser window can open: the launcher would end in a
        // terminal browser or report success for nothing.
        if (!HasDisplay()) {
            Logger::Warning("No browser can open the address: there is no display");
            last.outcome = OpenURL::Outcome::Failed;
            return;
        }
        std::string program = "xdg-open";
        // The arguments point into program and last.url, so neither may change before the spawn
        // returns. The address is one argument, not part of a shell command line, so an & stays
        // inside it.
        std::vector<char*> argv{program.data(), last.url.data(), nullptr};
        pid_t pid = 0;
        if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
            Logger::Warning("Unable to open the address in the browser");
            last.outcome = OpenURL::Outcome::Failed;
            return;
        }
        lastPid = pid;
    }
    ~UrlOpenerState() {
        Poll();
        if (lastPid > 0) launched.push_back(lastPid);
        Reap();
    }
};

bool Openable(const std::string& url) {
    if (url.empty() || url.front() == '-') return false;
    // Read as unsigned, so UTF-8 bytes from 0x80 up pass; as negative chars they would fall below
    // 0x20.
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

}  // namespace

void OpenURL::SetOpener(engine::Engine& engine, Opener opener) {
    engine.Slot<UrlOpenerState>().opener = std::move(opener);
}

void OpenURL::TryOpenURL(const std::string& url) {
    if (url.empty()) return;
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!Openable(url)) {
        Logger::Warning("Refused to open an address that is not a plain web address");
        if (e) {
            UrlOpenerState& state = e->Slot<UrlOpenerState>();
            // A refused address gets a serial too, with an empty url, so the failure shows up as a
            // new launch.
            state.Begin({});
            state.last.outcome = Outcome::Failed;
        }
        return;
    }
    if (!e) return;
    UrlOpenerState& state = e->Slot<UrlOpenerState>();
    state.Begin(url);
    if (state.opener) {
        state.opener(url);
        // Only a Pending outcome is settled here, which preserves a Failed set by ReportFailure
        // during the call.
        if (state.last.outcome == Outcome::Pending) state.last.outcome = Outcome::Opened;
    } else {
        state.Launch();
    }
}

OpenURL::Launch OpenURL::LastLaunch() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) return {};
    UrlOpenerState& state = e->Slot<UrlOpenerState>();
    state.Poll();
    return state.last;
}

void OpenURL::ReportFailure() {
    if (engine::Engine* e = engine::Engine::CurrentOrNull()) e->Slot<UrlOpenerState>().last.outcome = Outcome::Failed;
}
