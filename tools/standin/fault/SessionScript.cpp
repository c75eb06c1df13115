/*
 * Turns session actions into lines of text and back. FormatAction writes an action through
 * FormatValue; ParseLine splits a line into tokens and rebuilds the action through ParseValue, and
 * ReadScript does this for a whole file. A time relative to now is parsed as a zero placeholder
 * plus an entry in relativeTimes, and ScriptLine::At fills it in once the replay's clock is known,
 * so parsed actions should be taken through At. FormatValue and ParseValue must agree on every
 * type prefix, so a new wire type needs a branch in both.
 */
#include "tools/standin/fault/SessionScript.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace standin::fault {

namespace {

// Times within this many milliseconds of now are written relative to it (about 35 years).
constexpr uint64_t kRelativeSpan = uint64_t{1} << 40;

// Writes two digits per byte, high half first, so 0x4a becomes "4a". Spaces and line breaks inside
// strings thus never reach the line as such, where Tokens would split on them.
std::string Hex(const void* data, size_t n) {
    static const char* digits = "0123456789abcdef";
    const auto* p = static_cast<const uint8_t*>(data);
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        s += digits[p[i] >> 4];
        s += digits[p[i] & 15];
    }
    return s;
}

std::string Float(float v) {
    char b[32];
    // Nine significant digits are enough to get the same 32-bit float back. NaN and the infinities
    // come out as words that strtof reads again.
    std::snprintf(b, sizeof b, "%.9g", v);
    return b;
}

std::string FormatValue(const net::Value& v, uint64_t now) {
    switch (net::TypeOf(v)) {
        case net::WireType::Byte:
            return "u8:" + std::to_string(std::get<uint8_t>(v));
        case net::WireType::Bool:
            return std::string("b:") + (std::get<bool>(v) ? "1" : "0");
        case net::WireType::Int:
            return "i32:" + std::to_string(std::get<int32_t>(v));
        case net::WireType::UInt:
            return "u32:" + std::to_string(std::get<uint32_t>(v));
        case net::WireType::ULong: {
            const uint64_t t = std::get<uint64_t>(v);
            // A clock of 0 turns relative times off. Comparing before subtracting keeps the
            // unsigned difference from wrapping: with now = 1000, 61000 becomes now+60000 and 995
            // becomes now-5. Values further away, such as the 64-bit maximum beside an ordinary
            // clock, stay absolute and replay unchanged.
            if (now != 0 && t >= now && t - now <= kRelativeSpan) return "u64:now+" + std::to_string(t - now);
            if (now != 0 && t < now && now - t <= kRelativeSpan) return "u64:now-" + std::to_string(now - t);
            return "u64:" + std::to_string(t);
        }
        case net::WireType::Float:
            return "f32:" + Float(std::get<float>(v));
        case net::WireType::String: {
            const auto& s = std::get<std::string>(v);
            // An empty string becomes a bare "s:", which Unhex accepts as zero bytes.
            return "s:" + Hex(s.data(), s.size());
        }
        case net::WireType::Bytes: {
            const auto& b = std::get<std::vector<uint8_t>>(v);
            return "x:" + Hex(b.data(), b.size());
        }
        case net::WireType::Vector3: {
            const auto& p = std::get<net::Vector3>(v);
            return "v3:" + Float(p.x) + "," + Float(p.y) + "," + Float(p.z);
        }
        case net::WireType::Quaternion: {
            const auto& q = std::get<net::Quaternion>(v);
            return "q:" + Float(q.x) + "," + Float(q.y) + "," + Float(q.z) + "," + Float(q.w);
        }
    }
    return "u8:0";
}

