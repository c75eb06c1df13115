/*
 * Moves values between parsed JSON and C++ objects by walking the static type. ReadJson and
 * WriteJson enter jsonio::Read and jsonio::Write, which pick a branch with if constexpr and
 * recurse into elements, map values and record members. The branch order matters: a JsonAdapter
 * specialisation is tested before the built-in kinds, and bool before the other integers. While
 * reading, JsonPath links on the call stack remember the position for error texts. A failed read
 * throws midway, so the target may already hold part of the new values.
 */
#pragma once

// Field-by-field JSON reading and writing of plain records.
//
// A record lists its members once:
//   template <class V, class Self> static void JsonFields(V&& v, Self& s) {
//     v("id", s.id); v("sku", s.sku);
//   }
// Reading takes each JSON member of exactly the same name, ignores members it does not know and
// leaves missing (or null) members at the record's defaults. Enumerations accept their number
// or their name. A value of the wrong kind raises JsonReadError naming where it sits.

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/serialization/JsonEnum.h"

class JsonReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where a value sits in a document; only turned into text when an error is raised.
struct JsonPath {
    // Points at the path of the enclosing call, and key views the JSON member's name, so a
    // JsonPath must not outlive the read that made it.
    const JsonPath* parent = nullptr;
    std::string_view key;
    std::size_t index = 0;
    bool isIndex = false;

    // Walks up to the root first, then appends this step: member "items", index 2, member "id"
    // gives items[2].id. The root has no parent and an empty key, so it adds nothing.
    std::string ToString() const {
        std::string head = parent ? parent->ToString() : std::string();
        if (isIndex) return head + "[" + std::to_string(index) + "]";
        if (key.empty()) return head;
        return head.empty() ? std::string(key) : head + "." + std::string(key);
    }
};

// Custom reading and writing of a type that is not a record (vectors, colours...).
// Specialise with static void Read(const J&, T&, const JsonPath&) and static void Write(J&, const T&).
template <class T>
struct JsonAdapter;

namespace jsonio {

struct FieldProbe {
    template <class F>
    void operator()(const char*, F&) const {}
};

template <class T>
concept Reflected = requires(T& t) {
    T::JsonFields(FieldProbe{}, t);
};

// The primary JsonAdapter is only declared, so sizeof is valid just for a specialisation. That
// specialisation must be visible before T is first read or written.
template <class T>
concept Adapted = requires {
    sizeof(JsonAdapter<T>);
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class V, class C, class A>
struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};
template <class V, class H, class E, class A>
struct IsStringMap<std::unordered_map<std::string, V, H, E, A>> : std::true_type {};

template <class J>
std::string KindOf(const J& j) {
    return std::string(j.type_name());
}

template <class J>
[[noreturn]] void Fail(const JsonPath& p, std::string_view expected, const J& got) {
    std::string where = p.ToString();
    throw JsonReadError((where.empty() ? std::string("document") : where) + ": expected " + std::string(expected) +
                        ", got " + KindOf(got));
}

// A JSON number as an integer of type I, when it is integral and fits.
template <class I, class J>
std::optional<I> IntegerOf(const J& j) {
    // Tested first because is_number_integer also holds for unsigned numbers, and those above the
    // int64_t maximum would not survive get<std::int64_t>.
    if (j.is_number_unsigned()) {
        auto v = j.template get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) return std::nullopt;
        return static_cast<I>(v);
    }
    if (j.is_number_integer()) {
        auto v = j.template get<std::int64_t>();
        if constexpr (std::is_unsigned_v<I>) {
            if (v < 0 || static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<I>::max()))
                return std::nullopt;
        } else {
            if (v < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
                v > static_cast<std::int64_t>(std::numeric_limits<I>::max()))
                return std::nullopt;
        }
        return static_cast<I>(v);
    }
    if (j.is_number_float()) {
        double d = j.template get<double>();
        // Accepts 3.0 as 3 and refuses 3.5. The range test must precede the cast, which is
        // undefined for a value that does not fit; for int32_t the upper bound is 2^30 * 2 = 2^31,
        // so 2147483647.0 passes and 2147483648.0 does not.
        if (!std::isfinite(d) || d != std::floor(d)) return std::nullopt;
        // The bounds are powers of two (exact as doubles); the upper one is max + 1.
        if (d < static_cast<double>(std::numeric_limits<I>::min()) ||
            d >= static_cast<double>(std::numeric_limits<I>::max() / 2 + 1) * 2.0)
            return std::nullopt;
        return static_cast<I>(d);
    }
    return std::nullopt;
}

// The double whose shortest text is that of the float, so 0.1f is written as 0.1.
inline double FloatForJson(float f) {
    if (!std::isfinite(f)) return 0.0;
    char buf[32];
    // A plain cast of 0.1f to double would print as 0.10000000149011612; going through the
    // shortest text avoids that.
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    double d = 0.0;
    std::from_chars(buf, res.ptr, d);
    return d;
}

template <class J, class T>
void Read(const J& j, T& out, const JsonPath& p);

template <class J, class T>
void ReadRecord(const J& j, T& out, const JsonPath& p) {
    if (!j.is_object()) Fail(p, "an object", j);
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        bool matched = false;
        T::JsonFields(
            [&](const char* name, auto& field) {
                // Runs for every listed field on each JSON member; matched makes the first field
                // of that name win if a record lists it twice.
                if (!matched && key == name) {
                    matched = true;
                    JsonPath child{&p, key};
                    Read(it.value(), field, child);
                }
            },
            out);
    }
}

