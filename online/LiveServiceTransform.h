#pragma once
// Fills a record from a generic JSON object field by field, the way the gateway's server
// assignment is read: each key of the object, in order, goes to the field of exactly that name
// (unknown keys are skipped); a nested object fills a record field by the same procedure; any
// other value is converted to the field's type (numbers to integers rounded to the nearest,
// numbers and booleans to text, numeric text to numbers). A value that cannot be converted
// (a null for a non-optional number, say) fails the whole conversion.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "core/serialization/JsonFields.h"

namespace live_transform {

template <class T>
bool Convert(const nlohmann::json& v, T& out);

template <class T>
bool Fill(const nlohmann::json& obj, T& out) {
    if (!obj.is_object()) return false;
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        const std::string& key = it.key();
        bool ok = true;
        T::JsonFields(
            [&](const char* name, auto& field) {
                if (ok && key == name) ok = Convert(*it, field);
            },
            out);
        if (!ok) return false;
    }
    return true;
}

template <class I>
bool ToInteger(const nlohmann::json& v, I& out) {
    if (v.is_boolean()) {
        out = v.get<bool>() ? 1 : 0;
        return true;
    }
    if (v.is_number_integer() || v.is_number_unsigned()) {
        auto value = jsonio::IntegerOf<I>(v);
        if (!value) return false;
        out = *value;
        return true;
    }
    double d = 0;
    if (v.is_number_float()) {
        d = v.get<double>();
    } else if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        const char* first = s.data();
        const char* last = s.data() + s.size();
        while (first < last && *first == ' ') ++first;
        while (last > first && last[-1] == ' ') --last;
        if (first < last && *first == '+') ++first;
        I parsed{};
        auto r = std::from_chars(first, last, parsed);
        if (r.ec != std::errc() || r.ptr != last || first == last) return false;
        out = parsed;
        return true;
    } else {
        return false;
    }
    if (!std::isfinite(d)) return false;
    const double rounded = std::nearbyint(d);
    if (rounded < static_cast<double>(std::numeric_limits<I>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<I>::max()))
        return false;
    out = static_cast<I>(rounded);
    return true;
}

template <class T>
bool Convert(const nlohmann::json& v, T& out) {
    if constexpr (jsonio::IsOptional<T>::value) {
        if (v.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type inner{};
        if (!Convert(v, inner)) return false;
        out = std::move(inner);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (v.is_string()) {
            out = v.get<std::string>();
        } else if (v.is_null()) {
            out.clear();
        } else if (v.is_boolean()) {
            out = v.get<bool>() ? "True" : "False";
        } else if (v.is_number()) {
            out = v.dump();
        } else {
            return false;
        }
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (v.is_boolean()) {
            out = v.get<bool>();
        } else if (v.is_number()) {
            out = v.get<double>() != 0;
        } else if (v.is_string() && (v == "true" || v == "True")) {
            out = true;
        } else if (v.is_string() && (v == "false" || v == "False")) {
            out = false;
        } else {
            return false;
        }
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ToInteger(v, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (v.is_number()) {
            out = v.get<T>();
        } else if (v.is_boolean()) {
            out = v.get<bool>() ? 1 : 0;
        } else {
            return false;
        }
        return std::isfinite(out);
    } else if constexpr (jsonio::Reflected<T>) {
        return Fill(v, out);
    } else {
        return false;
    }
}

}  // namespace live_transform

// The record filled from obj, or nothing when obj is not an object or a value does not convert.
template <class T>
std::optional<T> TransformJsonData(const nlohmann::json& obj) {
    T out{};
    if (!live_transform::Fill(obj, out)) return std::nullopt;
    return out;
}
