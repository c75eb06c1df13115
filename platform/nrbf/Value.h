#pragma once
// One member or element value of a stream object, and the list of them an object holds.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/nrbf/RecordTypes.h"

namespace nrbf {

enum class ValueKind : uint8_t {
    Null,
    Primitive,
    Reference,  // to an object recorded elsewhere in the stream
    Inline,     // to an object recorded in place (value types)
};

struct Value {
    ValueKind kind = ValueKind::Null;
    PrimitiveType primitive = PrimitiveType::None;
    int32_t objectId = 0;
    uint64_t bits = 0;  // the primitive's little-endian bytes, zero-extended

    static Value Null() { return {}; }
    static Value Ref(int32_t id) { return {ValueKind::Reference, PrimitiveType::None, id, 0}; }
    static Value Raw(PrimitiveType type, uint64_t bits) { return {ValueKind::Primitive, type, 0, bits}; }
    static Value Boolean(bool v) { return Raw(PrimitiveType::Boolean, v ? 1 : 0); }
    static Value Byte(uint8_t v) { return Raw(PrimitiveType::Byte, v); }
    static Value Int32(int32_t v) { return Raw(PrimitiveType::Int32, static_cast<uint32_t>(v)); }
    static Value UInt32(uint32_t v) { return Raw(PrimitiveType::UInt32, v); }
    static Value Single(float v);

    bool IsNull() const { return kind == ValueKind::Null; }
    bool IsObject() const { return kind == ValueKind::Reference || kind == ValueKind::Inline; }
    // Throw Error when the value is not a primitive of that type.
    bool AsBoolean() const;
    uint8_t AsByte() const;
    int32_t AsInt32() const;
    uint32_t AsUInt32() const;
    float AsSingle() const;
};

// Values of one object; the few members of a class record stay inline, without an allocation.
class ValueList {
public:
    ValueList() = default;
    ValueList(std::initializer_list<Value> values);
    ValueList(const std::vector<Value>& values);  // NOLINT: implicit, as a vector is what writers build

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Value* data() const { return heap_.empty() ? inline_.data() : heap_.data(); }
    Value* data() { return heap_.empty() ? inline_.data() : heap_.data(); }
    const Value& operator[](size_t i) const { return data()[i]; }
    Value& operator[](size_t i) { return data()[i]; }
    const Value* begin() const { return data(); }
    const Value* end() const { return data() + size_; }
    void reserve(size_t n);
    void push_back(const Value& v) {
        if (heap_.empty() && size_ < kInline) {
            inline_[size_++] = v;
        } else {
            Spill(v);
        }
    }
    void resize(size_t n);

private:
    void Spill(const Value& v);

    static constexpr size_t kInline = 4;
    std::array<Value, kInline> inline_{};
    std::vector<Value> heap_;  // used once the values outgrow the inline slots
    size_t size_ = 0;
};

}  // namespace nrbf
