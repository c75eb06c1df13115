/*
 * Expands templates with numbered placeholders in one pass from left to right. CompositeFormat
 * parses each placeholder into index, width and specifier, lets the argument render itself under
 * that specifier and pads the result. Render returns text as it is and sends numbers to a
 * one-letter standard format or to a custom digit pattern; the fixed-point forms of both share
 * Fixed. Malformed input leaves through Bad as a FormatError, so a partly built string is never
 * returned.
 */
#include "core/CompositeFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

[[noreturn]] void Bad(const char* what) { throw FormatError(what); }

// Parses "X12" into letter and precision (-1 when absent). False for a custom pattern.
bool StandardSpec(std::string_view spec, char& letter, int& precision) {
    // A letter followed by more than two characters or by a non-digit is no standard specifier,
    // and Render then tries it as a custom pattern: "D2" gives D and 2, "D123" gives false.
    if (spec.empty() || !std::isalpha(static_cast<unsigned char>(spec[0]))) return false;
    letter = spec[0];
    precision = -1;
    if (spec.size() == 1) return true;
    if (spec.size() > 3) return false;
    int p = 0;
    for (char c : spec.substr(1)) {
        if (c < '0' || c > '9') return false;
        p = p * 10 + (c - '0');
    }
    precision = p;
    return true;
}

// Expects bare digits without sign or point. A comma follows a digit when the number of digits
// still to come is a positive multiple of three: in "1234567" that is after the 1 (six left) and
// the 4 (three left), giving "1,234,567".
std::string Group(std::string digits) {
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out.push_back(digits[static_cast<size_t>(i)]);
        int left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out.push_back(',');
    }
    return out;
}

// Fixed notation with `decimals` digits, half away from zero on the decimal value.
std::string Fixed(double v, int decimals) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-\xE2\x88\x9E" : "\xE2\x88\x9E";
    // The cap keeps the power of ten finite and the text inside buf: the largest double has 309
    // integer digits, and 99 decimals with sign and point still fit in 512.
    if (decimals > 99) decimals = 99;
    char buf[512];
    double scale = std::pow(10.0, decimals);
    double r = std::fabs(v) * scale;
    // nudge exact binary ties the way decimal rounding expects
    if (r < 1e15) {
        double fl = std::floor(r);
        double frac = r - fl;
        r = (std::fabs(frac - 0.5) < 1e-9 * std::max(1.0, r)) ? fl + 1.0 : std::round(r);
        std::snprintf(buf, sizeof(buf), "%.*f", decimals, std::copysign(r / scale, v));
    } else {
        std::snprintf(buf, sizeof(buf), "%.*f", decimals, v);
    }
    std::string s = buf;
    // Drops the minus when all printed digits are zero: -0.004 with two decimals prints as "-0.00"
    // and leaves as "0.00".
    if (s[0] == '-') {
        bool allZero = true;
        for (char c : s.substr(1))
            if (c >= '1' && c <= '9') allZero = false;
        if (allZero) s.erase(0, 1);
    }
    return s;
}

// Only the digits between sign and point are grouped, so "-1234567.891" becomes "-1,234,567.891".
// NaN and the infinity sign pass unchanged because each is three bytes long, too short for a
// comma.
std::string WithGroups(const std::string& fixed) {
    size_t start = fixed[0] == '-' ? 1 : 0;
    size_t dot = fixed.find('.');
    std::string intPart = fixed.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    std::string rest = dot == std::string::npos ? "" : fixed.substr(dot);
    return fixed.substr(0, start) + Group(intPart) + rest;
}

std::string Shortest(double v, bool isFloat) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-\xE2\x88\x9E" : "\xE2\x88\x9E";
    char buf[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same value.
    // Floats need their own overload: 0.1f widened to double would print as 0.10000000149011612.
    auto r = isFloat ? std::to_chars(buf, buf + sizeof(buf), static_cast<float>(v))
                     : std::to_chars(buf, buf + sizeof(buf), v);
    std::string s(buf, r.ptr);
    size_t e = s.find('e');
    if (e != std::string::npos) {
        // 1e+20 -> 1E+20, 1e-05 -> 1E-05
        std::string mant = s.substr(0, e);
        std::string ex = s.substr(e + 1);
        char sign = '+';
        if (!ex.empty() && (ex[0] == '+' || ex[0] == '-')) {
            sign = ex[0];
            ex.erase(0, 1);
        }
        while (ex.size() < 2) ex.insert(ex.begin(), '0');
        s = mant + "E" + sign + ex;
    }
    if (s == "-0") s = "-0";
    return s;
}

