#pragma once

// Reads a record straight from JSON text, without building the document tree first, for large
// documents. The reader takes only what it can read exactly as ReadJson reads the parsed tree;
// any text it does not take (malformed, a value of the wrong kind, a member named twice, nesting
// past the limit, anything unusual) is read again by the tree reader, which then gives the record
// or the error. Values of adapted or raw JSON types are gathered into a small tree and read by
// ReadJson.

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/serialization/JsonFields.h"
#include "core/serialization/JsonFormatter.h"
#include "platform/render/Utf8.h"

namespace jsonstream {

// The text is left to the tree reader.
struct Refused {};

[[noreturn]] inline void Refuse() { throw Refused{}; }

// A JSON number as the tree parser types it: integers that fit are unsigned or (when negative)
// signed, everything else is a double.
struct Number {
    enum class Kind { Unsigned, Integer, Float } kind = Kind::Unsigned;
    uint64_t unsignedValue = 0;
    int64_t integerValue = 0;
    double floatValue = 0.0;

    double AsDouble() const {
        switch (kind) {
            case Kind::Unsigned:
                return static_cast<double>(unsignedValue);
            case Kind::Integer:
                return static_cast<double>(integerValue);
            case Kind::Float:
                break;
        }
        return floatValue;
    }
};

// A position in the text with the grammar of strict JSON.
class Cursor {
public:
    explicit Cursor(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    bool AtEnd() const { return p_ == end_; }

    // The next character after white space, or 0 at the end.
    char Peek() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
        return p_ == end_ ? '\0' : *p_;
    }
    void Expect(char c) {
        if (Peek() != c) Refuse();
        ++p_;
    }
    // Consumes c when it comes next.
    bool Take(char c) {
        if (Peek() != c) return false;
        ++p_;
        return true;
    }

    void Enter() {
        if (++depth_ > JsonFormatter::kMaxDepth) Refuse();
    }
    void Leave() { --depth_; }

    // After the opening bracket: true when the container is empty (its closing bracket taken).
    bool OpenEmpty(char close) {
        Enter();
        if (!Take(close)) return false;
        Leave();
        return true;
    }
    // After a member or element: true when another one follows.
    bool Next(char close) {
        char c = Peek();
        if (c != ',' && c != close) Refuse();
        ++p_;
        if (c == ',') return true;
        Leave();
        return false;
    }

