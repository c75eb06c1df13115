/*
 * Defines the one-byte codes of the binary format and the widths and names that belong to them.
 * RecordType says what a record is, BinaryType what kind of value a member holds, and
 * PrimitiveType narrows the primitive kinds further. The numbers are fixed by the format, so
 * changing one changes which streams match.
 */
#pragma once
// Enumerations of the binary formatter's stream records.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace nrbf {

// Codes 18 to 20 have no enumerator, so the values are not contiguous and a range check alone does
// not prove that a byte names a record.
enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// Code 4 is skipped, and None is what TypeArgument and MemberType hold while no primitive is set.
enum class PrimitiveType : uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// Byte width of the fixed-size primitives this library reads and writes; 0 for the others.
constexpr size_t PrimitiveSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
            return 8;
        default:
            // Zero means no supported fixed width, not an empty value, so test for it before
            // dividing or advancing by the size.
            return 0;
    }
}
// The core library's name of a primitive ("System.Byte"); empty for the unsupported ones.
std::string_view PrimitiveSystemName(PrimitiveType type);
// The name without its "System." prefix, or "unsupported primitive"; unlike PrimitiveSystemName it
// does not return an empty view.
std::string_view PrimitiveName(PrimitiveType type);
std::string_view BinaryTypeName(BinaryType type);

}  // namespace nrbf
