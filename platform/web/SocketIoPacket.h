#pragma once
// Engine.IO 4 and Socket.IO 5 packet text forms, as carried one per WebSocket text frame.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace web {

enum class EnginePacketType : uint8_t { Open = 0, Close = 1, Ping = 2, Pong = 3, Message = 4, Upgrade = 5, Noop = 6 };

struct EnginePacket {
    EnginePacketType type = EnginePacketType::Noop;
    std::string data;
};

// The Engine.IO open handshake payload.
struct EngineOpen {
    std::string sid;
    int64_t pingInterval = 25000;
    int64_t pingTimeout = 20000;
    int64_t maxPayload = 1000000;
};

enum class SocketPacketType : uint8_t {
    Connect = 0,
    Disconnect = 1,
    Event = 2,
    Ack = 3,
    ConnectError = 4,
    BinaryEvent = 5,
    BinaryAck = 6
};

struct SocketPacket {
    SocketPacketType type = SocketPacketType::Event;
    std::string nsp = "/";
    std::optional<uint64_t> id;  // ack id
    uint32_t attachments = 0;    // binary packets only
    nlohmann::json data;         // null when absent
};

class SocketIoCodec {
public:
    static constexpr uint64_t kMaxAckId = 0xFFFFFFFFull;
    static constexpr uint32_t kMaxAttachments = 16;

    // Each returns nothing and sets error on malformed input; never throws.
    static std::optional<EnginePacket> DecodeEngine(std::string_view text, std::string& error);
    static std::optional<EngineOpen> DecodeOpen(std::string_view json, std::string& error);
    static std::optional<SocketPacket> DecodeSocket(std::string_view text, std::string& error);

    static std::string EncodeEngine(EnginePacketType type, std::string_view data = {});
    // The Socket.IO text (without the Engine.IO "4" in front).
    static std::string EncodeSocket(const SocketPacket& packet);
    // Puts binary attachments in place of their {"_placeholder":true,"num":n} markers; false when a
    // marker is malformed or out of range.
    static bool ReconstructBinary(nlohmann::json& data, const std::vector<std::string>& attachments);
};

}  // namespace web
