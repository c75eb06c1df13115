#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/CompositeFormat.h"
#include "core/Singleton.h"
#include "core/data/GameLanguage.h"
#include "core/localization/FontConfiguration.h"
#include "core/localization/LocalizationFontsData.h"
#include "core/localization/LocalizationLanguageChangeEvent.h"

// One argument of a translation: its formatted form and, for an integer, its value (integers
// choose plural forms).
class TranslationArg {
public:
    template <class T>
    TranslationArg(const T& v) : format_(v) {
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) {
            integer_ = static_cast<int64_t>(v);
        }
    }
    const FormatArg& Format() const { return format_; }
    const std::optional<int64_t>& Integer() const { return integer_; }

private:
    FormatArg format_;
    std::optional<int64_t> integer_;
};

// Translates keys into the interface language, with plural groups, and picks the language's
// fonts. Keys are normalised (lower case, trimmed, spaces to "_"); a text missing in the current
// language comes from EN, then is the normalised key itself.
class LocalizationService : public Singleton<LocalizationService> {
public:
    static constexpr const char* LANGUAGES_PATH = "Localization/Languages/{0}";
    static constexpr const char* FONT_DATA_PATH = "Localization/FontData/LocalizationFontsData";
    static constexpr const char* DEFAULT_LANGUAGE = "EN";
    static constexpr const char* PLURALS_PATTERN = "\\[(.*?)\\]";

    std::string Translate(std::string_view key) const;
    // Whether the current or the default language has a text for the key.
    bool HasTranslation(std::string_view key) const;
    template <class... A>
    std::string Translate(std::string_view key, const A&... args) const {
        const TranslationArg list[] = {TranslationArg(args)...};
        return TranslateWith(key, std::span<const TranslationArg>(list, sizeof...(A)));
    }
    // Plural groups resolved by the integer arguments in order, then "{0}"-style placeholders
    // filled with all arguments.
    std::string TranslateWith(std::string_view key, std::span<const TranslationArg> args) const;

    std::optional<FontMaterialPair> GetCurrentFont(FontTargetType target, FontMaterialType type) const;
    // The language file of code; the default language when it is missing or unreadable.
    std::shared_ptr<const GameLanguage> LoadLanguage(const std::string& code);
    void OnLanguageChange(const LocalizationLanguageChangeEvent& e);

    static std::string NormalizeKey(std::string_view key);
    // The language taken without a stored choice, read at start-up (the program sets the REST
    // client's translation language, the device language mapped); unset, the default language.
    static std::function<std::string()>& FallbackLanguage(engine::Engine& engine);

    std::shared_ptr<const GameLanguage> defaultLanguage;
    std::shared_ptr<const GameLanguage> currentLanguage;
    std::string currentLanguageCode = DEFAULT_LANGUAGE;
    std::shared_ptr<const LocalizationFontsData> fontData;
    const FontTargetDataDictionary* defaultFontData = nullptr;
    const FontTargetDataDictionary* currentFontData = nullptr;

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    void UpdateFonts();
};

// The key's translation, or the key itself while no localization service runs.
template <class... A>
std::string TranslateOrKey(std::string_view key, const A&... args) {
    auto* service = LocalizationService::Instance();
    return service ? service->Translate(key, args...) : std::string(key);
}

// A name from the game data: its translation when the name is a localization key, else the name
// as stored.
std::string TranslateDataName(std::string_view name);
