// The stand-in match server as a program: prints "port=<n>" (and "wssport=<n>" with --wss),
// then serves until SIGTERM or SIGINT. Each player that authenticates gets the next player id.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "tools/standin/match/StandinMatchServer.h"

int main(int argc, char** argv) {
  standin::StandinMatchServer::Options options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--wss") == 0) options.secure = true;
    else if (std::strcmp(argv[i], "--cert") == 0 && i + 1 < argc) options.certificateFile = argv[++i];
  }
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);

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
