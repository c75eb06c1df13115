// The stand-in match server as a program: prints "port=<n>" (and "wssport=<n>" with --wss),
// then serves until SIGTERM or SIGINT. By default each player that authenticates gets the next
// player id and nothing more; with --referee the match is refereed (lobby, rounds, meetings),
// --standins N fills the lobby with N stand-in players, --mode M (1 to 4) and --required N set
// the first settings, --map N the map, --private makes the lobby private and --share-code C
// names the code it is joined by; --game-data names the game data whose tasks are handed out
// (the maps' walls, sabotages and spawn points come from the layouts in the "Maps" folder
// beside it).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "tools/standin/match/MatchRefereeHost.h"
#include "tools/standin/match/StandinMatchServer.h"

namespace {

int Scripted(const standin::StandinMatchServer::Options& options, sigset_t& set) {
    standin::StandinMatchServer server;
    std::string error;
    if (!server.Start(options, error)) {
        std::fprintf(stderr, "stand-in match server: %s\n", error.c_str());
        return 1;
    }
    std::printf("port=%u\n", static_cast<unsigned>(server.Port()));
    if (options.secure) std::printf("wssport=%u\n", static_cast<unsigned>(server.WssPort()));
    std::fflush(stdout);

    std::thread script([&server] {
        size_t handled = 0;
        uint8_t nextId = 1;
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            auto calls = server.Calls();
            for (size_t i = handled; i < calls.size(); ++i) {
                if (calls[i].call != "AuthWithKey") continue;
                uint8_t id = nextId++;
                server.Send(calls[i].networkId, "OnPlayerId", {id, true}, net::Receivers::Only(calls[i].connection));
                server.Send(calls[i].networkId, "OnPlayerId", {id, false}, net::Receivers::AllBut(calls[i].connection));
            }
            handled = calls.size();
        }
    });
    script.detach();

    int sig = 0;
    sigwait(&set, &sig);
    server.Stop();
    return 0;
}

int Refereed(const standin::MatchRefereeHost::Options& options, sigset_t& set) {
    standin::MatchRefereeHost host;
    std::string error;
    if (!host.Start(options, error)) {
        std::fprintf(stderr, "stand-in match server: %s\n", error.c_str());
        return 1;
    }
    std::printf("port=%u\n", static_cast<unsigned>(host.Server().Port()));
    if (options.server.secure) std::printf("wssport=%u\n", static_cast<unsigned>(host.Server().WssPort()));
    std::fflush(stdout);
    int sig = 0;
    sigwait(&set, &sig);
    host.Stop();
    return 0;
}

int Number(const char* text, int low, int high) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!end || *end || v < low || v > high) {
        std::fprintf(stderr, "stand-in match server: bad number %s\n", text);
        std::exit(2);
    }
    return static_cast<int>(v);
}

// Four to eight capital letters or digits, as the gateway takes them.
std::string ShareCode(const char* text) {
    const std::string code = text;
    bool ok = code.size() >= 4 && code.size() <= 8;
    for (char c : code) ok = ok && ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
    if (!ok) {
        std::fprintf(stderr, "stand-in match server: bad share code %s\n", text);
        std::exit(2);
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    standin::MatchRefereeHost::Options options;
    bool referee = false;
    for (int i = 1; i < argc; ++i) {
        const bool more = i + 1 < argc;
        if (std::strcmp(argv[i], "--wss") == 0)
            options.server.secure = true;
        else if (std::strcmp(argv[i], "--cert") == 0 && more)
            options.server.certificateFile = argv[++i];
        else if (std::strcmp(argv[i], "--referee") == 0)
            referee = true;
        else if (std::strcmp(argv[i], "--standins") == 0 && more)
            options.standins = Number(argv[++i], 0, 14);
        else if (std::strcmp(argv[i], "--mode") == 0 && more)
            options.rules.mode = uint8_t(Number(argv[++i], 1, 4));
        else if (std::strcmp(argv[i], "--required") == 0 && more)
            options.rules.requiredPlayers = Number(argv[++i], 1, 15);
        else if (std::strcmp(argv[i], "--map") == 0 && more)
            options.rules.mapId = Number(argv[++i], 1, 255);
        else if (std::strcmp(argv[i], "--private") == 0)
            options.privateLobby = true;
        else if (std::strcmp(argv[i], "--share-code") == 0 && more)
            options.shareCode = ShareCode(argv[++i]);
        else if (std::strcmp(argv[i], "--game-data") == 0 && more)
            options.gameData = argv[++i];
    }
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    return referee ? Refereed(options, set) : Scripted(options.server, set);
}
