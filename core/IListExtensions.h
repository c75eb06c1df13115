#pragma once
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/Random.h"

namespace IListExtensions {
// In place: while n > 1, pick k in 0..n-1, decrease n, swap elements k and n.
template <class T>
void Shuffle(std::vector<T>& list, engine::Random& random) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
        int k = random.Range(0, n);
        --n;
        std::swap(list[k], list[n]);
    }
}
// Elements not seen before (under equal, or ==), in order.
template <class T>
std::vector<T> ToUnique(const std::vector<T>& list, std::function<bool(const T&, const T&)> equal = {}) {
    std::vector<T> out;
    for (const T& item : list) {
        bool seen = std::any_of(out.begin(), out.end(), [&](const T& o) { return equal ? equal(o, item) : o == item; });
        if (!seen) out.push_back(item);
    }
    return out;
}
}  // namespace IListExtensions
