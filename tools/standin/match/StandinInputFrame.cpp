/*
 * Decodes serialized bytes into a plain input frame, using a schema that describes the one class
 * accepted as root. The schema is built on first use and kept, because reading and the check of
 * the root must use the same instance.
 */
#include "tools/standin/match/StandinInputFrame.h"

#include "platform/nrbf/NrbfError.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Schema.h"

namespace standin {

namespace {

struct FrameSchema {
  FrameSchema() : schema(nrbf::LibraryIdentity{"GameClient", "GameClient, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"}) {
    using nrbf::MemberType;
    using nrbf::PrimitiveType;
    nrbf::ClassSchema cls;
    cls.name = "LocalPlayerInputFrame";
    cls.members = {{"frameNumber", MemberType::Primitive(PrimitiveType::UInt32)},
                   {"isMoving", MemberType::Primitive(PrimitiveType::Boolean)},
                   {"horizontal", MemberType::Primitive(PrimitiveType::Single)},
                   {"vertical", MemberType::Primitive(PrimitiveType::Single)}};
    cls.requiredMembers = cls.members.size();
    frame = &schema.AddClass(std::move(cls));
  }
  nrbf::Schema schema;
  const nrbf::ClassSchema* frame = nullptr;
};

const FrameSchema& Schema() {
  static const FrameSchema s;
  return s;
}

}  // namespace

std::optional<StandinInputFrame> ReadInputFrame(const std::vector<uint8_t>& bytes) {
  try {
    nrbf::Graph graph = nrbf::Read(bytes, Schema().schema);
    const nrbf::Object& root = graph.Root();
    // The class is compared by address, which works because the graph was read against this very
    // schema. An array root is refused first.
    if (root.isArray || root.cls != Schema().frame) return std::nullopt;
    const auto *n = root.Member("frameNumber"), *m = root.Member("isMoving"), *h = root.Member("horizontal"),
               *v = root.Member("vertical");
    if (!n || !m || !h || !v) return std::nullopt;
    return StandinInputFrame{n->AsUInt32(), m->AsBoolean(), h->AsSingle(), v->AsSingle()};
  } catch (const nrbf::Error&) {
    // Whatever the reader or the typed accessors reject with nrbf::Error ends as an empty result;
    // other exceptions pass through to the caller.
    return std::nullopt;
  }
}

}  // namespace standin
