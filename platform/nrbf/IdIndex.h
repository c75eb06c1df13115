#pragma once
// Object ids of a stream to their slots in a graph.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace nrbf {

// Object ids to their slots: open addressing, id 0 marks a free slot (0 is never an object id).
class IdIndex {
public:
    // False when the id is already there.
    bool Insert(int32_t id, uint32_t slot);
    const uint32_t* Find(int32_t id) const;

private:
    size_t Home(int32_t id) const { return (static_cast<uint32_t>(id) * 2654435761u) & (slots_.size() - 1); }
    std::vector<std::pair<int32_t, uint32_t>> slots_;
    size_t count_ = 0;
};

}  // namespace nrbf
