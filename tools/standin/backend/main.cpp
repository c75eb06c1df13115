// The REST stand-in as a program: prints "port=<n>" once it listens, serves until stdin closes
// or the process is stopped.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

#include "tools/standin/backend/BackendStandIn.h"

namespace {
// A signal handler may do very little, so it just sets this flag, which the main loop polls every
// 100 ms.
volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }
}  // namespace

int main(int argc, char** argv) {
    int port = 0;
    std::string dataDir = standin::BackendStandIn::DefaultDataDir();
    std::string gameData = standin::BackendStandIn::DefaultGameDataFile();
    // Arguments are read as flag and value pairs. A last flag without a value is ignored, and an
    // unknown flag is skipped together with its value.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--port")
            port = std::atoi(argv[i + 1]);
        else if (flag == "--data")
            dataDir = argv[i + 1];
        else if (flag == "--game-data")
            gameData = argv[i + 1];
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    standin::BackendStandIn backend(dataDir, gameData);
    if (!backend.Start(port)) {
        std::cerr << "backend stand-in: cannot listen on port " << port << "\n";
        return 1;
    }
    // Port() gives the port really bound, also when 0 was asked for; endl flushes, so a parent
    // process reading a pipe sees the line at once.
    std::cout << "port=" << backend.Port() << std::endl;
    while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    backend.Stop();
    return 0;
}