// Custom numeric patterns of '0', '#', '.', ',' and literal text ("0.00", "#,0", "00").
std::string Custom(double v, std::string_view spec) {
    size_t dot = spec.find('.');
    std::string_view ip = spec.substr(0, dot);
    std::string_view fp = dot == std::string_view::npos ? std::string_view{} : spec.substr(dot + 1);
    int minInt = 0, minFrac = 0, maxFrac = 0;
    bool grouping = false;
    std::string prefix, suffix;
    bool seenDigit = false;
    // Each '0' raises the minimum number of integer digits, while '#' only marks where the digits
    // begin. Other characters go in front of the number until a digit place was seen and behind it
    // afterwards.
    for (char c : ip) {
        if (c == '0') {
            ++minInt;
            seenDigit = true;
        } else if (c == '#')
            seenDigit = true;
        else if (c == ',')
            grouping = true;
        else if (!seenDigit)
            prefix.push_back(c);
        else
            suffix.push_back(c);
    }
    for (char c : fp) {
        if (c == '0') {
            ++minFrac;
            ++maxFrac;
        } else if (c == '#')
            ++maxFrac;
        else
            suffix.push_back(c);
    }
    // Rounds to the most decimals the pattern allows, then strips trailing zeros down to the count
    // of '0' places: 1.5 under "0.0##" goes from 1.500 to 1.5.
    std::string s = Fixed(v, maxFrac);
    bool neg = !s.empty() && s[0] == '-';
    if (neg) s.erase(0, 1);
    size_t d = s.find('.');
    std::string intPart = s.substr(0, d);
    std::string frac = d == std::string::npos ? "" : s.substr(d + 1);
    while (static_cast<int>(frac.size()) > minFrac && !frac.empty() && frac.back() == '0') frac.pop_back();
    // Without a '0' before the point a lone integer zero disappears: 0.5 under "#.##" gives ".5".
    if (intPart == "0" && minInt == 0) intPart.clear();
    while (static_cast<int>(intPart.size()) < minInt) intPart.insert(intPart.begin(), '0');
    if (grouping && !intPart.empty()) intPart = Group(intPart);
    std::string out = intPart;
    if (!frac.empty()) {
        out.push_back('.');
        out += frac;
    }
    if (out.empty()) out.assign(1, '0');
    bool zero = out.find_first_not_of("0.,") == std::string::npos;
    std::string result;
    // The sign goes before the literal prefix: -5 under "$0" gives "-$5".
    if (neg && !zero) result.push_back('-');
    result += prefix;
    result += out;
    result += suffix;
    return result;
}

// Precision is a minimum width filled with zeros and never shortens: 255 with X4 gives 00FF.
std::string Hex(uint64_t v, bool upper, int precision) {
    char buf[32];
    std::snprintf(buf, sizeof(buf), upper ? "%llX" : "%llx", static_cast<unsigned long long>(v));
    std::string s = buf;
    while (precision > 0 && static_cast<int>(s.size()) < precision) s.insert(s.begin(), '0');
    return s;
}

}  // namespace

