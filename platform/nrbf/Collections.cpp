/*
 * Converts between plain element lists and the object layout of lists and dictionaries in a Graph.
 * Building adds the inner objects first, because the outer object needs their ids for its
 * references, and it works out the capacity or bucket count that repeated adds would have left.
 * Reading looks members up by name, follows the references and returns views into the graph, so
 * these last only while the graph's objects stay unchanged.
 */
#include "platform/nrbf/Collections.h"

#include <array>
#include <limits>
#include <string>

#include "platform/nrbf/NrbfError.h"

namespace nrbf {
namespace {

// In ascending order, because GetPrime takes the first entry that is large enough.
constexpr std::array<int32_t, 72> kPrimes = {
    3,      7,       11,      17,      23,      29,      37,      47,      59,      71,      89,      107,
    131,    163,     197,     239,     293,     353,     431,     521,     631,     761,     919,     1103,
    1327,   1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,  14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,
    108631, 130363,  156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
    968897, 1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

// Trial division by odd numbers up to the square root. The 64-bit type keeps d * d from
// overflowing for values near the int32_t limit.
bool IsPrime(int64_t n) {
    if (n % 2 == 0) return n == 2;
    for (int64_t d = 3; d * d <= n; d += 2) {
        if (n % d == 0) return false;
    }
    return true;
}

int64_t GetPrime(int64_t min) {
    for (int32_t p : kPrimes) {
        if (p >= min) return p;
    }
    // Past the table, odd candidates are tried from min upwards; min | 1 moves an even start to
    // the next odd number. Primes one above a multiple of 101 are passed over.
    for (int64_t i = min | 1; i < std::numeric_limits<int32_t>::max(); i += 2) {
        if (IsPrime(i) && (i - 1) % 101 != 0) return i;
    }
    return min;
}

}  // namespace

size_t ListCapacity(size_t count) {
    if (count == 0) return 0;
    // Five elements need 8 slots: 4 is too small and doubles once.
    size_t capacity = 4;
    while (capacity < count) capacity *= 2;
    return capacity;
}

// Grows only when the count exceeds the size. For 8 entries, 3 asks for a prime of at least 6 and
// gets 7, then 7 asks for at least 14 and gets 17, which holds them.
int32_t DictionaryHashSize(size_t count) {
    if (count == 0) return 0;
    int64_t size = 3;
    while (static_cast<int64_t>(count) > size) size = GetPrime(2 * size);
    return static_cast<int32_t>(size);
}

int32_t AddList(Graph& graph, const ListSchema& schema, const std::vector<Value>& elements) {
    ValueList slots;
    slots.reserve(ListCapacity(elements.size()));
    for (const Value& v : elements) slots.push_back(v);
    // Adds the unused tail slots, so three elements give an array of four.
    slots.resize(ListCapacity(elements.size()));
    int32_t array = graph.AddArray(*schema.element, std::move(slots));
    auto size = static_cast<int32_t>(elements.size());
    // The element count fills both integer members.
    return graph.Add(*schema.list, {Value::Ref(array), Value::Int32(size), Value::Int32(size)});
}

int32_t AddDictionary(Graph& graph, const DictionarySchema& schema, const std::vector<std::pair<Value, Value>>& pairs) {
    int32_t comparer = graph.Add(*schema.comparer, {});
    auto count = static_cast<int32_t>(pairs.size());
    ValueList members = {Value::Int32(count), Value::Ref(comparer), Value::Int32(DictionaryHashSize(pairs.size()))};
    // An empty dictionary leaves the pair array member off altogether, and DictionaryPairs reads
    // that as no pairs.
    if (!pairs.empty()) {
        ValueList elements;
        elements.reserve(pairs.size());
        for (const auto& [key, value] : pairs) elements.push_back(Value::Ref(graph.Add(*schema.pair, {key, value})));
        members.push_back(Value::Ref(graph.AddArray(*schema.pair, std::move(elements))));
    }
    return graph.Add(*schema.dictionary, std::move(members));
}

std::span<const Value> ListElements(const Graph& graph, const Object& list) {
    const Value* items = list.Member("_items");
    const Value* size = list.Member("_size");
    if (items == nullptr || size == nullptr) throw Error(list.TypeName() + " is not a list");
    const Object* array = graph.Target(*items);
    if (array == nullptr || !array->isArray) throw Error("list without an element array");
    // The size comes from the graph, so it is checked against the array before the span is made.
    // It may be smaller than the array, whose tail is spare capacity.
    int32_t n = size->AsInt32();
    if (n < 0 || static_cast<size_t>(n) > array->values.size()) {
        throw Error("list size " + std::to_string(n) + " is outside its array of " +
                    std::to_string(array->values.size()));
    }
    return std::span<const Value>(array->values.data(), static_cast<size_t>(n));
}

std::vector<PairValues> DictionaryPairs(const Graph& graph, const Object& dictionary) {
    std::vector<PairValues> pairs;
    const Value* array = dictionary.Member("KeyValuePairs");
    if (array == nullptr) return pairs;
    const Object* elements = graph.Target(*array);
    // A null array reference also means no pairs.
    if (elements == nullptr) return pairs;
    pairs.reserve(elements->values.size());
    for (const Value& element : elements->values) {
        const Object* pair = graph.Target(element);
        if (pair == nullptr) throw Error("null key-value pair in a dictionary");
        const Value* key = pair->Member("key");
        const Value* value = pair->Member("value");
        if (key == nullptr || value == nullptr) throw Error(pair->TypeName() + " is not a key-value pair");
        pairs.push_back({key, value});
    }
    return pairs;
}

}  // namespace nrbf
