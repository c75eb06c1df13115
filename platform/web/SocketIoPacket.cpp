/*
 * Translates between packet text and packet structs in two layers: an Engine.IO type digit in
 * front and, inside a message packet, a Socket.IO text. DecodeEngine strips the digit and leaves
 * data in the form that DecodeOpen or DecodeSocket takes; the two encoders do the reverse. Decoded
 * payloads are checked against their packet type before they are returned. No state is kept
 * between calls, so the attachments a binary packet announces must be collected by the caller and
 * passed to ReconstructBinary.
 */
#include "platform/web/SocketIoPacket.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace web {

using nlohmann::json;

// Checks the type digit alone and leaves the rest for the next decoder: 42["a"] becomes Message
// with data 2["a"].
std::optional<EnginePacket> SocketIoCodec::DecodeEngine(std::string_view text, std::string& error) {
    if (text.empty()) {
        error = "empty Engine.IO packet";
        return std::nullopt;
    }
    const char t = text.front();
    if (t < '0' || t > '6') {
        error = "unknown Engine.IO packet type";
        return std::nullopt;
    }
    EnginePacket p;
    p.type = static_cast<EnginePacketType>(t - '0');
    p.data = std::string(text.substr(1));
    return p;
}

std::optional<EngineOpen> SocketIoCodec::DecodeOpen(std::string_view text, std::string& error) {
    // With exceptions turned off, bad JSON gives a discarded value instead of a throw.
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "open packet is not a JSON object";
        return std::nullopt;
    }
    EngineOpen open;
    auto sid = j.find("sid");
    if (sid == j.end() || !sid->is_string() || sid->get_ref<const std::string&>().empty()) {
        error = "open packet without sid";
        return std::nullopt;
    }
    open.sid = sid->get<std::string>();
    // A missing key succeeds and keeps the default from EngineOpen. A key that is present must
    // hold a positive integer, so 0, -5 or 25.5 rejects the whole packet.
    auto readPositive = [&](const char* key, int64_t& out) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_number_integer() && !it->is_number_unsigned()) return false;
        // Clamping comes before the cast, so 3000000000 is accepted as 2147483647 and a huge
        // unsigned value cannot turn negative.
        const int64_t v = it->is_number_unsigned()
                              ? static_cast<int64_t>(std::min<uint64_t>(it->get<uint64_t>(), INT32_MAX))
                              : it->get<int64_t>();
        if (v <= 0 || v > INT32_MAX) return false;
        out = v;
        return true;
    };
    if (!readPositive("pingInterval", open.pingInterval) || !readPositive("pingTimeout", open.pingTimeout) ||
        !readPositive("maxPayload", open.maxPayload)) {
        error = "open packet with a bad timing or payload value";
        return std::nullopt;
    }
    return open;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Null stands for an absent payload. An event needs at least its name as first element, while an
// ack may carry an empty array.
bool PayloadValid(const SocketPacket& p) {
    switch (p.type) {
        case SocketPacketType::Connect:
            return p.data.is_null() || p.data.is_object();
        case SocketPacketType::Disconnect:
            return p.data.is_null();
        case SocketPacketType::ConnectError:
            return p.data.is_object() || p.data.is_string();
        case SocketPacketType::Event:
        case SocketPacketType::BinaryEvent:
            return p.data.is_array() && !p.data.empty() && (p.data[0].is_string() || p.data[0].is_number_integer());
        case SocketPacketType::Ack:
        case SocketPacketType::BinaryAck:
            return p.data.is_array();
    }
    return false;
}

}  // namespace

