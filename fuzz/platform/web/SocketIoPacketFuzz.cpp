// Engine.IO and Socket.IO packet decoding of server text, and binary placeholder reconstruction.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/web/SocketIoPacket.h"

// Follows a packet inwards: the Engine.IO layer first, then the Socket.IO packet inside a Message.
// An Open packet goes to its own decoder, other types stop early, and text that fails to decode is
// a normal end.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto engine = web::SocketIoCodec::DecodeEngine(text, error);
    if (!engine) return 0;
    if (engine->type == web::EnginePacketType::Open) {
        (void)web::SocketIoCodec::DecodeOpen(engine->data, error);
        return 0;
    }
    if (engine->type != web::EnginePacketType::Message) return 0;
    auto packet = web::SocketIoCodec::DecodeSocket(engine->data, error);
    if (!packet) return 0;
    // What decodes must encode and decode to the same packet.
    const std::string again = web::SocketIoCodec::EncodeSocket(*packet);
    auto round = web::SocketIoCodec::DecodeSocket(again, error);
    // The null test comes first, so the field comparisons run only when the encoded text decoded
    // again.
    if (!round || round->type != packet->type || round->nsp != packet->nsp || round->id != packet->id ||
        round->data != packet->data) {
        __builtin_trap();
    }
    // Supplies as many binary parts as the packet announces, so 3 attachments get three identical
    // two-byte strings.
    if (packet->attachments > 0) {
        std::vector<std::string> parts(packet->attachments, std::string("\x01\x02", 2));
        (void)web::SocketIoCodec::ReconstructBinary(packet->data, parts);
    }
    return 0;
}
