/*
 * Holds the language and its font overrides under upper-case codes, and raises the version on each
 * set, even to an equal value, so that cached text layouts expire.
 */
#include "platform/ui/TextSettings.h"

#include <cctype>

#include "platform/render/FontLibrary.h"

namespace ui {

namespace {

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

void TextSettings::SetLanguage(std::string code) {
    language_ = Upper(std::move(code));
    ++version_;
}

void TextSettings::SetLanguageFont(const std::string& code, std::string path) {
    fonts_[Upper(code)] = std::move(path);
    ++version_;
}

std::string TextSettings::FontPathFor(const std::string& code) const {
    auto it = fonts_.find(Upper(code));
    // An override wins, even an empty path; otherwise FontLibrary gets the code as passed.
    if (it != fonts_.end()) return it->second;
    return render::FontLibrary::PathForLanguage(code);
}

}  // namespace ui
