/*
 * Cleans a copy of the text in stages that edit the same string in place: first the literal key,
 * then path segments, query values and JSON string members found by pattern. The literal pass runs
 * on the full text, since a key cut in half would no longer match it. Each pattern pass resumes
 * its search behind what it has just handled, which keeps the loops moving forward even though the
 * text grows or shrinks under them.
 */
#include "online/ApiLogMask.h"

#include <array>
#include <cctype>

namespace {

// Compared with exact case and with the quotes around them, which is why both "userKey" and
// "user_key" are listed. A member such as "keyboard" is not hit by "key".
constexpr std::array<std::string_view, 10> kSecretMembers{"key",      "userKey",      "user_key",    "receipt",
                                                          "token",    "access_token", "accessToken", "Payload",
                                                          "password", "session_token"};
// Searched for anywhere in the text, so a full URL matches as well as a bare path. Each prefix
// ends in '/', which makes the text right behind it the segment to mask.
constexpr std::array<std::string_view, 3> kSecretPathPrefixes{"/api/user/", "/api/validate/discord/",
                                                              "/user/validate/"};

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char may hold for non-ASCII bytes.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool EndsValue(char c) {
    return c == '/' || c == '?' || c == '&' || c == '#' || c == '`' || c == '"' || c == '\'' ||
           std::isspace(static_cast<unsigned char>(c));
}

// An empty key must leave early: find would match it at each position and the text would grow
// without end. Stepping over the inserted mask matters too, as a key of "*" would otherwise be
// found again inside "***".
void ReplaceAll(std::string& text, std::string_view what) {
    if (what.empty()) return;
    std::size_t pos = 0;
    while ((pos = text.find(what, pos)) != std::string::npos) {
        text.replace(pos, what.size(), ApiLogMask::kMask);
        pos += std::char_traits<char>::length(ApiLogMask::kMask);
    }
}

// "/api/user/<segment>" -> "/api/user/***".
void MaskPaths(std::string& text) {
    for (std::string_view prefix : kSecretPathPrefixes) {
        std::size_t pos = 0;
        while ((pos = text.find(prefix, pos)) != std::string::npos) {
            std::size_t start = pos + prefix.size();
            std::size_t end = start;
            while (end < text.size() && !EndsValue(text[end])) ++end;
            if (end > start && text.compare(start, end - start, ApiLogMask::kMask) != 0) {
                text.replace(start, end - start, ApiLogMask::kMask);
            }
            pos = start;
        }
    }
}

// Query values whose name speaks of a key, token or receipt.
void MaskQueries(std::string& text) {
    std::size_t pos = 0;
    while ((pos = text.find('=', pos)) != std::string::npos) {
        // Works backwards from each '=' to collect the name. In "?userKey=abc&version=2" the first
        // name holds "key", so abc is masked, while the value of version stays readable.
        std::size_t nameStart = pos;
        while (nameStart > 0) {
            char c = text[nameStart - 1];
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) break;
            --nameStart;
        }
        bool inQuery = nameStart > 0 && (text[nameStart - 1] == '?' || text[nameStart - 1] == '&');
        std::string name = Lower(std::string_view(text).substr(nameStart, pos - nameStart));
        std::size_t start = pos + 1;
        if (inQuery && (name.find("key") != std::string::npos || name.find("token") != std::string::npos ||
                        name.find("receipt") != std::string::npos)) {
            std::size_t end = start;
            while (end < text.size() && !EndsValue(text[end])) ++end;
            if (end > start) text.replace(start, end - start, ApiLogMask::kMask);
        }
        // Continues right behind the '=', at the mask or at the untouched value, so a later '=' in
        // the text is still examined.
        pos = start;
    }
}

// "key": "<value>" -> "key": "***", for the secret member names.
void MaskJsonMembers(std::string& text) {
    for (std::string_view member : kSecretMembers) {
        std::string quoted = "\"" + std::string(member) + "\"";
        std::size_t pos = 0;
        while ((pos = text.find(quoted, pos)) != std::string::npos) {
            std::size_t i = pos + quoted.size();
            while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
            // A quoted name with no colon behind it is a value or list entry, not a member, so the
            // search moves on.
            if (i >= text.size() || text[i] != ':') {
                pos = i;
                continue;
            }
            ++i;
            while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
            // Only string values are masked; a number, object or null behind the colon stays as it
            // is.
            if (i >= text.size() || text[i] != '"') {
                pos = i;
                continue;
            }
            std::size_t start = i + 1;
            std::size_t end = start;
            while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
            // A backslash skips two characters so that an escaped quote does not end the value. If
            // the text stops right after a backslash, end lands one past the size and has to be
            // pulled back. A value without a closing quote is masked to the end of the text.
            if (end > text.size()) end = text.size();
            text.replace(start, end - start, ApiLogMask::kMask);
            pos = start;
        }
    }
}

}  // namespace

std::string ApiLogMask::Mask(std::string_view text, std::string_view currentKey) {
    std::string out(text);
    ReplaceAll(out, currentKey);
    // Masks may lengthen the text ("a" becomes "***"), so the cap is applied after them; the
    // patterns also catch a value cut off at the end of the part kept for masking.
    bool cut = out.size() > 2 * kMaxLength;
    if (cut) out.resize(2 * kMaxLength);
    MaskPaths(out);
    MaskQueries(out);
    MaskJsonMembers(out);
    // A text of 5000 characters with nothing to mask is cut to 4000, then to 2000, and ends as
    // 2003 with the dots. If masking shrinks the 4000 below the cap, the dots are still added
    // because cut was already set.
    if (out.size() > kMaxLength) {
        out.resize(kMaxLength);
        cut = true;
    }
    if (cut) out += "...";
    return out;
}