    void Literal(std::string_view word) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) Refuse();
        p_ += word.size();
    }

    // A string at the cursor; the view points into the text or into scratch.
    std::string_view String(std::string& scratch) {
        Expect('"');
        const char* start = p_;
        while (p_ != end_) {
            auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                std::string_view plain(start, static_cast<std::size_t>(p_ - start));
                ++p_;
                return plain;
            }
            if (c == '\\' || c < 0x20 || c >= 0x80) break;
            ++p_;
        }
        scratch.assign(start, p_);
        DecodeRest(scratch);
        return scratch;
    }

    Number ReadNumber() {
        const char* start = p_;
        bool negative = p_ != end_ && *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_) Refuse();
        if (*p_ == '0') {
            ++p_;
        } else if (*p_ >= '1' && *p_ <= '9') {
            SkipDigits();
        } else {
            Refuse();
        }
        bool integral = true;
        if (p_ != end_ && *p_ == '.') {
            integral = false;
            ++p_;
            if (!IsDigit()) Refuse();
            SkipDigits();
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            integral = false;
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (!IsDigit()) Refuse();
            SkipDigits();
        }
        Number n;
        if (integral) {
            // Integers that do not fit are doubles, as in the tree.
            if (negative) {
                auto r = std::from_chars(start, p_, n.integerValue);
                if (r.ec == std::errc() && r.ptr == p_) {
                    n.kind = Number::Kind::Integer;
                    return n;
                }
            } else {
                auto r = std::from_chars(start, p_, n.unsignedValue);
                if (r.ec == std::errc() && r.ptr == p_) {
                    n.kind = Number::Kind::Unsigned;
                    return n;
                }
            }
        }
        auto r = std::from_chars(start, p_, n.floatValue);
        // Overflow is an error of the tree parser; underflow is left to it as well.
        if (r.ec != std::errc() || r.ptr != p_ || !std::isfinite(n.floatValue)) Refuse();
        n.kind = Number::Kind::Float;
        return n;
    }

    // Checks and passes over one value of any kind.
    void SkipValue() {
        switch (Peek()) {
            case '{': {
                ++p_;
                if (OpenEmpty('}')) return;
                std::string scratch;
                do {
                    String(scratch);
                    Expect(':');
                    SkipValue();
                } while (Next('}'));
                return;
            }
            case '[': {
                ++p_;
                if (OpenEmpty(']')) return;
                do SkipValue();
                while (Next(']'));
                return;
            }
            case '"': {
                std::string scratch;
                String(scratch);
                return;
            }
            case 't':
                Literal("true");
                return;
            case 'f':
                Literal("false");
                return;
            case 'n':
                Literal("null");
                return;
            default:
                ReadNumber();
                return;
        }
    }

    // One value of any kind as a tree of type J, as the tree parser builds it.
    template <class J>
    J Tree() {
        switch (Peek()) {
            case '{': {
                ++p_;
                J obj = J::object();
                if (OpenEmpty('}')) return obj;
                std::string scratch;
                do {
                    std::string key(String(scratch));
                    Expect(':');
                    obj[key] = Tree<J>();  // a repeated name keeps its place and takes the last value
                } while (Next('}'));
                return obj;
            }
            case '[': {
                ++p_;
                J arr = J::array();
                if (OpenEmpty(']')) return arr;
                do arr.push_back(Tree<J>());
                while (Next(']'));
                return arr;
            }
            case '"': {
                std::string scratch;
                return J(std::string(String(scratch)));
            }
            case 't':
                Literal("true");
                return J(true);
            case 'f':
                Literal("false");
                return J(false);
            case 'n':
                Literal("null");
                return J(nullptr);
            default: {
                Number n = ReadNumber();
                switch (n.kind) {
                    case Number::Kind::Unsigned:
                        return J(n.unsignedValue);
                    case Number::Kind::Integer:
                        return J(n.integerValue);
                    case Number::Kind::Float:
                        break;
                }
                return J(n.floatValue);
            }
        }
    }

private:
    bool IsDigit() const { return p_ != end_ && *p_ >= '0' && *p_ <= '9'; }
    void SkipDigits() {
        while (IsDigit()) ++p_;
    }

    unsigned Hex4() {
        if (end_ - p_ < 4) Refuse();
        unsigned v = 0;
        for (int i = 0; i < 4; ++i) {
            char c = *p_++;
            v <<= 4;
            if (c >= '0' && c <= '9')
                v |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                v |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                v |= static_cast<unsigned>(c - 'A' + 10);
            else
                Refuse();
        }
        return v;
    }

    // A continuation byte within [lo, hi], appended to out.
    void Continuation(std::string& out, unsigned char lo, unsigned char hi) {
        if (p_ == end_) Refuse();
        auto c = static_cast<unsigned char>(*p_);
        if (c < lo || c > hi) Refuse();
        out += *p_++;
    }

    // The rest of a string after its plain start: escapes decoded, UTF-8 checked.
    void DecodeRest(std::string& out) {
        while (p_ != end_) {
            auto c = static_cast<unsigned char>(*p_++);
            if (c == '"') return;
            if (c < 0x20) Refuse();
            if (c < 0x80 && c != '\\') {
                out += static_cast<char>(c);
            } else if (c == '\\') {
                if (p_ == end_) Refuse();
                switch (*p_++) {
                    case '"':
                        out += '"';
                        break;
                    case '\\':
                        out += '\\';
                        break;
                    case '/':
                        out += '/';
                        break;
                    case 'b':
                        out += '\b';
                        break;
                    case 'f':
                        out += '\f';
                        break;
                    case 'n':
                        out += '\n';
                        break;
                    case 'r':
                        out += '\r';
                        break;
                    case 't':
                        out += '\t';
                        break;
                    case 'u': {
                        unsigned cp = Hex4();
                        if (cp >= 0xDC00 && cp <= 0xDFFF) Refuse();
                        if (cp >= 0xD800 && cp <= 0xDBFF) {
                            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') Refuse();
                            p_ += 2;
                            unsigned low = Hex4();
                            if (low < 0xDC00 || low > 0xDFFF) Refuse();
                            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                        }
                        out += render::Utf8::Encode(static_cast<char32_t>(cp));
                        break;
                    }
                    default:
                        Refuse();
                }
            } else {
                // Well-formed UTF-8 only: no overlong forms, no surrogates, nothing past U+10FFFF.
                out += static_cast<char>(c);
                if (c >= 0xC2 && c <= 0xDF) {
                    Continuation(out, 0x80, 0xBF);
                } else if (c == 0xE0) {
                    Continuation(out, 0xA0, 0xBF);
                    Continuation(out, 0x80, 0xBF);
                } else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) {
                    Continuation(out, 0x80, 0xBF);
                    Continuation(out, 0x80, 0xBF);
                } else if (c == 0xED) {
                    Continuation(out, 0x80, 0x9F);
                    Continuation(out, 0x80, 0xBF);
                } else if (c == 0xF0) {
                    Continuation(out, 0x90, 0xBF);
                    Continuation(out, 0x80, 0xBF);
                    Continuation(out, 0x80, 0xBF);
                } else if (c >= 0xF1 && c <= 0xF3) {
                    Continuation(out, 0x80, 0xBF);
                    Continuation(out, 0x80, 0xBF);
                    Continuation(out, 0x80, 0xBF);
                } else if (c == 0xF4) {
                    Continuation(out, 0x80, 0x8F);
                    Continuation(out, 0x80, 0xBF);
                    Continuation(out, 0x80, 0xBF);
                } else {
                    Refuse();
                }
            }
        }
        Refuse();  // unterminated
    }

    const char* p_;
    const char* end_;
    int depth_ = 0;
};

