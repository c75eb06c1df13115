#include "ui/utilities/OpenURL.h"

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

#include "core/Logger.h"
#include "platform/engine/Engine.h"

extern char** environ;

namespace {

// The browser launches of one engine; finished ones are reaped on the next launch and at the end.
struct UrlOpenerState {
    OpenURL::Opener opener;
    std::vector<pid_t> launched;

    void Reap() {
        std::erase_if(launched, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
    }
    void Launch(const std::string& url) {
        Reap();
        std::string program = "xdg-open";
        std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
        pid_t pid = 0;
        if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
            Logger::Warning("Unable to open the address in the browser");
            return;
        }
        launched.push_back(pid);
    }
    ~UrlOpenerState() { Reap(); }
};

bool Openable(const std::string& url) {
    if (url.empty() || url.front() == '-') return false;
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

}  // namespace

void OpenURL::SetOpener(engine::Engine& engine, Opener opener) { engine.Slot<UrlOpenerState>().opener = std::move(opener); }

void OpenURL::TryOpenURL(const std::string& url) {
    if (url.empty()) return;
    if (!Openable(url)) {
        Logger::Warning("Refused to open an address that is not a plain web address");
        return;
    }
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) return;
    UrlOpenerState& state = e->Slot<UrlOpenerState>();
    if (state.opener)
        state.opener(url);
    else
        state.Launch(url);
}
