#pragma once
// Test equipment: the C# peer of tools/nrbf-peer, compiled with mcs into the build folder on first
// use and run with mono. Missing mono or mcs is an error, never a skip.
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct CommandResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Runs a program (looked up on PATH) to its end. Exit code 127: it could not be started.
CommandResult RunCommand(const std::vector<std::string>& argv);

class NrbfPeer {
public:
    // Throws std::runtime_error when mono or mcs is missing or the peer does not compile.
    NrbfPeer();
    ~NrbfPeer();
    NrbfPeer(const NrbfPeer&) = delete;
    NrbfPeer& operator=(const NrbfPeer&) = delete;

    // The runtime's serialization of the payload the values text describes.
    std::vector<uint8_t> Write(const std::string& values);
    // The values text of a serialized payload; throws std::runtime_error with the runtime's error.
    std::string Read(const std::vector<uint8_t>& bytes);
    // The values text, or the runtime's error message when it refuses the bytes.
    CommandResult TryRead(const std::vector<uint8_t>& bytes);

    const std::string& Executable() const { return exe_; }

private:
    std::string exe_;
    std::string work_;
};

}  // namespace testsupport
