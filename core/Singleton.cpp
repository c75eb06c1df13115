/*
 * Turns a C++ type's runtime name into the dotted name Singleton gives the objects it creates.
 */
#include "core/Singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace singleton_detail {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangled text is allocated with malloc, so the pointer releases it with free.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    // If demangling fails, the raw name is used.
    std::string name = status == 0 && d ? d.get() : type.name();
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name.compare(i, 2, "::") == 0) {
            out.push_back('.');
            ++i;
        } else {
            out.push_back(name[i]);
        }
    }
    return out;
}

}  // namespace singleton_detail
