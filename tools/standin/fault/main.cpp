// The fault server as a program: prints "port=<n>", then serves one random match session to
// every client that connects, until it is killed.
//   standin_fault_server [--port N] [--seed S] [--steps N] [--pace-ms N] [--game-data FILE]
//                        [--record DIR] [--replay FILE]
// --record writes each session to DIR/session-<seed>.txt; --replay plays that file to every client.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "tools/standin/fault/FaultServer.h"

namespace {
volatile std::sig_atomic_t stop = 0;
void OnSignal(int) { stop = 1; }
}  // namespace

int main(int argc, char** argv) {
    standin::fault::FaultServer::Options options;
    for (int i = 1; i < argc; ++i) {
        const bool more = i + 1 < argc;
        if (std::strcmp(argv[i], "--port") == 0 && more)
            options.port = uint16_t(std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--seed") == 0 && more)
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (std::strcmp(argv[i], "--steps") == 0 && more)
            options.steps = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--pace-ms") == 0 && more)
            options.paceMillis = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--game-data") == 0 && more)
            options.gameData = argv[++i];
        else if (std::strcmp(argv[i], "--record") == 0 && more)
            options.recordDir = argv[++i];
        else if (std::strcmp(argv[i], "--replay") == 0 && more) {
            std::string error;
            options.script = standin::fault::ReadScript(argv[++i], error);
            if (options.script.empty()) {
                std::fprintf(stderr, "cannot replay: %s\n", error.c_str());
                return 2;
            }
        } else {
            std::fprintf(stderr, "unknown argument: %s\n", argv[i]);
            return 2;
        }
    }
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
    standin::fault::FaultServer server;
    std::string error;
    if (!server.Start(options, error)) {
        std::fprintf(stderr, "cannot start: %s\n", error.c_str());
        return 1;
    }
    std::printf("port=%u\n", static_cast<unsigned>(server.Port()));
    std::fflush(stdout);
    while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.Stop();
    std::printf("sessions started=%d finished=%d\n", server.Started(), server.Finished());
    return 0;
}
