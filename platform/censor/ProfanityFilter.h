#pragma once
// Profanity filter of our own: masks bad words (matched on letters after folding case, common
// letter-for-digit swaps and repeated letters, across separators such as "f.u.c.k") and web
// addresses ("www.x.com", "x.com", "http://..."), replacing each offending character by '*'.
#include <string>
#include <string_view>
#include <vector>

namespace censor {

struct FilterOptions {
    bool badWords = true;
    bool domains = true;
};

class ProfanityFilter {
public:
    explicit ProfanityFilter(std::vector<std::string> words);
    // The built-in word list.
    static const ProfanityFilter& Default();

    std::string Filter(std::string_view text, FilterOptions options = {}) const;
    bool ContainsProfanity(std::string_view text) const;

private:
    std::vector<std::string> words_;  // lower-case letters only
};

}  // namespace censor
