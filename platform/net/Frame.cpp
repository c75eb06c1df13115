/*
 * Reads and writes length-prefixed frames. For a byte stream, FrameDecoder collects input in Feed
 * and hands out one frame per Next call, without copying the payload; ParseSingleFrame does the
 * same for a message that must hold exactly one frame. Writers call BeginFrame, append the
 * payload, then call FinishFrame to fill in the length. Both readers and FinishFrame hold the body
 * to the same limit.
 */
#include "platform/net/Frame.h"

namespace net {

namespace {
uint32_t ReadLength(const uint8_t* p) {
    // Assembled byte by byte, so the host's byte order and alignment do not matter: 05 01 00 00
    // gives 5 + 256 = 261.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
}  // namespace

bool IsKnownKind(uint8_t kind) {
    // The switch has no default, so compilers can warn when a new kind is not listed; KindName
    // needs the same addition.
    switch (static_cast<MessageKind>(kind)) {
        case MessageKind::Challenge:
        case MessageKind::Answer:
        case MessageKind::Accept:
        case MessageKind::Reject:
        case MessageKind::ObjectCreate:
        case MessageKind::ObjectDestroy:
        case MessageKind::RemoteCall:
        case MessageKind::FieldChange:
        case MessageKind::Ping:
        case MessageKind::Pong:
        case MessageKind::Disconnect:
            return true;
    }
    return false;
}

const char* KindName(uint8_t kind) {
    switch (static_cast<MessageKind>(kind)) {
        case MessageKind::Challenge:
            return "Challenge";
        case MessageKind::Answer:
            return "Answer";
        case MessageKind::Accept:
            return "Accept";
        case MessageKind::Reject:
            return "Reject";
        case MessageKind::ObjectCreate:
            return "ObjectCreate";
        case MessageKind::ObjectDestroy:
            return "ObjectDestroy";
        case MessageKind::RemoteCall:
            return "RemoteCall";
        case MessageKind::FieldChange:
            return "FieldChange";
        case MessageKind::Ping:
            return "Ping";
        case MessageKind::Pong:
            return "Pong";
        case MessageKind::Disconnect:
            return "Disconnect";
    }
    return "unknown";
}

void FrameDecoder::Feed(const uint8_t* data, size_t size) {
    // After an error the frame boundaries are lost, so later input is ignored.
    if (!error_.empty() || size == 0) return;
    if (offset_ > 0 && offset_ == buffer_.size()) {
        buffer_.clear();
        offset_ = 0;
    } else if (offset_ > 65536 && offset_ * 2 > buffer_.size()) {
        // Drops consumed bytes only when they outnumber the rest, so each compaction moves less
        // than it frees: with offset 70000 of 100000, 30000 bytes move.
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(offset_));
        offset_ = 0;
    }
    buffer_.insert(buffer_.end(), data, data + size);
}

FrameDecoder::Result FrameDecoder::Next(FrameView& out) {
    if (!error_.empty()) return Result::Error;
    size_t avail = buffer_.size() - offset_;
    if (avail < 4) return Result::NeedMore;
    uint32_t length = ReadLength(buffer_.data() + offset_);
    // The body includes the kind byte, so zero is invalid. Checking the limit before waiting for
    // the body keeps an oversized length from making the caller buffer it.
    if (length == 0 || length > kMaxFrameBody) {
        error_ = "frame length " + std::to_string(length) + " out of range";
        return Result::Error;
    }
    // Nothing is consumed yet, so the next call reads the same length again.
    if (avail - 4 < length) return Result::NeedMore;
    const uint8_t* body = buffer_.data() + offset_ + 4;
    out.kind = body[0];
    out.payload = body + 1;
    // The length counts the kind: a length of 5 gives a payload of 4, and the offset moves on by
    // 9.
    out.size = length - 1;
    offset_ += 4 + static_cast<size_t>(length);
    return Result::Frame;
}

bool ParseSingleFrame(const uint8_t* data, size_t size, FrameView& out, std::string& error) {
    // Four length bytes and the kind are the least a frame can have; this also keeps the
    // subtractions below from wrapping.
    if (size < 5) {
        error = "message too short for a frame";
        return false;
    }
    uint32_t length = ReadLength(data);
    if (length == 0 || length > kMaxFrameBody) {
        error = "frame length " + std::to_string(length) + " out of range";
        return false;
    }
    // Trailing bytes are refused as well as missing ones: a 10-byte message must declare 6.
    if (length != size - 4) {
        error = "frame length " + std::to_string(length) + " does not match message size " + std::to_string(size);
        return false;
    }
    out.kind = data[4];
    out.payload = data + 5;
    out.size = size - 5;
    return true;
}

void BeginFrame(std::vector<uint8_t>& out, MessageKind kind) {
    // Appends, so several frames can share one buffer; note out.size() before this call and pass
    // it to FinishFrame as frameStart.
    out.insert(out.end(), {0, 0, 0, 0, static_cast<uint8_t>(kind)});
}

bool FinishFrame(std::vector<uint8_t>& out, size_t frameStart) {
    // `frameStart` must be where BeginFrame put the placeholder, or the subtraction may wrap. With
    // a 3-byte payload from 0, the size is 8 and the body 4, written as 04 00 00 00.
    size_t body = out.size() - frameStart - 4;
    // On failure the unfinished frame stays in `out` with a zero length, which the readers reject.
    if (body > kMaxFrameBody) return false;
    for (int i = 0; i < 4; ++i) out[frameStart + i] = static_cast<uint8_t>(body >> (8 * i));
    return true;
}

}  // namespace net
