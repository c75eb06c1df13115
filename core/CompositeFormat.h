#pragma once
// Composite formatting: "{0}", "{1,5}", "{0:D2}", "{0:F1}", "{0:N0}", "{0:X4}", "{0:P0}", "{0:0.00}",
// "{{" and "}}" for braces. Arguments: integers, floats, bool ("True"/"False"), text, exceptions
// (their what()), anything with a ToString() member, anything with operator<<. Enumerations
// format as their number.
// Format throws FormatError on a malformed template or a missing argument; text inside the
// arguments is never parsed.
#include <concepts>
#include <cstdint>
#include <exception>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Real, Text };

    FormatArg(bool v) : kind_(Kind::Text), text_(v ? "True" : "False") {}
    FormatArg(char v) : kind_(Kind::Text), text_(1, v) {}
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) FormatArg(T v) {
        if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Signed;
            signed_ = static_cast<int64_t>(v);
        } else {
            kind_ = Kind::Unsigned;
            unsigned_ = static_cast<uint64_t>(v);
        }
    }
    template <class T>
    requires std::is_enum_v<T> FormatArg(T v) : FormatArg(static_cast<std::underlying_type_t<T>>(v)) {}
    template <std::floating_point T>
    FormatArg(T v) : kind_(Kind::Real), real_(static_cast<double>(v)), isFloat_(std::is_same_v<T, float>) {}
    FormatArg(const char* v) : kind_(Kind::Text), text_(v ? v : "") {}
    FormatArg(std::string_view v) : kind_(Kind::Text), text_(v) {}
    FormatArg(const std::string& v) : kind_(Kind::Text), text_(v) {}
    FormatArg(const std::exception& e) : kind_(Kind::Text), text_(e.what()) {}
    template <class T>
    requires requires(const T& t) {
        { t.ToString() } -> std::convertible_to<std::string>;
    }
    FormatArg(const T& v) : kind_(Kind::Text), text_(v.ToString()) {}
    // Anything else that can be written to a stream.
    template <class T>
    requires(
        !std::is_arithmetic_v<T> && !std::is_enum_v<T> && !std::is_convertible_v<const T&, std::string_view> &&
        !std::is_base_of_v<std::exception, T> && !requires(const T& t) { t.ToString(); } &&
        requires(std::ostream & o, const T& t) { o << t; }) FormatArg(const T& v)
        : kind_(Kind::Text) {
        std::ostringstream out;
        out << v;
        text_ = out.str();
    }

    // The argument under a format specifier ("" for none) — what "{0:spec}" produces.
    std::string Render(std::string_view spec) const;

private:
    Kind kind_ = Kind::Text;
    int64_t signed_ = 0;
    uint64_t unsigned_ = 0;
    double real_ = 0.0;
    bool isFloat_ = false;
    std::string text_;
};

std::string CompositeFormat(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string StringFormat(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return CompositeFormat(format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return CompositeFormat(format, std::span<const FormatArg>(list, sizeof...(Args)));
    }
}
