#pragma once
// The message kinds of a match connection: their fields, encoders (whole frames) and strict
// payload decoders. A decoder returns false on truncation, trailing bytes or a bad value.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/Frame.h"
#include "platform/net/ObjectSchema.h"
#include "platform/net/WireReader.h"
#include "platform/net/WireTypes.h"

namespace net {

struct ChallengeMsg {
    uint16_t version = kProtocolVersion;
    std::vector<uint8_t> challenge;
};
struct AnswerMsg {
    uint16_t version = kProtocolVersion;
    std::vector<uint8_t> response;
};
struct AcceptMsg {
    uint32_t connectionId = 0;
};
struct RejectMsg {
    std::string reason;
};
struct ObjectCreateMsg {
    uint32_t identity = 0;
    uint32_t networkId = 0;
    bool owner = false;
    Values fields;  // every synced field, table order
};
struct ObjectDestroyMsg {
    uint32_t networkId = 0;
};
struct RemoteCallMsg {
    uint32_t networkId = 0;
    uint8_t callId = 0;
    Values args;
};
struct FieldChangeMsg {
    uint32_t networkId = 0;
    uint8_t mask = 0;
    Values fields;  // only the fields whose bit is set, table order
};
struct PingMsg {
    uint64_t clientTime = 0;
};
struct PongMsg {
    uint64_t clientTime = 0;
    uint64_t serverTime = 0;
};
struct DisconnectMsg {
    std::string reason;
};

// Encoders append one whole frame to `out`; false when it would pass the frame limit (then
// `out` is left as it was).
bool Encode(const ChallengeMsg& m, std::vector<uint8_t>& out);
bool Encode(const AnswerMsg& m, std::vector<uint8_t>& out);
bool Encode(const AcceptMsg& m, std::vector<uint8_t>& out);
bool Encode(const RejectMsg& m, std::vector<uint8_t>& out);
bool Encode(const ObjectCreateMsg& m, std::vector<uint8_t>& out);
bool Encode(const ObjectDestroyMsg& m, std::vector<uint8_t>& out);
bool Encode(const RemoteCallMsg& m, std::vector<uint8_t>& out);
bool Encode(const FieldChangeMsg& m, std::vector<uint8_t>& out);
bool Encode(const PingMsg& m, std::vector<uint8_t>& out);
bool Encode(const PongMsg& m, std::vector<uint8_t>& out);
bool Encode(const DisconnectMsg& m, std::vector<uint8_t>& out);

bool Decode(const FrameView& f, ChallengeMsg& m);
bool Decode(const FrameView& f, AnswerMsg& m);
bool Decode(const FrameView& f, AcceptMsg& m);
bool Decode(const FrameView& f, RejectMsg& m);
bool Decode(const FrameView& f, ObjectDestroyMsg& m);
bool Decode(const FrameView& f, PingMsg& m);
bool Decode(const FrameView& f, PongMsg& m);
bool Decode(const FrameView& f, DisconnectMsg& m);

// Messages whose body depends on a schema are decoded in two steps: the header, then the
// values against the identity's table.
struct CreateHeader {
    uint32_t identity = 0;
    uint32_t networkId = 0;
    bool owner = false;
};
bool DecodeCreateHeader(WireReader& r, CreateHeader& h);
bool DecodeCallHeader(WireReader& r, uint32_t& networkId, uint8_t& callId);
bool DecodeFieldHeader(WireReader& r, uint32_t& networkId, uint8_t& mask);
// Reads exactly `types` and requires the reader to be at its end afterwards.
bool ReadValuesToEnd(WireReader& r, const std::vector<WireType>& types, Values& out);
// Field types selected by a dirty mask; nothing when the mask is 0 or names a missing field.
std::optional<std::vector<WireType>> MaskedFieldTypes(const ObjectSchema& schema, uint8_t mask);

// Whole-message helpers over a schema registry (used by tests, the fuzz target and the bench).
bool DecodeCreate(const FrameView& f, const SchemaRegistry& schemas, ObjectCreateMsg& m);
bool DecodeCall(const FrameView& f, const ObjectSchema& schema, RemoteCallMsg& m);
bool DecodeFieldChange(const FrameView& f, const ObjectSchema& schema, FieldChangeMsg& m);

}  // namespace net
