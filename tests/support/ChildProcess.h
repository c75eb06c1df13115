#pragma once
// Test equipment: starts a program (a stand-in server), reads its output lines, and
// kills and reaps it on destruction.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace testsupport {

class ChildProcess {
public:
    // argv[0] is looked up on PATH. workingDir empty keeps the current one.
    explicit ChildProcess(std::vector<std::string> argv, std::string workingDir = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Running();
    pid_t Pid() const { return pid_; }
    // Next line of the child's stdout, or nothing when the time runs out or the child ends.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
    // Reads lines until one starts with prefix; returns the rest of that line.
    std::optional<std::string> WaitForLinePrefix(const std::string& prefix, std::chrono::milliseconds timeout);
    // SIGTERM, then SIGKILL after grace; returns the exit status as waitpid gives it.
    int Stop(std::chrono::milliseconds grace = std::chrono::milliseconds(2000));
    // Everything read from stdout so far.
    const std::string& Output() const { return all_; }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    int status_ = 0;
    bool reaped_ = false;
    std::string pending_;
    std::string all_;
};

}  // namespace testsupport
