/*
 * Maps ids to slots in a hash table that probes linearly and doubles as it fills. Insert keeps the
 * table at most half full, so a probe always meets a free entry and ends.
 */
#include "platform/nrbf/IdIndex.h"

namespace nrbf {

bool IdIndex::Insert(int32_t id, uint32_t slot) {
    // With 64 entries, the 33rd id triggers growth to 128. Old entries are inserted again because
    // an id's home position depends on the table size.
    if ((count_ + 1) * 2 > slots_.size()) {
        std::vector<std::pair<int32_t, uint32_t>> old = std::move(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, {0, 0});
        count_ = 0;
        for (const auto& entry : old) {
            if (entry.first != 0) Insert(entry.first, entry.second);
        }
    }
    for (size_t i = Home(id);; i = (i + 1) & (slots_.size() - 1)) {
        if (slots_[i].first == id) return false;
        if (slots_[i].first == 0) {
            slots_[i] = {id, slot};
            ++count_;
            return true;
        }
    }
}

const uint32_t* IdIndex::Find(int32_t id) const {
    if (slots_.empty() || id == 0) return nullptr;
    for (size_t i = Home(id);; i = (i + 1) & (slots_.size() - 1)) {
        if (slots_[i].first == id) return &slots_[i].second;
        if (slots_[i].first == 0) return nullptr;
    }
}

}  // namespace nrbf
