/*
 * Replaces offending words and web addresses in a text with asterisks. Filter splits the text at
 * white space, flags the bad tokens, then rebuilds it, copying the white space and the other
 * tokens unchanged. List words and tokens go through the same Letters and Collapse steps, so they
 * meet in one spelling. A flagged token is masked whole, with its punctuation.
 */
#include "platform/censor/ProfanityFilter.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace censor {

namespace {

// Matched as whole words (with common suffixes).
const std::vector<std::string>& BuiltInWords() {
    static const std::vector<std::string> words = {
        "arse",  "arsehole", "ass",          "asshole", "bastard", "bitch",  "bollocks", "boner",    "bullshit",
        "clit",  "cock",     "cocksucker",   "coon",    "crap",    "cum",    "cunt",     "dick",     "dickhead",
        "dildo", "douche",   "dyke",         "fag",     "faggot",  "fuck",   "fucker",   "fuckface", "jackass",
        "jizz",  "kike",     "motherfucker", "nazi",    "nigga",   "nigger", "penis",    "piss",     "prick",
        "pussy", "rape",     "rapist",       "retard",  "scrotum", "shit",   "shithead", "slut",     "spic",
        "tits",  "twat",     "vagina",       "wank",    "wanker",  "whore"};
    return words;
}

// Found anywhere inside a word.
constexpr std::array<std::string_view, 5> kAlwaysBad = {"fuck", "shit", "nigger", "nigga", "faggot"};
constexpr std::array<std::string_view, 9> kSuffixes = {"s", "es", "ed", "er", "ers", "ing", "in", "y", "z"};
constexpr std::array<std::string_view, 22> kTlds = {"com", "net", "org", "io", "gg",   "co",  "xyz", "ru",
                                                    "de",  "uk",  "me",  "tv", "info", "biz", "app", "dev",
                                                    "ly",  "us",  "eu",  "fr", "cc",   "link"};

// Gives the lower-case letter a byte stands for, or 0 when it stands for none. Letters relies on 0
// to tell the two cases apart.
char Fold(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    if (c >= 'a' && c <= 'z') return static_cast<char>(c);
    switch (c) {
        case '0':
            return 'o';
        case '1':
            return 'i';
        case '3':
            return 'e';
        case '4':
            return 'a';
        case '5':
            return 's';
        case '7':
            return 't';
        case '@':
            return 'a';
        case '$':
            return 's';
        case '!':
            return 'i';
        default:
            return 0;
    }
}

bool IsSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Reduces each run of a repeated character to one, so "crraaap" becomes "crap".
std::string Collapse(std::string_view s) {
    std::string out;
    for (char c : s)
        if (out.empty() || out.back() != c) out.push_back(c);
    return out;
}

// Letters of a token after folding; other ASCII symbols are dropped, non-ASCII bytes break
// nothing but never match.
std::string Letters(std::string_view token) {
    std::string out;
    // "c.r.4.p" gives "crap": the dots fold to 0 and vanish, and the 4 becomes an a.
    for (unsigned char c : token) {
        char f = Fold(c);
        if (f)
            out.push_back(f);
        else if (c >= 0x80)
            out.push_back('#');
    }
    return out;
}

// Accepts a known prefix, or a host whose last part is in kTlds. "Shop.Example.com/x," is put in
// lower case, loses its comma and path, and is judged by "com".
bool IsDomain(std::string_view token) {
    std::string t;
    for (char c : token) t.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (t.rfind("http://", 0) == 0 || t.rfind("https://", 0) == 0 || t.rfind("www.", 0) == 0) return true;
    // Without this, a full stop after "example.com" would leave an empty ending to look up.
    while (!t.empty() && (t.back() == '.' || t.back() == ',' || t.back() == '!' || t.back() == '?' || t.back() == '/'))
        t.pop_back();
    size_t slash = t.find('/');
    if (slash != std::string::npos) t = t.substr(0, slash);
    size_t dot = t.rfind('.');
    if (dot == std::string::npos || dot == 0) return false;
    std::string tld = t.substr(dot + 1);
    if (std::find(kTlds.begin(), kTlds.end(), tld) == kTlds.end()) return false;
    std::string label = t.substr(0, dot);
    // Something readable must stand before the last dot, so "...com" is not an address.
    return std::any_of(label.begin(), label.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// Replaces every character (code point) of [b, e) with '*'.
void Mask(std::string& out, std::string_view text, size_t b, size_t e) {
    for (size_t i = b; i < e; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // UTF-8 continuation bytes have 10 as their top bits and add nothing, so a two-byte letter
        // gives one asterisk and the result can be shorter in bytes than the text.
        if ((c & 0xC0) != 0x80) out.push_back('*');
    }
}

// Byte range of one word in the text, with end excluded.
struct Token {
    size_t begin, end;
};

}  // namespace

ProfanityFilter::ProfanityFilter(std::vector<std::string> words) {
    for (auto& w : words) {
        std::string l = Letters(w);
        // An empty word would be a prefix of every token and make a bare "ing" match as its
        // suffix. The rest are stored collapsed, as Filter collapses tokens: "asshole" is kept as
        // "ashole".
        if (!l.empty()) words_.push_back(Collapse(l));
    }
}

const ProfanityFilter& ProfanityFilter::Default() {
    // Built on the first call and shared from then on; the language guarantees a single
    // initialisation even with several threads.
    static const ProfanityFilter filter(BuiltInWords());
    return filter;
}

std::string ProfanityFilter::Filter(std::string_view text, FilterOptions options) const {
    std::vector<Token> tokens;
    for (size_t i = 0; i < text.size();) {
        if (IsSpace(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        size_t b = i;
        while (i < text.size() && !IsSpace(static_cast<unsigned char>(text[i]))) ++i;
        tokens.push_back({b, i});
    }
    std::vector<bool> bad(tokens.size(), false);
    // Strong fragments match anywhere in the key, list words only whole or with exactly one
    // suffix. "wankers" is "wank" plus "ers", while "cockpit" leaves "pit" and passes.
    auto badWord = [&](const std::string& letters) {
        if (letters.empty()) return false;
        std::string key = Collapse(letters);
        for (auto strong : kAlwaysBad)
            if (key.find(Collapse(std::string(strong))) != std::string::npos) return true;
        for (const auto& w : words_) {
            if (key == w) return true;
            if (key.size() > w.size() && key.compare(0, w.size(), w) == 0) {
                // Collapsing has already removed a consonant doubled before the suffix: "crapped"
                // became "craped", which is "crap" plus "ed".
                std::string rest = key.substr(w.size());
                for (auto s : kSuffixes)
                    if (rest == Collapse(std::string(s))) return true;
            }
        }
        return false;
    };
    if (options.badWords) {
        for (size_t k = 0; k < tokens.size(); ++k)
            if (badWord(Letters(text.substr(tokens[k].begin, tokens[k].end - tokens[k].begin)))) bad[k] = true;
        // runs of single characters: "f u c k"
        for (size_t k = 0; k < tokens.size();) {
            size_t j = k;
            std::string joined;
            // The length is in bytes, so a non-ASCII letter ends the run.
            while (j < tokens.size() && tokens[j].end - tokens[j].begin == 1) {
                joined += Letters(text.substr(tokens[j].begin, 1));
                ++j;
            }
            // The run is judged as one word and flagged as a whole; one or two single characters
            // are left alone.
            if (j - k >= 3 && badWord(joined))
                for (size_t m = k; m < j; ++m) bad[m] = true;
            // When token k is longer than one byte, j equals k, and without the extra step the
            // loop would never end.
            k = j > k ? j : k + 1;
        }
    }
    if (options.domains)
        for (size_t k = 0; k < tokens.size(); ++k)
            if (IsDomain(text.substr(tokens[k].begin, tokens[k].end - tokens[k].begin))) bad[k] = true;

    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    for (size_t k = 0; k < tokens.size(); ++k) {
        // pos is the end of the previous token, so this copies the white space between them
        // exactly as it was.
        out.append(text.substr(pos, tokens[k].begin - pos));
        if (bad[k])
            Mask(out, text, tokens[k].begin, tokens[k].end);
        else
            out.append(text.substr(tokens[k].begin, tokens[k].end - tokens[k].begin));
        pos = tokens[k].end;
    }
    out.append(text.substr(pos));
    return out;
}

// A flagged token contains something other than '*', so masking always changes the text. The
// default options apply, so web addresses count as well.
bool ProfanityFilter::ContainsProfanity(std::string_view text) const { return Filter(text) != text; }

}  // namespace censor
