#pragma once
// The integer dirty-flag mask of the UI bases: flag value v (0 to 30) owns bit 2^v.
#include <array>
#include <cstdint>
#include <type_traits>
#include <vector>

// The values of a flag enumeration, ascending. By default 0 .. T::Count - 1; an enumeration
// with gaps specialises this with its own list.
template <class T>
struct UIFlagValues {
    static constexpr auto Values() {
        constexpr int n = static_cast<int>(T::Count);
        std::array<T, static_cast<size_t>(n)> v{};
        for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] = static_cast<T>(i);
        return v;
    }
};

template <class T>
class DirtyFlags {
    static_assert(std::is_enum_v<T>, "dirty flags are an enumeration");

public:
    static constexpr int32_t Bit(T flag) {
        const auto v = static_cast<int64_t>(flag);
        return v >= 0 && v <= 30 ? static_cast<int32_t>(int32_t{1} << v) : 0;
    }

    bool IsDirty() const { return dirtyFlags > 0; }
    bool IsDirty(T flag) const { return (dirtyFlags & Bit(flag)) > 0; }
    void MarkDirty() {
        for (T f : UIFlagValues<T>::Values()) MarkDirty(f);
    }
    void MarkDirty(T flag) { dirtyFlags |= Bit(flag); }
    void MarkClean() { dirtyFlags = 0; }
    std::vector<T> GetDirtyFlags() const {
        std::vector<T> out;
        for (T f : UIFlagValues<T>::Values())
            if (IsDirty(f)) out.push_back(f);
        return out;
    }

    int32_t dirtyFlags = 0;
};
