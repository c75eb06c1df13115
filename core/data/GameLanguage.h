#pragma once

#include <string>
#include <unordered_map>

// A language file: its code and the texts by normalised key.
struct GameLanguage {
    std::string code;
    std::unordered_map<std::string, std::string> translations;

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("code", s.code);
        v("translations", s.translations);
    }
};
