/*
 * Forks a program with its stdout tied to a pipe and hands that output over line by line under a
 * deadline. ReadLine moves bytes from the pipe into a buffer that outlives the call, and
 * WaitForLinePrefix is built on it. Running and Stop share the reaped flag and stored status,
 * because waitpid gives up a child's status only once.
 */
#include "tests/support/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

ChildProcess::ChildProcess(std::vector<std::string> argv, std::string workingDir) {
    if (argv.empty()) throw std::invalid_argument("ChildProcess: empty argv");
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("ChildProcess: pipe failed");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("ChildProcess: fork failed");
    // Only the child runs this block. It leaves through _exit, so the parent's exit handlers and
    // copied stdio buffers are not run twice; a failed chdir or exec shows up as exit code 126 or
    // 127, not as an exception.
    if (pid_ == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        if (!workingDir.empty() && chdir(workingDir.c_str()) != 0) _exit(126);
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    // While the parent held this write end, read would never report end of file.
    close(fds[1]);
    out_ = fds[0];
    fcntl(out_, F_SETFL, fcntl(out_, F_GETFL) | O_NONBLOCK);
}

ChildProcess::~ChildProcess() {
    Stop(std::chrono::milliseconds(1000));
    if (out_ >= 0) close(out_);
}

bool ChildProcess::Running() {
    if (reaped_ || pid_ <= 0) return false;
    int st = 0;
    pid_t r = waitpid(pid_, &st, WNOHANG);
    if (r == pid_) {
        reaped_ = true;
        status_ = st;
        return false;
    }
    return true;
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Buffered lines come first, even with a zero timeout. An unfinished line stays buffered
        // for the next call.
        auto nl = pending_.find('\n');
        if (nl != std::string::npos) {
            std::string line = pending_.substr(0, nl);
            pending_.erase(0, nl + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return line;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || out_ < 0) return std::nullopt;
        pollfd p{out_, POLLIN, 0};
        int r = poll(&p, 1, static_cast<int>(left.count()));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return std::nullopt;
        char buf[4096];
        ssize_t n = read(out_, buf, sizeof buf);
        // A negative result, such as EAGAIN, falls through and polls again until the deadline.
        if (n > 0) {
            pending_.append(buf, static_cast<size_t>(n));
            all_.append(buf, static_cast<size_t>(n));
        } else if (n == 0) {
            return std::nullopt;  // the child closed its output
        }
    }
}

std::optional<std::string> ChildProcess::WaitForLinePrefix(const std::string& prefix,
                                                           std::chrono::milliseconds timeout) {
    // One deadline covers all lines, and lines that don't match are consumed. With prefix "PORT ",
    // the line "PORT 8080" returns "8080".
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        auto line = ReadLine(left);
        if (!line) return std::nullopt;
        if (line->rfind(prefix, 0) == 0) return line->substr(prefix.size());
    }
}

int ChildProcess::Stop(std::chrono::milliseconds grace) {
    if (pid_ <= 0 || reaped_ || !Running()) return status_;
    kill(pid_, SIGTERM);
    auto deadline = std::chrono::steady_clock::now() + grace;
    while (std::chrono::steady_clock::now() < deadline) {
        if (!Running()) return status_;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // SIGKILL can't be caught, so the wait below may block without a time limit.
    kill(pid_, SIGKILL);
    int st = 0;
    waitpid(pid_, &st, 0);
    reaped_ = true;
    status_ = st;
    return status_;
}

}  // namespace testsupport
