#pragma once
// The fault server: a match server on loopback that gives every client that connects one random
// session (FaultSession) and then disconnects it. Session k uses the seed base + k, so a run is
// repeated by its base seed; a recorded session (SessionScript) can be replayed instead.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/NetworkServer.h"
#include "tools/standin/fault/SessionScript.h"

namespace standin::fault {

class FaultServer {
public:
    struct Options {
        uint16_t port = 0;
        uint64_t seed = 1;
        int steps = 400;       // random actions after the opening
        int paceMillis = 5;    // between actions
        std::string gameData;  // the client's game data (maps and tasks the calls name)
        // When set, every session plays this recorded one instead of a random one.
        std::vector<ScriptLine> script;
        // When set, each session's actions are written there as session-<seed>.txt (SessionScript).
        std::string recordDir;
    };

    FaultServer();
    ~FaultServer();
    FaultServer(const FaultServer&) = delete;
    FaultServer& operator=(const FaultServer&) = delete;

    bool Start(const Options& options, std::string& error);
    void Stop();
    uint16_t Port() const;
    // Sessions started and finished so far.
    int Started() const { return started_; }
    int Finished() const { return finished_; }

private:
    void Run(uint32_t connection, uint32_t player, uint64_t seed);

    Options options_;
    std::map<int32_t, std::vector<int32_t>> tasksByMap_;
    std::unique_ptr<net::NetworkServer> server_;
    std::mutex mutex_;
    uint32_t runner_ = 0, map_ = 0;
    std::vector<std::thread> sessions_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> started_{0}, finished_{0};
};

}  // namespace standin::fault
