#pragma once
// Test equipment: a match server on loopback built on the server role of the networking
// package. It answers the challenge, creates the runner, the map and one player object per
// connection, and is scripted call by call from a test (or runs as a program).
#include <chrono>
#include <condition_variable>
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/NetworkServer.h"

namespace standin {

class StandinMatchServer {
public:
    struct Options {
        // Also serve wss:// (any path) with a fresh self-signed certificate for "localhost".
        bool secure = false;
        // Where the certificate is written for the client to trust (when secure).
        std::string certificateFile;
        // Reject every token with this reason (empty: accept all).
        std::string rejectReason;
    };

    struct Received {
        uint32_t connection = 0;
        uint32_t networkId = 0;
        std::string object;  // "GameRunner", "GamePlayer", "GameMap"
        std::string call;
        net::Values args;
    };

    StandinMatchServer();
    ~StandinMatchServer();
    StandinMatchServer(const StandinMatchServer&) = delete;
    StandinMatchServer& operator=(const StandinMatchServer&) = delete;

    bool Start(const Options& options, std::string& error);
    void Stop();
    uint16_t Port() const;
    uint16_t WssPort() const;

    // Network ids of the shared objects (0 before the first connection) and of each player.
    uint32_t RunnerId() const;
    uint32_t MapId() const;
    std::optional<uint32_t> PlayerOf(uint32_t connection) const;
    std::vector<uint32_t> Connections() const;
    // Session tokens the clients answered with, in order.
    std::vector<std::string> Tokens() const;

    // Scripting: a call by name to everyone (or some), field changes, raw bytes, disconnects.
    bool Send(uint32_t networkId, const std::string& call, net::Values args, net::Receivers to = net::Receivers::All());
    bool SetFields(uint32_t networkId, std::vector<std::pair<size_t, net::Value>> changes);
    void SendRaw(uint32_t connection, std::vector<uint8_t> bytes);
    void Disconnect(uint32_t connection, const std::string& reason);
    uint64_t NetworkTime() const;

    // Calls received from clients, in order.
    std::vector<Received> Calls() const;
    bool WaitForCall(const std::string& call, std::chrono::milliseconds timeout, Received* out = nullptr);
    bool WaitForConnections(size_t count, std::chrono::milliseconds timeout);

    // Told of each call received and each connection closed, on the networking thread, after
    // the call is recorded. Set before Start.
    struct Observer {
        // A connection accepted and its player object created.
        std::function<void(uint32_t connection, uint32_t player)> accepted;
        std::function<void(const Received&)> call;
        std::function<void(uint32_t connection)> closed;
    };
    void SetObserver(Observer observer) { observer_ = std::move(observer); }
    // A player object owned by no connection (a stand-in player kept by the server).
    uint32_t CreateServerPlayer();

private:
    class Auth;
    void OnAccepted(uint32_t connection);
    void OnCall(uint32_t connection, const net::RemoteCallMsg& m);
    void OnClosed(uint32_t connection);

    std::shared_ptr<Auth> auth_;
    std::unique_ptr<net::NetworkServer> server_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    uint32_t runner_ = 0;
    uint32_t map_ = 0;
    std::map<uint32_t, uint32_t> players_;  // connection -> player network id
    std::vector<Received> calls_;
    Observer observer_;
};

}  // namespace standin
