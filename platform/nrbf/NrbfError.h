#pragma once
// The one error a stream can raise: refused or malformed input, or a graph that cannot be written.
#include <stdexcept>
#include <string>

namespace nrbf {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace nrbf
