#pragma once
// A uniform random order: every element gets a fresh random key and the list is sorted by it.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/Random.h"

namespace RandomKeyOrder {

template <class T>
void Sort(std::vector<T>& list, engine::Random& random) {
    std::vector<std::pair<uint32_t, T>> keyed;
    keyed.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) keyed.emplace_back(random.NextUInt(), T(list[i]));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < list.size(); ++i) list[i] = keyed[i].second;
}

}  // namespace RandomKeyOrder
