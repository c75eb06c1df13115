#pragma once

#include <map>
#include <string>

namespace ui {

// The UI language and the font each language uses (engine::Engine::Slot<TextSettings>()).
// Texts without a font of their own follow it.
class TextSettings {
public:
    const std::string& Language() const { return language_; }
    void SetLanguage(std::string code);
    // Overrides the font file of a language (code as in SetLanguage).
    void SetLanguageFont(const std::string& code, std::string path);
    std::string FontPathFor(const std::string& code) const;
    std::string CurrentFontPath() const { return FontPathFor(language_); }
    // Bumped on every change so texts know to lay out again.
    int Version() const { return version_; }

private:
    std::string language_ = "EN";
    std::map<std::string, std::string> fonts_;
    int version_ = 0;
};

}  // namespace ui
