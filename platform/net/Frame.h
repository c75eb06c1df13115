#pragma once
// Frame layer: u32 little-endian length (kind + payload), u8 kind, payload.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace net {

constexpr uint16_t kProtocolVersion = 1;
constexpr uint32_t kMaxFrameBody = 1u << 20;  // kind + payload

enum class MessageKind : uint8_t {
    Challenge = 0x01,
    Answer = 0x02,
    Accept = 0x03,
    Reject = 0x04,
    ObjectCreate = 0x10,
    ObjectDestroy = 0x11,
    RemoteCall = 0x20,
    FieldChange = 0x21,
    Ping = 0x30,
    Pong = 0x31,
    Disconnect = 0x40,
};

bool IsKnownKind(uint8_t kind);
const char* KindName(uint8_t kind);

// A frame's kind and a view of its payload (valid until the decoder is fed or popped again).
struct FrameView {
    uint8_t kind = 0;
    const uint8_t* payload = nullptr;
    size_t size = 0;
};

// Splits a byte stream into frames.
class FrameDecoder {
public:
    enum class Result { NeedMore, Frame, Error };

    void Feed(const uint8_t* data, size_t size);
    // Frame: `out` holds the next frame. Error: the stream is broken for good (see Error()).
    Result Next(FrameView& out);
    const std::string& Error() const { return error_; }
    // Bytes of an unfinished frame waiting for more input.
    size_t Buffered() const { return buffer_.size() - offset_; }

private:
    std::vector<uint8_t> buffer_;
    size_t offset_ = 0;
    std::string error_;
};

// Checks that one message (a WebSocket binary message) is exactly one frame.
bool ParseSingleFrame(const uint8_t* data, size_t size, FrameView& out, std::string& error);

// Starts a frame in `out` (length placeholder + kind); FinishFrame fills the length in.
// FinishFrame returns false when the body is past the limit.
void BeginFrame(std::vector<uint8_t>& out, MessageKind kind);
bool FinishFrame(std::vector<uint8_t>& out, size_t frameStart = 0);

}  // namespace net