std::string FormatArg::Render(std::string_view spec) const {
    if (kind_ == Kind::Text) return text_;
    char letter = 0;
    int precision = -1;
    bool standard = StandardSpec(spec, letter, precision);
    bool integral = kind_ != Kind::Real;
    double asReal = kind_ == Kind::Real     ? real_
                    : kind_ == Kind::Signed ? static_cast<double>(signed_)
                                            : static_cast<double>(unsigned_);
    // Integers keep their exact text beside the double, which cannot hold every integer above
    // 2^53. D, G, R and the empty specifier use the text; F, N, P, E and custom patterns use the
    // double.
    std::string plainInt = kind_ == Kind::Signed ? std::to_string(signed_) : std::to_string(unsigned_);
    if (spec.empty()) return integral ? plainInt : Shortest(real_, isFloat_);
    if (!standard) {
        // A custom pattern needs at least one digit place, so a specifier made of literals alone
        // is an error.
        if (spec.find_first_of("0#") == std::string_view::npos) Bad("Format specifier was invalid");
        return Custom(asReal, spec);
    }
    switch (letter) {
        case 'D':
        case 'd': {
            if (!integral) Bad("Format specifier was invalid");
            // The sign is set aside during padding so that precision counts digits only: -5 with
            // D3 gives -005.
            bool neg = kind_ == Kind::Signed && signed_ < 0;
            std::string digits = neg ? plainInt.substr(1) : plainInt;
            while (precision > 0 && static_cast<int>(digits.size()) < precision) digits.insert(digits.begin(), '0');
            if (neg) digits.insert(digits.begin(), '-');
            return digits;
        }
        case 'X':
        case 'x': {
            if (!integral) Bad("Format specifier was invalid");
            uint64_t bits = kind_ == Kind::Signed ? static_cast<uint64_t>(signed_) : unsigned_;
            // Negative values within 32 bits show only their low 32 bits, whatever the argument's
            // type: -1 gives eight F's, not sixteen.
            if (kind_ == Kind::Signed && signed_ < 0 && signed_ >= INT32_MIN) bits &= 0xFFFFFFFFull;
            return Hex(bits, letter == 'X', precision);
        }
        case 'F':
        case 'f':
            return Fixed(asReal, precision < 0 ? 2 : precision);
        case 'N':
        case 'n':
            return WithGroups(Fixed(asReal, precision < 0 ? 2 : precision));
        case 'P':
        case 'p':
            return WithGroups(Fixed(asReal * 100.0, precision < 0 ? 2 : precision)) + " %";
        case 'E':
        case 'e': {
            char buf[128];
            std::snprintf(buf, sizeof(buf), letter == 'E' ? "%.*E" : "%.*e",
                          precision < 0 ? 6 : std::min(precision, 60), asReal);
            std::string s = buf;
            size_t e = s.find_first_of("eE");
            if (e != std::string::npos) {
                // Widens the exponent to at least three digits, leaving its sign in place: 1234.5
                // with E2 goes from 1.23E+03 to 1.23E+003.
                std::string ex = s.substr(e + 2);
                while (ex.size() < 3) ex.insert(ex.begin(), '0');
                s = s.substr(0, e + 2) + ex;
            }
            return s;
        }
        case 'G':
        case 'g':
        case 'R':
        case 'r':
            return integral ? plainInt : Shortest(real_, isFloat_);
        default:
            Bad("Format specifier was invalid");
    }
}

std::string CompositeFormat(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    size_t i = 0, n = format.size();
    while (i < n) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out.push_back('}');
                i += 2;
                continue;
            }
            Bad("Input string was not in a correct format");
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        ++i;
        size_t index = 0;
        bool digits = false;
        while (i < n && format[i] >= '0' && format[i] <= '9') {
            index = index * 10 + static_cast<size_t>(format[i] - '0');
            // Checking after every digit stops a long run of digits before index can overflow;
            // width has the same kind of limit below.
            if (index > 1000000) Bad("Input string was not in a correct format");
            digits = true;
            ++i;
        }
        if (!digits) Bad("Input string was not in a correct format");
        while (i < n && format[i] == ' ') ++i;
        int width = 0;
        bool left = false;
        if (i < n && format[i] == ',') {
            ++i;
            while (i < n && format[i] == ' ') ++i;
            if (i < n && format[i] == '-') {
                left = true;
                ++i;
            }
            bool wd = false;
            while (i < n && format[i] >= '0' && format[i] <= '9') {
                width = width * 10 + (format[i] - '0');
                if (width > 100000) Bad("Input string was not in a correct format");
                wd = true;
                ++i;
            }
            if (!wd) Bad("Input string was not in a correct format");
            while (i < n && format[i] == ' ') ++i;
        }
        std::string spec;
        if (i < n && format[i] == ':') {
            ++i;
            // The specifier ends at the first closing brace, so doubled braces do not work as
            // escapes inside it.
            while (i < n && format[i] != '}') {
                if (format[i] == '{') Bad("Input string was not in a correct format");
                spec.push_back(format[i]);
                ++i;
            }
        }
        if (i >= n || format[i] != '}') Bad("Input string was not in a correct format");
        ++i;
        // The index is compared only after the whole placeholder has parsed, so a malformed one
        // reports its format error first.
        if (index >= args.size())
            Bad("Index (zero based) must be greater than or equal to zero and less than the size of the argument list");
        std::string text = args[index].Render(spec);
        // width counts code points
        int len = 0;
        // Skips UTF-8 continuation bytes (10xxxxxx): a two-byte letter such as "é" counts as 1, so
        // width 3 adds two spaces.
        for (unsigned char ch : text)
            if ((ch & 0xC0) != 0x80) ++len;
        // Width only pads; a longer text is appended whole.
        if (width > len && !left) out.append(static_cast<size_t>(width - len), ' ');
        out += text;
        if (width > len && left) out.append(static_cast<size_t>(width - len), ' ');
    }
    return out;
}
