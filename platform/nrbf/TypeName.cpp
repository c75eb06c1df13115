/*
 * Rewrites the library of each generic argument in a type name while checking the name's syntax. A
 * recursive descent parser copies the text to the output as it goes and hands each library to the
 * caller's mapping, inner arguments before the ones that enclose them. Errors thrown by the
 * mapping pass straight through.
 */
#include "platform/nrbf/TypeName.h"

#include <charconv>

#include "platform/nrbf/NrbfError.h"

namespace nrbf {
namespace {

// The outermost type has depth 0, so four levels of arguments pass and a fifth fails; this also
// bounds the recursion.
constexpr int kMaxGenericNesting = 4;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Holds a view and a reference to the caller's data, so it must not outlive the call that created
// it, and pos_ makes it good for one Parse.
class TypeNameParser {
public:
    TypeNameParser(std::string_view text, const std::function<std::string(std::string_view)>& mapLibrary)
        : s_(text), map_(mapLibrary) {}

    std::string Parse() {
        std::string out;
        ParseType(0, out);
        if (pos_ != s_.size()) Fail("unexpected text after the type");
        return out;
    }

private:
    [[noreturn]] void Fail(const char* what) const {
        throw Error("malformed type name \"" + std::string(s_) + "\": " + what);
    }
    bool At(char c, size_t ahead = 0) const { return pos_ + ahead < s_.size() && s_[pos_ + ahead] == c; }
    void Expect(char c) {
        if (!At(c)) Fail("unbalanced brackets");
        ++pos_;
    }

    void ParseType(int depth, std::string& out) {
        if (depth > kMaxGenericNesting) Fail("generic arguments nested too deeply");
        size_t start = pos_;
        while (pos_ < s_.size() && s_[pos_] != '[' && s_[pos_] != ']' && s_[pos_] != ',') ++pos_;
        std::string_view base = s_.substr(start, pos_ - start);
        if (base.empty()) Fail("empty type name");
        out += base;
        // Two opening brackets start an argument list, while "[]" is an array suffix left for the
        // loop at the end.
        if (At('[') && At('[', 1)) {
            ++pos_;
            out += '[';
            size_t args = 0;
            for (;;) {
                Expect('[');
                out += '[';
                ParseType(depth + 1, out);
                Expect(',');
                size_t libStart = pos_;
                while (pos_ < s_.size() && s_[pos_] != ']' && s_[pos_] != '[') ++pos_;
                std::string_view library = Trim(s_.substr(libStart, pos_ - libStart));
                if (library.empty()) Fail("generic argument without a library");
                out += ", ";
                out += map_(library);
                Expect(']');
                out += ']';
                ++args;
                if (At(',')) {
                    ++pos_;
                    out += ',';
                    continue;
                }
                Expect(']');
                out += ']';
                break;
            }
            // "Dictionary`2" must come with exactly two arguments, and the digits must run to the
            // end of the base name. A missing or overflowing number leaves arity at 0, which
            // cannot match because at least one argument was parsed.
            size_t tick = base.rfind('`');
            size_t arity = 0;
            if (tick == std::string_view::npos ||
                std::from_chars(base.data() + tick + 1, base.data() + base.size(), arity).ptr !=
                    base.data() + base.size() ||
                arity != args) {
                Fail("generic arity does not match its arguments");
            }
        }
        // Takes jagged arrays such as "Item[][]". A form like "[,]" is not consumed and fails in
        // the caller as unexpected text or a missing comma.
        while (At('[') && At(']', 1)) {
            pos_ += 2;
            out += "[]";
        }
    }

    std::string_view s_;
    const std::function<std::string(std::string_view)>& map_;
    size_t pos_ = 0;
};

}  // namespace

// Without a comma find returns npos, and substr then keeps the whole identity.
std::string_view LibrarySimpleName(std::string_view identity) { return Trim(identity.substr(0, identity.find(','))); }

std::string RewriteTypeName(std::string_view name,
                            const std::function<std::string(std::string_view library)>& mapLibrary) {
    return TypeNameParser(name, mapLibrary).Parse();
}

}  // namespace nrbf