template <class J, class T>
void Read(const J& j, T& out, const JsonPath& p) {
    if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
        } else {
            // Starts from a fresh value, so members missing from the JSON get the type's defaults,
            // not what the optional held before.
            out.emplace();
            Read(j, *out, p);
        }
    } else if constexpr (IsSharedPtr<T>::value) {
        if (j.is_null()) {
            out.reset();
        } else {
            // Filled before it is assigned: if the read throws, out keeps its old pointer, and
            // other owners of the old object see no change. The const is removed so that a
            // shared_ptr to const can be filled.
            auto v = std::make_shared<std::remove_const_t<typename T::element_type>>();
            Read(j, *v, p);
            out = std::move(v);
        }
    } else if (j.is_null()) {
        return;  // null keeps the default
    } else if constexpr (nlohmann::detail::is_basic_json<T>::value) {
        out = T(j);
    } else if constexpr (Adapted<T>) {
        JsonAdapter<T>::Read(j, out, p);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) Fail(p, "true or false", j);
        out = j.template get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        // Only the range of the underlying type is checked, so a number with no named enumerator
        // is accepted.
        if (j.is_number()) {
            auto v = IntegerOf<U>(j);
            if (!v) Fail(p, "an enumeration number in range", j);
            out = static_cast<T>(*v);
        } else if (j.is_string()) {
            if constexpr (NamedEnum<T>) {
                auto v = EnumFromName<T>(j.template get_ref<const std::string&>());
                if (!v) {
                    throw JsonReadError(p.ToString() + ": unknown enumeration name \"" +
                                        j.template get_ref<const std::string&>() + "\"");
                }
                out = *v;
            } else {
                Fail(p, "an enumeration number", j);
            }
        } else {
            Fail(p, "an enumeration number or name", j);
        }
    } else if constexpr (std::is_integral_v<T>) {
        auto v = IntegerOf<T>(j);
        if (!v) Fail(p, "an integer in range", j);
        out = *v;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) Fail(p, "a number", j);
        double d = j.template get<double>();
        // For float, 1e39 is refused here because it exceeds the largest value, about 3.4e38.
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) {
            Fail(p, "a number in range", j);
        }
        out = static_cast<T>(d);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) Fail(p, "a string", j);
        out = j.template get_ref<const std::string&>();
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) Fail(p, "an array", j);
        // Without the clear, resize would keep old elements, and their values would stand in for
        // missing members.
        out.clear();
        out.resize(j.size());
        std::size_t i = 0;
        for (const auto& e : j) {
            JsonPath child{&p, {}, i, true};
            Read(e, out[i], child);
            ++i;
        }
    } else if constexpr (IsStringMap<T>::value) {
        if (!j.is_object()) Fail(p, "an object", j);
        out.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            JsonPath child{&p, it.key()};
            // A fresh value per entry: with int values, {"a": null} stores a as 0.
            typename T::mapped_type v{};
            Read(it.value(), v, child);
            out.insert_or_assign(it.key(), std::move(v));
        }
    } else if constexpr (Reflected<T>) {
        ReadRecord(j, out, p);
    } else {
        static_assert(sizeof(T) == 0, "type cannot be read from JSON");
    }
}

// Tests types in the same order as Read, so a type is written by the counterpart of the branch
// that reads it. An empty optional or pointer becomes an explicit null rather than being left out.
template <class J, class T>
void Write(J& j, const T& v) {
    if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value) {
        if (!v) {
            j = nullptr;
        } else {
            Write(j, *v);
        }
    } else if constexpr (nlohmann::detail::is_basic_json<T>::value) {
        j = J(v);
    } else if constexpr (Adapted<T>) {
        JsonAdapter<T>::Write(j, v);
    } else if constexpr (std::is_same_v<T, bool>) {
        j = v;
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        // Written as the number even when EnumNames has a name for it; names are accepted only
        // when reading.
        if constexpr (std::is_unsigned_v<U>) {
            j = static_cast<std::uint64_t>(static_cast<U>(v));
        } else {
            j = static_cast<std::int64_t>(static_cast<U>(v));
        }
    } else if constexpr (std::is_integral_v<T>) {
        j = v;
    } else if constexpr (std::is_same_v<T, float>) {
        j = FloatForJson(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        j = std::isfinite(v) ? static_cast<double>(v) : 0.0;
    } else if constexpr (std::is_same_v<T, std::string>) {
        j = v;
    } else if constexpr (IsVector<T>::value) {
        // Set first so that an empty vector is written as [] and not null.
        j = J::array();
        for (const auto& e : v) {
            J item;
            Write(item, e);
            j.push_back(std::move(item));
        }
    } else if constexpr (IsStringMap<T>::value) {
        j = J::object();
        for (const auto& [k, e] : v) Write(j[k], e);
    } else if constexpr (Reflected<T>) {
        j = J::object();
        // v is const here, so JsonFields must take its record as a deduced Self to serve both
        // reading and writing.
        T::JsonFields([&](const char* name, const auto& field) { Write(j[name], field); }, v);
    } else {
        static_assert(sizeof(T) == 0, "type cannot be written to JSON");
    }
}

}  // namespace jsonio

// Reads a whole record (or any supported value) from a parsed JSON value.
template <class T, class J>
void ReadJson(const J& j, T& out) {
    // out is not cleared beforehand: whatever it holds serves as the defaults for missing or null
    // members.
    JsonPath root;
    jsonio::Read(j, out, root);
}

template <class J, class T>
J WriteJson(const T& v) {
    J j;
    jsonio::Write(j, v);
    return j;
}
