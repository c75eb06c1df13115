#pragma once
// The runtime's List<T> and Dictionary<K,V> in a graph: building them as the runtime lays them
// out after a run of Add calls, and reading their elements back with their invariants checked.
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/nrbf/Graph.h"
#include "platform/nrbf/Schema.h"

namespace nrbf {

// Length of a list's backing array after `count` Adds: 0, then 4, 8, 16, ...
size_t ListCapacity(size_t count);
// Bucket count of a dictionary after `count` Adds: 0, then 3, 7, 17, 37, ... (the runtime's primes).
int32_t DictionaryHashSize(size_t count);

// Adds a list holding the elements (padded with nulls to its capacity); returns its id.
int32_t AddList(Graph& graph, const ListSchema& schema, const std::vector<Value>& elements);
// Adds a dictionary with its comparer and its pairs in the given order; returns its id.
int32_t AddDictionary(Graph& graph, const DictionarySchema& schema, const std::vector<std::pair<Value, Value>>& pairs);

// The first `_size` elements of a list. Throws Error for a list without an array or a size
// outside its array.
std::span<const Value> ListElements(const Graph& graph, const Object& list);

struct PairValues {
    const Value* key;
    const Value* value;
};
// The pairs of a dictionary in stream order; none when it carries no pair array. Throws Error for
// a null pair.
std::vector<PairValues> DictionaryPairs(const Graph& graph, const Object& dictionary);

}  // namespace nrbf