template <class T>
bool Integer(std::string_view s, T& out) {
    // The whole text must be one number that fits T. from_chars takes no leading plus or space,
    // the pointer check rejects trailing characters, and a value out of range fails, so u8:256 is
    // an error and does not wrap to 0.
    if (s.empty()) return false;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ParseFloat(std::string_view s, float& out) {
    // The limit leaves ample room, since Float writes at most 15 characters.
    if (s.empty() || s.size() > 40) return false;
    // strtof needs a terminated string, and a view into the middle of a line has no terminator,
    // hence the copy.
    const std::string text(s);
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

bool Floats(std::string_view s, float* out, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        // The last number takes all that remains, so a surplus one is caught: for n = 3, "1,2,3,4"
        // leaves "3,4", which ParseFloat rejects. Too few numbers fail at the missing comma.
        const size_t comma = i + 1 < n ? s.find(',') : s.size();
        if (comma == std::string_view::npos || !ParseFloat(s.substr(0, comma), out[i])) return false;
        s = comma < s.size() ? s.substr(comma + 1) : std::string_view{};
    }
    return true;
}

bool Unhex(std::string_view s, std::string& out) {
    if (s.size() % 2) return false;
    out.clear();
    for (size_t i = 0; i < s.size(); i += 2) {
        uint8_t b = 0;
        // Both characters must be used up, so "4g" fails even though its first digit parses. On
        // failure out may already hold the bytes before it.
        const auto r = std::from_chars(s.data() + i, s.data() + i + 2, b, 16);
        if (r.ec != std::errc() || r.ptr != s.data() + i + 2) return false;
        out += static_cast<char>(b);
    }
    return true;
}

// One typed value; `relative` gets the offset of a time written relative to now.
bool ParseValue(std::string_view token, net::Value& out, std::optional<int64_t>& relative) {
    // Clears a result left by an earlier value, so that an absolute time is not taken for a
    // relative one.
    relative.reset();
    const size_t colon = token.find(':');
    if (colon == std::string_view::npos) return false;
    const std::string_view type = token.substr(0, colon), text = token.substr(colon + 1);
    if (type == "u8") {
        uint8_t v;
        if (!Integer(text, v)) return false;
        out = v;
    } else if (type == "b") {
        if (text != "0" && text != "1") return false;
        out = text == "1";
    } else if (type == "i32") {
        int32_t v;
        if (!Integer(text, v)) return false;
        out = v;
    } else if (type == "u32") {
        uint32_t v;
        if (!Integer(text, v)) return false;
        out = v;
    } else if (type == "u64") {
        uint64_t v;
        if (text.starts_with("now+") || text.starts_with("now-")) {
            // The same bound as in FormatValue. It also keeps the conversion to int64_t and the
            // negation within range.
            if (!Integer(text.substr(4), v) || v > kRelativeSpan) return false;
            relative = text[3] == '+' ? int64_t(v) : -int64_t(v);
            // The placeholder must be a uint64_t so that the value already has its wire type; At
            // replaces it.
            out = uint64_t{0};
        } else {
            if (!Integer(text, v)) return false;
            out = v;
        }
    } else if (type == "f32") {
        float v;
        if (!ParseFloat(text, v)) return false;
        out = v;
    } else if (type == "s" || type == "x") {
        // Text and raw bytes share the hex form; only the prefix decides which type the value
        // gets.
        std::string bytes;
        if (!Unhex(text, bytes)) return false;
        if (type == "s")
            out = bytes;
        else
            out = std::vector<uint8_t>(bytes.begin(), bytes.end());
    } else if (type == "v3") {
        float f[3];
        if (!Floats(text, f, 3)) return false;
        out = net::Vector3{f[0], f[1], f[2]};
    } else if (type == "q") {
        float f[4];
        if (!Floats(text, f, 4)) return false;
        out = net::Quaternion{f[0], f[1], f[2], f[3]};
    } else {
        return false;
    }
    return true;
}

// The tokens are views into the line, so the line must outlive them. Counting '\r' as a separator
// lets files with Windows line ends parse the same way.
std::vector<std::string_view> Tokens(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        // Trailing blanks leave start at the end of the line, and this test keeps them from adding
        // an empty token.
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

}  // namespace

// Writes the form ParseLine reads, without a line end. Pass the clock at which the action is sent,
// because relative times are measured from it.
std::string FormatAction(const Action& a, uint64_t now) {
    std::string s;
    switch (a.kind) {
        case Action::Kind::Call:
            s = "call " + std::to_string(a.target) + " " + a.call;
            for (const auto& v : a.args) s += " " + FormatValue(v, now);
            break;
        case Action::Kind::Fields:
            s = "fields " + std::to_string(a.target);
            for (const auto& [index, v] : a.fields) s += " " + std::to_string(index) + "=" + FormatValue(v, now);
            break;
        case Action::Kind::CreatePlayer:
            s = "create";
            for (const auto& v : a.initialFields) s += " " + FormatValue(v, now);
            break;
        case Action::Kind::DestroyPlayer:
            s = "destroy " + std::to_string(a.target);
            break;
        case Action::Kind::Wait:
            s = "wait " + std::to_string(a.waitMillis);
            break;
    }
    return s;
}

Action ScriptLine::At(uint64_t now) const {
    // Works on a copy, so one parsed line can be resolved again and again against different
    // clocks.
    Action a = action;
    for (const auto& [position, offset] : relativeTimes) {
        // A negative offset larger than the clock gives 0 instead of wrapping: now = 3 with offset
        // -5 yields 0.
        const uint64_t t =
            offset >= 0 ? now + uint64_t(offset) : (now > uint64_t(-offset) ? now - uint64_t(-offset) : 0);
        if (a.kind == Action::Kind::Call && position < a.args.size()) a.args[position] = t;
        // The position counts entries in the list and is not the field index stored in the entry's
        // first half.
        if (a.kind == Action::Kind::Fields && position < a.fields.size()) a.fields[position].second = t;
        if (a.kind == Action::Kind::CreatePlayer && position < a.initialFields.size()) a.initialFields[position] = t;
    }
    return a;
}

// An empty result has two meanings: a line without an action leaves error untouched, a wrong line
// sets it. Callers must pass in an empty error to tell them apart.
std::optional<ScriptLine> ParseLine(std::string_view line, std::string& error) {
    const auto tokens = Tokens(line);
    if (tokens.empty() || tokens[0].starts_with("#")) return std::nullopt;
    ScriptLine out;
    Action& a = out.action;
    const std::string_view verb = tokens[0];
    auto target = [&](size_t i) {
        int t = -1;
        if (i >= tokens.size() || !Integer(tokens[i], t) || t < 0 || t > 1000) {
            error = "a target (0 and up) after " + std::string(verb);
            return false;
        }
        a.target = t;
        return true;
    };
    auto value = [&](std::string_view token, net::Value& v, size_t position) {
        std::optional<int64_t> relative;
        if (!ParseValue(token, v, relative)) {
            error = "not a typed value: " + std::string(token);
            return false;
        }
        // For "call 0 OnRoundStarted u64:now+5" this records (0, 5), while argument 0 holds the
        // placeholder.
        if (relative) out.relativeTimes.emplace_back(position, *relative);
        return true;
    };
    if (verb == "call") {
        if (!target(1)) return std::nullopt;
        if (tokens.size() < 3) {
            error = "a call without a name";
            return std::nullopt;
        }
        a.kind = Action::Kind::Call;
        a.call = std::string(tokens[2]);
        for (size_t i = 3; i < tokens.size(); ++i) {
            net::Value v;
            // The list's size before the push is the position the new value will take, so this
            // call has to come before push_back.
            if (!value(tokens[i], v, a.args.size())) return std::nullopt;
            a.args.push_back(std::move(v));
        }
    } else if (verb == "fields") {
        if (!target(1)) return std::nullopt;
        a.kind = Action::Kind::Fields;
        for (size_t i = 2; i < tokens.size(); ++i) {
            const size_t eq = tokens[i].find('=');
            size_t index = 0;
            net::Value v;
            if (eq == std::string_view::npos || !Integer(tokens[i].substr(0, eq), index)) {
                error = "not <index>=<value>: " + std::string(tokens[i]);
                return std::nullopt;
            }
            // Passes the entry's place in the line, not the index before the '=', to match how At
            // looks it up.
            if (!value(tokens[i].substr(eq + 1), v, a.fields.size())) return std::nullopt;
            a.fields.emplace_back(index, std::move(v));
        }
    } else if (verb == "create") {
        a.kind = Action::Kind::CreatePlayer;
        for (size_t i = 1; i < tokens.size(); ++i) {
            net::Value v;
            if (!value(tokens[i], v, a.initialFields.size())) return std::nullopt;
            a.initialFields.push_back(std::move(v));
        }
    } else if (verb == "destroy") {
        if (!target(1)) return std::nullopt;
        a.kind = Action::Kind::DestroyPlayer;
    } else if (verb == "wait") {
        int ms = -1;
        // Exactly one number is allowed, and the upper bound is ten minutes.
        if (tokens.size() != 2 || !Integer(tokens[1], ms) || ms < 0 || ms > 600000) {
            error = "wait takes milliseconds (0 to 600000)";
            return std::nullopt;
        }
        a.kind = Action::Kind::Wait;
        a.waitMillis = ms;
    } else {
        error = "unknown action: " + std::string(verb);
        return std::nullopt;
    }
    return out;
}

std::vector<ScriptLine> ReadScript(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return {};
    }
    std::vector<ScriptLine> out;
    std::string line;
    // Blank and comment lines are counted too, so the number in an error matches the line in the
    // file.
    for (int n = 1; std::getline(in, line); ++n) {
        std::string why;
        auto parsed = ParseLine(line, why);
        // The message decides, not the empty result, because comment lines give an empty result as
        // well.
        if (!why.empty()) {
            error = path + ":" + std::to_string(n) + ": " + why;
            // Drops the actions already read, so a script with a wrong line is never replayed in
            // part.
            return {};
        }
        if (parsed) out.push_back(std::move(*parsed));
    }
    // An empty list means failure to the caller, so a file with only comments needs a message as
    // well.
    if (out.empty()) error = path + " holds no action";
    return out;
}

}  // namespace standin::fault
