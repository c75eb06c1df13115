/*
 * Moves scalars in and out of a Value's raw bits and decides where a ValueList keeps its elements.
 * The typed readers go through Expect, so a value can be read back only as the exact type it was
 * stored as. A list starts in inline_ and moves to heap_ once more than four slots are needed; a
 * non-empty heap_ marks the vector as the live storage.
 */
#include "platform/nrbf/Value.h"

#include <cstring>
#include <string>

#include "platform/nrbf/NrbfError.h"

namespace nrbf {
namespace {

const Value& Expect(const Value& v, PrimitiveType type) {
    if (v.kind != ValueKind::Primitive || v.primitive != type) {
        throw Error("expected a " + std::string(PrimitiveName(type)) + " value");
    }
    return v;
}

}  // namespace

Value Value::Single(float v) {
    // Copying the bytes keeps the exact bit pattern, where a cast would convert the number: 1.0f
    // becomes 0x3F800000.
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return Raw(PrimitiveType::Single, bits);
}

bool Value::AsBoolean() const { return Expect(*this, PrimitiveType::Boolean).bits != 0; }
uint8_t Value::AsByte() const { return static_cast<uint8_t>(Expect(*this, PrimitiveType::Byte).bits); }
int32_t Value::AsInt32() const {
    return static_cast<int32_t>(static_cast<uint32_t>(Expect(*this, PrimitiveType::Int32).bits));
}
uint32_t Value::AsUInt32() const { return static_cast<uint32_t>(Expect(*this, PrimitiveType::UInt32).bits); }
float Value::AsSingle() const {
    uint32_t bits = static_cast<uint32_t>(Expect(*this, PrimitiveType::Single).bits);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

ValueList::ValueList(std::initializer_list<Value> values) {
    reserve(values.size());
    for (const Value& v : values) push_back(v);
}

ValueList::ValueList(const std::vector<Value>& values) {
    reserve(values.size());
    for (const Value& v : values) push_back(v);
}

void ValueList::reserve(size_t n) {
    if (n <= kInline || n <= heap_.capacity()) return;
    if (heap_.empty()) {
        heap_.reserve(n);
        heap_.assign(inline_.begin(), inline_.begin() + static_cast<std::ptrdiff_t>(size_));
        if (heap_.empty()) heap_.reserve(n);
    } else {
        heap_.reserve(n);
    }
}

// On the fifth push the four inline values are copied over first, so v lands at index 4.
void ValueList::Spill(const Value& v) {
    if (heap_.empty()) heap_.assign(inline_.begin(), inline_.begin() + static_cast<std::ptrdiff_t>(size_));
    heap_.push_back(v);
    ++size_;
}

void ValueList::resize(size_t n) {
    if (heap_.empty() && n <= kInline) {
        // Slots past size_ can hold values from before a shrink, so they are reset to null.
        for (size_t i = size_; i < n; ++i) inline_[i] = Value{};
        size_ = n;
        return;
    }
    if (heap_.empty()) heap_.assign(inline_.begin(), inline_.begin() + static_cast<std::ptrdiff_t>(size_));
    heap_.resize(n);
    size_ = n;
}

}  // namespace nrbf
