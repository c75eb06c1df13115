/*
 * Ties three views of one value together: the WireType tag, the Value variant that holds it in
 * memory, and the C++ type that WireTypeOf maps to a tag at compile time. TypeOf goes from a held
 * value back to its tag by position alone, so the enum, the variant and the mappings have to
 * change together.
 */
#pragma once
// The value types a remote call or synced field carries, and their in-memory form.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace net {

using Vector3 = engine::Vector3;
using Quaternion = engine::Quaternion;

// Enumerators count up from 0 and match the variant's positions: an int32_t sits at index 2, and
// Int is 2.
enum class WireType : uint8_t { Byte, Bool, Int, UInt, ULong, Float, String, Bytes, Vector3, Quaternion };

// Alternatives in WireType order, so Value::index() == static_cast<size_t>(type).
using Value = std::variant<uint8_t, bool, int32_t, uint32_t, uint64_t, float, std::string, std::vector<uint8_t>,
                           Vector3, Quaternion>;
using Values = std::vector<Value>;

// A plain cast with no lookup, which holds only while both lists keep the same order.
inline WireType TypeOf(const Value& v) { return static_cast<WireType>(v.index()); }
std::string_view WireTypeName(WireType type);

// Compile-time mapping from a C++ argument type to its wire type.
template <typename T>
struct WireTypeOf;
// The primary template has no definition, so using a type without a specialization fails at
// compile time.
template <>
struct WireTypeOf<uint8_t> {
    static constexpr WireType value = WireType::Byte;
};
template <>
struct WireTypeOf<bool> {
    static constexpr WireType value = WireType::Bool;
};
template <>
struct WireTypeOf<int32_t> {
    static constexpr WireType value = WireType::Int;
};
template <>
struct WireTypeOf<uint32_t> {
    static constexpr WireType value = WireType::UInt;
};
template <>
struct WireTypeOf<uint64_t> {
    static constexpr WireType value = WireType::ULong;
};
template <>
struct WireTypeOf<float> {
    static constexpr WireType value = WireType::Float;
};
template <>
struct WireTypeOf<std::string> {
    static constexpr WireType value = WireType::String;
};
template <>
struct WireTypeOf<std::vector<uint8_t>> {
    static constexpr WireType value = WireType::Bytes;
};
template <>
struct WireTypeOf<Vector3> {
    static constexpr WireType value = WireType::Vector3;
};
template <>
struct WireTypeOf<Quaternion> {
    static constexpr WireType value = WireType::Quaternion;
};

}  // namespace net
