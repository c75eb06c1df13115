/*
 * Turns match messages into framed bytes and back. Encoding runs through one template that opens a
 * frame, lets a lambda write the body and closes it, so the lambdas set the field order that the
 * decoders must follow. Messages with a fixed layout decode in one step, while object creation,
 * remote calls and field changes read a header, take the value types from a schema and then read
 * the values. The encoders write no value count, so both ends need matching schemas.
 */
#include "platform/net/Messages.h"

#include "platform/net/WireWriter.h"

namespace net {

namespace {

// The frame starts at the old end of the buffer, so several messages can be encoded into one
// vector. With 20 bytes already present, start is 20 and a failed frame cuts the vector back to
// 20.
template <typename Fill>
bool EncodeFrame(MessageKind kind, std::vector<uint8_t>& out, Fill fill) {
    size_t start = out.size();
    BeginFrame(out, kind);
    WireWriter w(out);
    fill(w);
    if (!FinishFrame(out, start)) {
        out.resize(start);
        return false;
    }
    return true;
}

WireReader ReaderOf(const FrameView& f) { return WireReader(f.payload, f.size); }

// Some kinds share a layout, such as Reject and Disconnect with one string, so the kind byte is
// what tells them apart.
bool Is(const FrameView& f, MessageKind k) { return f.kind == static_cast<uint8_t>(k); }

}  // namespace

bool Encode(const ChallengeMsg& m, std::vector<uint8_t>& out) {
    return EncodeFrame(MessageKind::Challenge, out, [&](WireWriter& w) {
        w.U16(m.version);
        w.Bytes(m.challenge);
    });
}
bool Encode(const AnswerMsg& m, std::vector<uint8_t>& out) {
    return EncodeFrame(MessageKind::Answer, out, [&](WireWriter& w) {
        w.U16(m.version);
        w.Bytes(m.response);
    });
}
bool Encode(const AcceptMsg& m, std::vector<uint8_t>& out) {
    return EncodeFrame(MessageKind::Accept, out, [&](WireWriter& w) { w.U32(m.connectionId); });
}
bool Encode(const RejectMsg& m, std::vector<uint8_t>& out) {
    return EncodeFrame(MessageKind::Reject, out, [&](WireWriter& w) { w.String(m.reason); });
}
bool Encode(const ObjectCreateMsg& m, std::vector<uint8_t>& out) {
    return EncodeFrame(MessageKind::ObjectCreate, out, [&](WireWriter& w) {
        w.U32(m.identity);
        w.U32(m.networkId);
        w.Bool(m.owner);
        // No count is written; the receiver takes the number and types of the values from the
        // identity's schema.
        for (const auto& v : m.fields) w.Write(v);
    });
}
bool Encode(const ObjectDestroyMsg& m, std::vector<uint8_t>& out) {
    return EncodeFrame(MessageKind::ObjectDestroy, out, [&](WireWriter& w) { w.U32(m.networkId); });
}
bool Encode(const RemoteCallMsg& m, std::vector<uint8_t>& out) {
    return EncodeFrame(MessageKind::RemoteCall, out, [&](WireWriter& w) {
        w.U32(m.networkId);
        w.U8(m.callId);
        for (const auto& v : m.args) w.Write(v);
    });
}
bool Encode(const FieldChangeMsg& m, std::vector<uint8_t>& out) {
    return EncodeFrame(MessageKind::FieldChange, out, [&](WireWriter& w) {
        w.U32(m.networkId);
        w.U8(m.mask);
        // The fields must stand in ascending bit order of the mask, since the reader pairs them
        // with types in that order.
        for (const auto& v : m.fields) w.Write(v);
    });
}
bool Encode(const PingMsg& m, std::vector<uint8_t>& out) {
    return EncodeFrame(MessageKind::Ping, out, [&](WireWriter& w) { w.U64(m.clientTime); });
}
bool Encode(const PongMsg& m, std::vector<uint8_t>& out) {
    return EncodeFrame(MessageKind::Pong, out, [&](WireWriter& w) {
        w.U64(m.clientTime);
        w.U64(m.serverTime);
    });
}
bool Encode(const DisconnectMsg& m, std::vector<uint8_t>& out) {
    return EncodeFrame(MessageKind::Disconnect, out, [&](WireWriter& w) { w.String(m.reason); });
}

bool Decode(const FrameView& f, ChallengeMsg& m) {
    auto r = ReaderOf(f);
    // The chain stops at the first failed read, so on false the message may be partly filled and
    // should not be used.
    return Is(f, MessageKind::Challenge) && r.U16(m.version) && r.Bytes(m.challenge) && r.AtEnd();
}
bool Decode(const FrameView& f, AnswerMsg& m) {
    auto r = ReaderOf(f);
    return Is(f, MessageKind::Answer) && r.U16(m.version) && r.Bytes(m.response) && r.AtEnd();
}
bool Decode(const FrameView& f, AcceptMsg& m) {
    auto r = ReaderOf(f);
    return Is(f, MessageKind::Accept) && r.U32(m.connectionId) && r.AtEnd();
}
bool Decode(const FrameView& f, RejectMsg& m) {
    auto r = ReaderOf(f);
    return Is(f, MessageKind::Reject) && r.String(m.reason) && r.AtEnd();
}
bool Decode(const FrameView& f, ObjectDestroyMsg& m) {
    auto r = ReaderOf(f);
    return Is(f, MessageKind::ObjectDestroy) && r.U32(m.networkId) && r.AtEnd();
}
bool Decode(const FrameView& f, PingMsg& m) {
    auto r = ReaderOf(f);
    return Is(f, MessageKind::Ping) && r.U64(m.clientTime) && r.AtEnd();
}
bool Decode(const FrameView& f, PongMsg& m) {
    auto r = ReaderOf(f);
    return Is(f, MessageKind::Pong) && r.U64(m.clientTime) && r.U64(m.serverTime) && r.AtEnd();
}
bool Decode(const FrameView& f, DisconnectMsg& m) {
    auto r = ReaderOf(f);
    return Is(f, MessageKind::Disconnect) && r.String(m.reason) && r.AtEnd();
}

bool DecodeCreateHeader(WireReader& r, CreateHeader& h) {
    return r.U32(h.identity) && r.U32(h.networkId) && r.Bool(h.owner);
}

bool DecodeCallHeader(WireReader& r, uint32_t& networkId, uint8_t& callId) { return r.U32(networkId) && r.U8(callId); }

bool DecodeFieldHeader(WireReader& r, uint32_t& networkId, uint8_t& mask) { return r.U32(networkId) && r.U8(mask); }

// A payload shorter or longer than the type list fails. On failure the output keeps the values
// read so far.
bool ReadValuesToEnd(WireReader& r, const std::vector<WireType>& types, Values& out) {
    out.clear();
    out.reserve(types.size());
    for (WireType t : types) {
        Value v;
        if (!r.Read(t, v)) return false;
        out.push_back(std::move(v));
    }
    return r.AtEnd();
}

// Bit i stands for field i in table order. With three fields, mask 5 shifted right by 3 gives 0
// and selects fields 0 and 2, while mask 10 gives 1 and is refused because bit 3 has no field.
std::optional<std::vector<WireType>> MaskedFieldTypes(const ObjectSchema& schema, uint8_t mask) {
    const auto& fields = schema.Fields();
    if (mask == 0) return std::nullopt;
    // With eight or more fields an eight-bit mask cannot name a missing one, so the shift check is
    // skipped.
    if (fields.size() < 8 && (mask >> fields.size()) != 0) return std::nullopt;
    std::vector<WireType> types;
    for (size_t i = 0; i < fields.size(); ++i)
        if (mask & (1u << i)) types.push_back(fields[i].type);
    return types;
}

bool DecodeCreate(const FrameView& f, const SchemaRegistry& schemas, ObjectCreateMsg& m) {
    if (!Is(f, MessageKind::ObjectCreate)) return false;
    auto r = ReaderOf(f);
    CreateHeader h;
    if (!DecodeCreateHeader(r, h)) return false;
    const ObjectSchema* schema = schemas.Find(h.identity);
    if (!schema) return false;
    std::vector<WireType> types;
    for (const auto& fd : schema->Fields()) types.push_back(fd.type);
    m.identity = h.identity;
    m.networkId = h.networkId;
    m.owner = h.owner;
    return ReadValuesToEnd(r, types, m.fields);
}

// The caller must pass the schema of the object the frame is for; the network id is read but not
// matched against it here.
bool DecodeCall(const FrameView& f, const ObjectSchema& schema, RemoteCallMsg& m) {
    if (!Is(f, MessageKind::RemoteCall)) return false;
    auto r = ReaderOf(f);
    if (!DecodeCallHeader(r, m.networkId, m.callId)) return false;
    const CallDef* call = schema.FindCall(m.callId);
    if (!call) return false;
    return ReadValuesToEnd(r, call->args, m.args);
}

bool DecodeFieldChange(const FrameView& f, const ObjectSchema& schema, FieldChangeMsg& m) {
    if (!Is(f, MessageKind::FieldChange)) return false;
    auto r = ReaderOf(f);
    if (!DecodeFieldHeader(r, m.networkId, m.mask)) return false;
    auto types = MaskedFieldTypes(schema, m.mask);
    if (!types) return false;
    return ReadValuesToEnd(r, *types, m.fields);
}

}  // namespace net
