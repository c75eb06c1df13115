#pragma once
// A client program run as its own process for whole-match tests: headless (or in a window on a
// given X display), in development mode, with its own data folder; console lines go to its standard input and its state comes
// back as status lines in a file (the client's --script channel). The process runs in its own
// process group, which is killed when the object goes (a failed test leaves nothing running).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/BuildScreenshots.h"

extern char** environ;

namespace itest {

// The client program beside the test programs in the build folder.
inline std::string ClientProgram() { return (testsupport::ScreenshotDir().parent_path() / "client").string(); }

class ClientProcess {
public:
    using Status = std::map<std::string, std::string>;
    static constexpr const char* kSmallAsan =
        "quarantine_size_mb=16:thread_local_quarantine_size_kb=256:malloc_context_size=8";

    // An empty display runs the client headless; otherwise it opens its window there.
    ClientProcess(const std::filesystem::path& folder, const std::vector<std::string>& extraArgs,
                  const std::string& display = {})
        : folder_(folder) {
        std::filesystem::create_directories(folder_);
        statusFile_ = (folder_ / "status.txt").string();
        const std::string log = (folder_ / "client.log").string();
        std::vector<std::string> args{ClientProgram(), "--development", "--data", (folder_ / "data").string(),
                                      "--script",      statusFile_};
        if (display.empty()) args.insert(args.begin() + 1, "--headless");
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        int in[2];
        if (pipe(in) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attr, 0);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // Under the address sanitizer a client keeps a large quarantine of freed memory; a dozen of
        // them at once are given a small one (a later option wins over an earlier one).
        std::vector<std::string> env;
        bool asan = false;
        for (char** e = environ; *e; ++e) {
            std::string v = *e;
            if (v.rfind("ASAN_OPTIONS=", 0) == 0) v += ":" + std::string(kSmallAsan), asan = true;
            if (!display.empty() && (v.rfind("DISPLAY=", 0) == 0 || v.rfind("SDL_VIDEODRIVER=", 0) == 0)) continue;
            env.push_back(std::move(v));
        }
        if (!display.empty()) env.push_back("DISPLAY=" + display);
        if (!asan) env.push_back("ASAN_OPTIONS=" + std::string(kSmallAsan));
        std::vector<char*> envp;
        for (auto& v : env) envp.push_back(v.data());
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, &attr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
        close(in[0]);
        in_ = in[1];
        fcntl(in_, F_SETFD, FD_CLOEXEC);
    }
    ~ClientProcess() { Stop(); }
    ClientProcess(const ClientProcess&) = delete;
    ClientProcess& operator=(const ClientProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    bool Running() {
        if (pid_ <= 0 || reaped_) return false;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            reaped_ = true;
            exitStatus_ = status;
            return false;
        }
        return true;
    }
    // One console line.
    void Send(const std::string& line) {
        if (in_ < 0) return;
        const std::string text = line + "\n";
        for (size_t done = 0; done < text.size();) {
            ssize_t n = write(in_, text.data() + done, text.size() - done);
            if (n <= 0) return;
            done += size_t(n);
        }
    }
    // Every line the client wrote to its status file so far.
    std::vector<std::string> Lines() const {
        std::ifstream f(statusFile_);
        std::vector<std::string> out;
        for (std::string line; std::getline(f, line);) out.push_back(line);
        return out;
    }
    // The last status line as key=value pairs.
    Status Last() const {
        Status s;
        auto lines = Lines();
        for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
            if (it->rfind("status ", 0) != 0) continue;
            std::istringstream words(it->substr(7));
            for (std::string w; words >> w;)
                if (auto eq = w.find('='); eq != std::string::npos) s[w.substr(0, eq)] = w.substr(eq + 1);
            break;
        }
        return s;
    }
    bool Wrote(const std::string& line) const {
        for (const auto& l : Lines())
            if (l == line) return true;
        return false;
    }
    std::string Log() const {
        std::ifstream f(folder_ / "client.log");
        std::stringstream s;
        s << f.rdbuf();
        std::string all = s.str();
        return all.size() > 4000 ? all.substr(all.size() - 4000) : all;
    }
    // SIGTERM to the group, SIGKILL after a grace time.
    void Stop() {
        if (in_ >= 0) close(in_), in_ = -1;
        if (pid_ <= 0 || reaped_) return;
        kill(-pid_, SIGTERM);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Running() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (!reaped_) {
            kill(-pid_, SIGKILL);
            waitpid(pid_, &exitStatus_, 0);
            reaped_ = true;
        }
    }

private:
    std::filesystem::path folder_;
    std::string statusFile_;
    pid_t pid_ = -1;
    int in_ = -1;
    bool reaped_ = false;
    int exitStatus_ = 0;
};

}  // namespace itest
