#pragma once
// Reading a call's arguments in the stand-in referee.
#include <cstddef>
#include <variant>

#include "platform/net/WireTypes.h"

namespace standin {

// The argument at i when it holds a T; false (out untouched) otherwise.
template <class T>
bool ArgAt(const net::Values& args, size_t i, T& out) {
    if (i >= args.size()) return false;
    const T* v = std::get_if<T>(&args[i]);
    if (!v) return false;
    out = *v;
    return true;
}

}  // namespace standin
