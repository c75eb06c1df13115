// Feeds arbitrary bytes through the frame splitter and every message decoder, including the
// argument decoder against a table that holds every wire type.
#include <cstddef>
#include <cstdint>

#include "platform/net/Frame.h"
#include "platform/net/Messages.h"

namespace {

// The registry is built on the first call and then shared by all later inputs.
const net::SchemaRegistry& Schemas() {
    static net::SchemaRegistry registry = [] {
        using net::WireType;
        // DecodeAll looks up this id, 2, and dereferences the result unchecked, so the two numbers
        // must change together.
        auto s = std::make_shared<net::ObjectSchema>(2, "Fuzz");
        s->AddCall("All", net::CallDirection::ServerToClient,
                   {WireType::Byte, WireType::Bool, WireType::Int, WireType::UInt, WireType::ULong, WireType::Float,
                    WireType::String, WireType::Bytes, WireType::Vector3, WireType::Quaternion});
        s->AddCall("Text", net::CallDirection::ServerToClient, {WireType::String});
        s->AddCall("None", net::CallDirection::ClientToServer, {});
        s->AddField("frame", WireType::UInt);
        s->AddField("position", WireType::Vector3);
        s->AddField("rotation", WireType::Quaternion);
        net::SchemaRegistry r;
        r.Add(s);
        return r;
    }();
    return registry;
}

// Runs every decoder on the frame whatever its kind, so each one also meets frames meant for
// another.
void DecodeAll(const net::FrameView& f) {
    const net::ObjectSchema& schema = *Schemas().Find(2);
    net::ChallengeMsg a;
    net::AnswerMsg b;
    net::AcceptMsg c;
    net::RejectMsg d;
    net::ObjectDestroyMsg e;
    net::PingMsg g;
    net::PongMsg h;
    net::DisconnectMsg i;
    net::ObjectCreateMsg j;
    net::RemoteCallMsg k;
    net::FieldChangeMsg l;
    net::Decode(f, a);
    net::Decode(f, b);
    net::Decode(f, c);
    net::Decode(f, d);
    net::Decode(f, e);
    net::Decode(f, g);
    net::Decode(f, h);
    net::Decode(f, i);
    net::DecodeCreate(f, Schemas(), j);
    // The copy's kind is overwritten so that any payload gets past a kind check and into the
    // argument decoder. The original frame keeps its own kind.
    net::FrameView asCall = f;
    asCall.kind = static_cast<uint8_t>(net::MessageKind::RemoteCall);
    // Only a call that decoded is encoded again; k is not used after a failed decode.
    if (net::DecodeCall(asCall, schema, k)) {
        std::vector<uint8_t> out;
        net::Encode(k, out);
    }
    // Same rewrite for field changes, read against the same schema.
    net::FrameView asFields = f;
    asFields.kind = static_cast<uint8_t>(net::MessageKind::FieldChange);
    net::DecodeFieldChange(asFields, schema, l);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    net::FrameView one;
    std::string error;
    // The input is tried in two ways: here as exactly one frame, and below as a stream that may
    // hold several.
    if (net::ParseSingleFrame(data, size, one, error)) DecodeAll(one);
    net::FrameDecoder decoder;
    // Split the input in two feeds to exercise reassembly.
    size_t half = size / 2;
    // For 7 bytes, half is 3, so the feeds carry 3 and 4 bytes. Complete frames are drained in
    // between, which leaves a frame cut at the split waiting in the decoder for its remainder.
    decoder.Feed(data, half);
    net::FrameView f;
    while (decoder.Next(f) == net::FrameDecoder::Result::Frame) DecodeAll(f);
    // Subtracting half from size, instead of feeding half again, keeps the last byte of an
    // odd-sized input.
    decoder.Feed(data + half, size - half);
    while (decoder.Next(f) == net::FrameDecoder::Result::Frame) DecodeAll(f);
    return 0;
}
