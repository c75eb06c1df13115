#pragma once
// Reads one binary formatter stream into a graph, refusing everything the schema does not list.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/nrbf/Graph.h"
#include "platform/nrbf/Schema.h"

namespace nrbf {

struct ReadLimits {
    int maxDepth = 8;                 // nesting of objects below the root
    size_t maxArrayElements = 65536;  // all array slots of a stream together
};

// Throws Error with a message naming the byte offset and the fault when the stream is malformed
// or holds anything off the schema: remoting records, unknown libraries or classes, members
// other than the schema's, duplicate ids, unresolved or cyclic references, counts past the end
// of the data or over the limits, a missing header or message end. The schema must outlive the
// graph.
Graph Read(std::span<const uint8_t> bytes, const Schema& schema, const ReadLimits& limits = {});

}  // namespace nrbf
