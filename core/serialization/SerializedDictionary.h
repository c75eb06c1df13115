#pragma once

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

// A dictionary that a scene or template stores as two index-aligned lists.
template <class K, class V>
class SerializedDictionary : public std::unordered_map<K, V> {
public:
    std::vector<K> keyData;
    std::vector<V> valueData;

    // Before saving: both lists rebuilt from the entries, in enumeration order.
    void OnBeforeSerialize() {
        keyData.clear();
        valueData.clear();
        keyData.reserve(this->size());
        valueData.reserve(this->size());
        for (const auto& [k, v] : *this) {
            keyData.push_back(k);
            valueData.push_back(v);
        }
    }

    // After loading: entries rebuilt from the pairs up to the shorter list; a repeated key keeps
    // its last value.
    void OnAfterDeserialize() {
        this->clear();
        std::size_t n = std::min(keyData.size(), valueData.size());
        for (std::size_t i = 0; i < n; ++i) this->insert_or_assign(keyData[i], valueData[i]);
    }
};
