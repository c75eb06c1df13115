/*
 * Plays a sequence of game actions to each client that connects, taken from a script or produced
 * by a seeded FaultSession. The accepted handler creates the objects and starts one thread per
 * connection, and Run performs the actions there, optionally recording them. The runner and map
 * objects are shared by the sessions, while the own player and the remote players belong to one
 * session. The mutex covers the handover of threads to Stop, which raises stopping_ so that the
 * sessions end early.
 */
#include "tools/standin/fault/FaultServer.h"

#include <chrono>
#include <cstdio>
#include <fstream>

#include "platform/net/Authenticator.h"
#include "tools/standin/fault/FaultSession.h"
#include "tools/standin/match/MatchRefereeHost.h"
#include "tools/standin/match/StandinSchemas.h"

namespace standin::fault {

namespace {
// Takes every token.
class AcceptAll : public net::Authenticator {
public:
    void AcceptChallenge(net::NetworkClient&, const std::vector<uint8_t>&, AcceptFn, RejectFn) override {}
};

// The id goes out lowest byte first: 0x01020304 is appended as 04 03 02 01.
std::vector<uint8_t> DestroyFrame(uint32_t networkId) {
    std::vector<uint8_t> f{5, 0, 0, 0, 0x11};
    for (int i = 0; i < 4; ++i) f.push_back(uint8_t(networkId >> (8 * i)));
    return f;
}
}  // namespace

FaultServer::FaultServer() = default;
// Destroying a std::thread that is still joinable ends the program, so the sessions are joined
// here at the latest.
FaultServer::~FaultServer() { Stop(); }

bool FaultServer::Start(const Options& options, std::string& error) {
    options_ = options;
    if (!options.gameData.empty()) {
        tasksByMap_ = ReadTasksByMap(options.gameData, error);
        if (tasksByMap_.empty()) return false;
    }
    server_ = std::make_unique<net::NetworkServer>(MatchRegistry(), std::make_shared<AcceptAll>());
    net::NetworkServer::Handlers h;
    h.accepted = [this](uint32_t connection) {
        // Stop raises stopping_ before it takes this lock. A handler therefore either adds its
        // thread in time to be joined, or sees the flag and adds none.
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;
        if (runner_ == 0) {
            runner_ = server_->CreateObject(kRunnerIdentity);
            map_ = server_->CreateObject(kMapIdentity);
        }
        const uint32_t player = server_->CreateObject(kPlayerIdentity, connection);
        // With a base seed of 100 the first connection gets 100 and the second 101, which also
        // keeps their record files apart.
        const uint64_t seed = options_.seed + uint64_t(started_++);
        sessions_.emplace_back([this, connection, player, seed] { Run(connection, player, seed); });
    };
    server_->SetHandlers(h);
    net::NetworkServerOptions o;
    o.tcpPort = options.port;
    return server_->Start(o, error);
}

void FaultServer::Stop() {
    stopping_ = true;
    std::vector<std::thread> running;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        running.swap(sessions_);
    }
    for (auto& t : running)
        if (t.joinable()) t.join();
    // Comes after the joins because the sessions still use the server to destroy their objects and
    // disconnect their client.
    if (server_) server_->Stop();
}

uint16_t FaultServer::Port() const { return server_ ? server_->TcpPort() : 0; }

void FaultServer::Run(uint32_t connection, uint32_t player, uint64_t seed) {
    std::printf("session %d seed %llu\n", started_.load(), static_cast<unsigned long long>(seed));
    std::fflush(stdout);
    FaultSession session(seed, MatchRegistry(), tasksByMap_);
    std::vector<uint32_t> remotes;
    bool ownAlive = true;
    std::ofstream record;
    if (!options_.recordDir.empty()) {
        record.open(options_.recordDir + "/session-" + std::to_string(seed) + ".txt");
        record << "# fault session, seed " << seed << "\n";
    }
    const auto pause = std::chrono::milliseconds(options_.paceMillis);
    auto perform = [&](const Action& a) {
        // Written and flushed before the action is carried out, so after a crash the last line
        // names the action then under way. Actions dropped by the checks below are recorded too.
        if (record.is_open()) record << FormatAction(a, server_->NetworkTime()) << "\n" << std::flush;
        if (a.kind == Action::Kind::Wait) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(a.waitMillis);
            // Sleeps in short slices so that Stop need not sit out a long wait.
            while (!stopping_ && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return;
        }
        if (a.kind == Action::Kind::CreatePlayer) {
            remotes.push_back(server_->CreateObject(kPlayerIdentity, std::nullopt, a.initialFields));
            return;
        }
        // Targets 0, 1 and 2 are the runner, the map and the own player; from 3 up they pick a
        // remote player, wrapping round. With three remotes, target 7 gives (7 - 3) % 3 = 1, the
        // second one.
        uint32_t target = a.target == 0 ? runner_ : a.target == 1 ? map_ : player;
        if (a.target >= 3) {
            if (remotes.empty()) return;
            target = remotes[size_t(a.target - 3) % remotes.size()];
        }
        // Targets 0 and 1 match neither branch, so the shared runner and map survive.
        if (a.kind == Action::Kind::DestroyPlayer) {
            if (a.target == 2 && ownAlive) {
                server_->SendRaw(connection, DestroyFrame(player));  // the server keeps it; the client drops it
                ownAlive = false;
            } else if (a.target >= 3) {
                server_->DestroyObject(target);
                // Keeps later actions and the final clean-up from using a destroyed id.
                std::erase(remotes, target);
            }
            return;
        }
        // The client was told that its player is gone, so nothing more is sent for it.
        if (a.target == 2 && !ownAlive) return;
        if (a.kind == Action::Kind::Fields)
            server_->SetFields(target, a.fields, net::Receivers::Only(connection));
        else
            server_->SendCall(target, a.call, a.args, net::Receivers::Only(connection));
    };
    for (const ScriptLine& line : options_.script) {
        if (stopping_) break;
        perform(line.At(server_->NetworkTime()));
        std::this_thread::sleep_for(pause);
    }
    if (options_.script.empty())
        for (const Action& a : session.Opening(server_->NetworkTime())) {
            if (stopping_) break;
            perform(a);
            std::this_thread::sleep_for(pause);
        }
    // The steps come on top of the opening actions, and a script replaces both.
    for (int i = 0; i < options_.steps && options_.script.empty() && !stopping_; ++i) {
        perform(session.Next(server_->NetworkTime()));
        std::this_thread::sleep_for(pause);
    }
    for (uint32_t r : remotes) server_->DestroyObject(r);
    server_->DisconnectClient(connection, "fault session over");
    // The server kept this object even if the client was sent a destroy frame for it.
    server_->DestroyObject(player);
    ++finished_;
}

}  // namespace standin::fault