// An integer of type I from a number, when it is integral and fits (as jsonio::IntegerOf).
template <class I>
I IntegerFrom(const Number& n) {
    switch (n.kind) {
        case Number::Kind::Unsigned:
            if (n.unsignedValue > static_cast<uint64_t>(std::numeric_limits<I>::max())) Refuse();
            return static_cast<I>(n.unsignedValue);
        case Number::Kind::Integer:
            // Only negative values are signed here.
            if constexpr (std::is_unsigned_v<I>) {
                if (n.integerValue < 0) Refuse();
            } else {
                if (n.integerValue < static_cast<int64_t>(std::numeric_limits<I>::min())) Refuse();
            }
            if (n.integerValue > 0 &&
                static_cast<uint64_t>(n.integerValue) > static_cast<uint64_t>(std::numeric_limits<I>::max()))
                Refuse();
            return static_cast<I>(n.integerValue);
        case Number::Kind::Float:
            break;
    }
    double d = n.floatValue;
    if (d != std::floor(d)) Refuse();
    if (d < static_cast<double>(std::numeric_limits<I>::min()) ||
        d >= static_cast<double>(std::numeric_limits<I>::max() / 2 + 1) * 2.0)
        Refuse();
    return static_cast<I>(d);
}

template <class T>
void Read(Cursor& c, T& out);

// Reads the member of a record that a key names, each once (a repeated one goes to the tree
// reader, where the last counts). Members mostly come in the record's order, so the one after the
// last found is tried first. False for a name the record does not have.
template <class T>
bool ReadMember(Cursor& c, T& out, std::string_view key, unsigned& next, uint64_t (&seen)[2]) {
    const unsigned guess = next;
    bool matched = false;
    auto take = [&](unsigned index, auto& field) {
        matched = true;
        if (index >= 128) Refuse();
        uint64_t bit = uint64_t{1} << (index % 64);
        if (seen[index / 64] & bit) Refuse();
        seen[index / 64] |= bit;
        next = index + 1;
        Read(c, field);
    };
    unsigned index = 0;
    T::JsonFields(
        [&](const char* name, auto& field) {
            if (index == guess && key == name) take(index, field);
            ++index;
        },
        out);
    if (matched) return true;
    index = 0;
    T::JsonFields(
        [&](const char* name, auto& field) {
            if (!matched && index != guess && key == name) take(index, field);
            ++index;
        },
        out);
    return matched;
}

