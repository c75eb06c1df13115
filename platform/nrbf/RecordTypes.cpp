/*
 * Translates primitive and binary type codes into names by plain switches. The full System names
 * are more than display text: Schema::Qualified builds generic arguments from them, so they end up
 * inside the canonical names that classes are registered and looked up under.
 */
#include "platform/nrbf/RecordTypes.h"

namespace nrbf {

std::string_view PrimitiveSystemName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
            return "System.Boolean";
        case PrimitiveType::Byte:
            return "System.Byte";
        case PrimitiveType::SByte:
            return "System.SByte";
        case PrimitiveType::Int16:
            return "System.Int16";
        case PrimitiveType::UInt16:
            return "System.UInt16";
        case PrimitiveType::Int32:
            return "System.Int32";
        case PrimitiveType::UInt32:
            return "System.UInt32";
        case PrimitiveType::Single:
            return "System.Single";
        case PrimitiveType::Int64:
            return "System.Int64";
        case PrimitiveType::UInt64:
            return "System.UInt64";
        case PrimitiveType::Double:
            return "System.Double";
        default:
            // Char, Decimal, String and the rest come back empty, which Schema::Qualified turns
            // into an Error. The primitives named above are the same ones PrimitiveSize gives a
            // width to.
            return {};
    }
}

std::string_view PrimitiveName(PrimitiveType type) {
    std::string_view name = PrimitiveSystemName(type);
    // Dropping the seven characters of "System." turns "System.Byte" into "Byte". The empty case
    // is tested first because substr(7) on an empty view throws std::out_of_range.
    return name.empty() ? std::string_view("unsupported primitive") : name.substr(7);
}

std::string_view BinaryTypeName(BinaryType type) {
    switch (type) {
        case BinaryType::Primitive:
            return "Primitive";
        case BinaryType::String:
            return "String";
        case BinaryType::Object:
            return "Object";
        case BinaryType::SystemClass:
            return "SystemClass";
        case BinaryType::Class:
            return "Class";
        case BinaryType::ObjectArray:
            return "ObjectArray";
        case BinaryType::StringArray:
            return "StringArray";
        case BinaryType::PrimitiveArray:
            return "PrimitiveArray";
    }
    // Reached when a raw byte above 7 was cast to the enumeration.
    return "unknown";
}

}  // namespace nrbf
