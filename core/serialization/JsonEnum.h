#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

// Name table of an enumeration read from and written to JSON. Specialise with
//   static constexpr std::pair<std::string_view, E> entries[] = {{"None", E::None}, ...};
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::entries;
};

namespace jsonenum {

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace jsonenum

// The declared name of a value, or an empty view for a value without a name.
template <NamedEnum E>
std::string_view EnumName(E value) {
    for (const auto& [name, v] : EnumNames<E>::entries) {
        if (v == value) return name;
    }
    return {};
}

// The value of a name: exact match first, then ignoring ASCII case.
template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& [n, v] : EnumNames<E>::entries) {
        if (n == name) return v;
    }
    for (const auto& [n, v] : EnumNames<E>::entries) {
        if (jsonenum::EqualsIgnoreCase(n, name)) return v;
    }
    return std::nullopt;
}