// A record's members; unknown ones are checked and passed over.
template <class T>
void ReadRecord(Cursor& c, T& out) {
    c.Expect('{');
    if (c.OpenEmpty('}')) return;
    uint64_t seen[2] = {0, 0};
    unsigned next = 0;
    std::string scratch;
    do {
        std::string_view key = c.String(scratch);
        c.Expect(':');
        if (!ReadMember(c, out, key, next, seen)) c.SkipValue();
    } while (c.Next('}'));
}

template <class T>
void Read(Cursor& c, T& out) {
    char next = c.Peek();
    if (next == 'n') {
        c.Literal("null");
        if constexpr (jsonio::IsOptional<T>::value || jsonio::IsSharedPtr<T>::value) out.reset();
        return;  // null keeps the default
    }
    if constexpr (jsonio::IsOptional<T>::value) {
        out.emplace();
        Read(c, *out);
    } else if constexpr (jsonio::IsSharedPtr<T>::value) {
        auto v = std::make_shared<std::remove_const_t<typename T::element_type>>();
        Read(c, *v);
        out = std::move(v);
    } else if constexpr (nlohmann::detail::is_basic_json<T>::value) {
        out = c.Tree<T>();
    } else if constexpr (jsonio::Adapted<T>) {
        JsonPath root;
        JsonAdapter<T>::Read(c.Tree<nlohmann::ordered_json>(), out, root);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (next == 't') {
            c.Literal("true");
            out = true;
        } else if (next == 'f') {
            c.Literal("false");
            out = false;
        } else {
            Refuse();
        }
    } else if constexpr (std::is_enum_v<T>) {
        if (next == '"') {
            if constexpr (NamedEnum<T>) {
                std::string scratch;
                auto v = EnumFromName<T>(c.String(scratch));
                if (!v) Refuse();
                out = *v;
            } else {
                Refuse();
            }
        } else if (next == '-' || (next >= '0' && next <= '9')) {
            out = static_cast<T>(IntegerFrom<std::underlying_type_t<T>>(c.ReadNumber()));
        } else {
            Refuse();
        }
    } else if constexpr (std::is_integral_v<T>) {
        if (next != '-' && (next < '0' || next > '9')) Refuse();
        out = IntegerFrom<T>(c.ReadNumber());
    } else if constexpr (std::is_floating_point_v<T>) {
        if (next != '-' && (next < '0' || next > '9')) Refuse();
        double d = c.ReadNumber().AsDouble();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) Refuse();
        out = static_cast<T>(d);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (next != '"') Refuse();
        std::string scratch;
        std::string_view s = c.String(scratch);
        if (s.data() == scratch.data()) {
            out = std::move(scratch);
        } else {
            out.assign(s.data(), s.size());
        }
    } else if constexpr (jsonio::IsVector<T>::value) {
        c.Expect('[');
        out.clear();
        if (c.OpenEmpty(']')) return;
        do {
            out.emplace_back();
            Read(c, out.back());
        } while (c.Next(']'));
    } else if constexpr (jsonio::IsStringMap<T>::value) {
        c.Expect('{');
        out.clear();
        if (c.OpenEmpty('}')) return;
        std::string scratch;
        do {
            std::string key(c.String(scratch));
            c.Expect(':');
            typename T::mapped_type v{};
            Read(c, v);
            out.insert_or_assign(std::move(key), std::move(v));
        } while (c.Next('}'));
    } else if constexpr (jsonio::Reflected<T>) {
        ReadRecord(c, out);
    } else {
        static_assert(sizeof(T) == 0, "type cannot be read from JSON");
    }
}

}  // namespace jsonstream

// Reads a record from JSON text; the same record or JsonReadError as JsonFormatter::FromJson.
template <class T>
void ReadJsonText(std::string_view text, T& out) {
    try {
        jsonstream::Cursor cursor(text);
        jsonstream::Read(cursor, out);
        if (cursor.Peek() != '\0' || !cursor.AtEnd()) jsonstream::Refuse();
        return;
    } catch (const jsonstream::Refused&) {
    } catch (const JsonReadError&) {}
    out = T{};
    ReadJson(JsonFormatter::Parse(text), out);
}