// Reads from left to right with i as the cursor: type, attachment count, namespace, ack id, JSON.
// For example 51-/chat,7["a"] gives BinaryEvent, 1 attachment, namespace /chat, id 7 and the array
// ["a"].
std::optional<SocketPacket> SocketIoCodec::DecodeSocket(std::string_view text, std::string& error) {
    size_t i = 0;
    if (text.empty() || text[0] < '0' || text[0] > '6') {
        error = "unknown Socket.IO packet type";
        return std::nullopt;
    }
    SocketPacket p;
    p.type = static_cast<SocketPacketType>(text[0] - '0');
    i = 1;
    if (p.type == SocketPacketType::BinaryEvent || p.type == SocketPacketType::BinaryAck) {
        const size_t start = i;
        uint64_t n = 0;
        while (i < text.size() && IsDigit(text[i])) {
            n = n * 10 + static_cast<uint64_t>(text[i] - '0');
            // Checked after each digit, so n stays small and cannot overflow however long the
            // number is.
            if (n > kMaxAttachments) {
                error = "too many binary attachments";
                return std::nullopt;
            }
            ++i;
        }
        // The count is required even when it is zero: 50-["a"] passes this check, 5["a"] does not.
        if (i == start || i >= text.size() || text[i] != '-') {
            error = "binary packet without attachment count";
            return std::nullopt;
        }
        ++i;
        p.attachments = static_cast<uint32_t>(n);
    }
    // Without a leading slash nsp keeps its default "/". Without a comma the namespace takes all
    // the remaining text, as in 1/chat, and no payload is left.
    if (i < text.size() && text[i] == '/') {
        const size_t comma = text.find(',', i);
        const size_t end = comma == std::string_view::npos ? text.size() : comma;
        p.nsp = std::string(text.substr(i, end - i));
        i = comma == std::string_view::npos ? text.size() : comma + 1;
    }
    // No packet type accepts a bare number as payload, so digits here can only be an ack id.
    if (i < text.size() && IsDigit(text[i])) {
        uint64_t id = 0;
        while (i < text.size() && IsDigit(text[i])) {
            id = id * 10 + static_cast<uint64_t>(text[i] - '0');
            if (id > kMaxAckId) {
                error = "ack id out of range";
                return std::nullopt;
            }
            ++i;
        }
        p.id = id;
    }
    if (i < text.size()) {
        std::string_view body = text.substr(i);
        p.data = json::parse(body.begin(), body.end(), nullptr, false);
        if (p.data.is_discarded()) {
            error = "packet payload is not valid JSON";
            return std::nullopt;
        }
    }
    if (!PayloadValid(p)) {
        error = "invalid payload for the packet type";
        return std::nullopt;
    }
    // Tests whether an id is present, not its value; id 0 is valid.
    if ((p.type == SocketPacketType::Ack || p.type == SocketPacketType::BinaryAck) && !p.id) {
        error = "ack without id";
        return std::nullopt;
    }
    return p;
}

std::string SocketIoCodec::EncodeEngine(EnginePacketType type, std::string_view data) {
    std::string out(1, static_cast<char>('0' + static_cast<int>(type)));
    out.append(data);
    return out;
}

// Writes the fields in the order DecodeSocket reads them and omits the default namespace: an event
// in /chat with id 7 and data ["a"] becomes 2/chat,7["a"].
std::string SocketIoCodec::EncodeSocket(const SocketPacket& packet) {
    std::string out(1, static_cast<char>('0' + static_cast<int>(packet.type)));
    if (packet.type == SocketPacketType::BinaryEvent || packet.type == SocketPacketType::BinaryAck) {
        out += std::to_string(packet.attachments) + "-";
    }
    if (!packet.nsp.empty() && packet.nsp != "/") out += packet.nsp + ",";
    if (packet.id) out += std::to_string(*packet.id);
    // The replace handler substitutes invalid UTF-8; the default handler would throw on it.
    if (!packet.data.is_null()) out += packet.data.dump(-1, ' ', false, json::error_handler_t::replace);
    return out;
}

// Works in place, so after a false return some markers may already have been replaced.
bool SocketIoCodec::ReconstructBinary(json& data, const std::vector<std::string>& attachments) {
    // Iterative walk; depth is bounded by the JSON parser's own recursion.
    std::vector<json*> stack{&data};
    while (!stack.empty()) {
        json* node = stack.back();
        stack.pop_back();
        if (node->is_object()) {
            auto ph = node->find("_placeholder");
            if (ph != node->end() && ph->is_boolean() && ph->get<bool>()) {
                auto num = node->find("num");
                // The parser stores non-negative integers as unsigned, so this refuses negative
                // and fractional indexes.
                if (num == node->end() || !num->is_number_unsigned()) return false;
                const uint64_t k = num->get<uint64_t>();
                if (k >= attachments.size()) return false;
                const std::string& bytes = attachments[k];
                *node = json::binary(std::vector<uint8_t>(bytes.begin(), bytes.end()));
                // The node now holds bytes and its former members are gone, so there is nothing to
                // descend into.
                continue;
            }
            for (auto& [key, value] : node->items()) stack.push_back(&value);
        } else if (node->is_array()) {
            for (auto& value : *node) stack.push_back(&value);
        }
    }
    return true;
}

}  // namespace web
