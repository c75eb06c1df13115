#pragma once
// Writes a graph as the runtime's binary formatter does: the root inline, every referenced object
// after it in order of first reference, value types inline under negative ids, repeated classes
// by metadata id, the game library record just before its first use.
#include <cstdint>
#include <vector>

#include "platform/nrbf/Graph.h"
#include "platform/nrbf/Schema.h"

namespace nrbf {

// Throws Error when the graph does not fit its schema (missing members, a primitive of another
// type, a dangling reference, nesting of inline values that does not end).
std::vector<uint8_t> Write(const Graph& graph, const Schema& schema);

}  // namespace nrbf
