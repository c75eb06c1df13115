/*
 * Loads the language files and font data, then answers text and font lookups from them. OnInit
 * loads the default language, the chosen language and the fonts, and a language event later
 * replaces the current ones. Lookups try the current language first and the default second.
 * TranslateWith builds on Translate: it picks plural forms in the text found and then fills the
 * placeholders. Missing or malformed files are logged and leave a fallback, so lookups still
 * return something usable.
 */
#include "core/localization/LocalizationService.h"

#include <cctype>
#include <vector>

#include "core/EventManager.h"
#include "core/Logger.h"
#include "core/StorageManager.h"
#include "core/assets/AssetManager.h"
#include "core/assets/TextAsset.h"
#include "core/serialization/JsonFormatter.h"
#include "platform/engine/Engine.h"
#include "platform/ui/TextSettings.h"

namespace {

// Language codes are short names ("EN", "pt-BR"); anything else never reaches a resource path.
bool IsLanguageCode(std::string_view code) {
    if (code.empty() || code.size() > 16) return false;
    for (char c : code) {
        // The cast is needed because isalnum is undefined for negative char values. Slashes and
        // dots fail the test, so a code cannot lead to another folder.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    }
    return true;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    // An empty search text matches at every position, and the loop below would not end.
    if (what.empty()) return;
    // Continuing behind the inserted text keeps a replacement that itself contains the searched
    // text from being replaced again.
    for (std::size_t pos = 0; (pos = text.find(what, pos)) != std::string::npos; pos += with.size()) {
        text.replace(pos, what.size(), with);
    }
}

// Every "[...]" group (shortest, within one line), in order.
std::vector<std::string> BracketGroups(const std::string& text) {
    std::vector<std::string> groups;
    std::size_t i = 0;
    while ((i = text.find('[', i)) != std::string::npos) {
        std::size_t j = i + 1;
        while (j < text.size() && text[j] != ']' && text[j] != '\n') ++j;
        // The brackets stay in the stored group, so that TranslateWith can find and replace it
        // whole: "3 [day|days]" gives "[day|days]".
        if (j < text.size() && text[j] == ']') {
            groups.push_back(text.substr(i, j - i + 1));
            i = j + 1;
        } else {
            // No closing bracket on this line, so the search goes on just behind the opening one.
            ++i;
        }
    }
    return groups;
}

std::vector<std::string> Split(std::string_view s, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Runs one step past the last character so that the final part is added too. "day|days" gives
    // two parts, "|s" gives an empty part and "s", and an empty input gives one empty part.
    for (std::size_t k = 0; k <= s.size(); ++k) {
        if (k == s.size() || s[k] == sep) {
            parts.emplace_back(s.substr(start, k - start));
            start = k + 1;
        }
    }
    return parts;
}

}  // namespace

namespace {

// Slot is asked for by type, so this wrapper gives the function a type of its own.
struct FallbackLanguageSource {
    std::function<std::string()> fn;
};

}  // namespace

// Returns a reference so that the program can assign the function. OnInit reads it once, so a
// later assignment does not change the language already chosen.
std::function<std::string()>& LocalizationService::FallbackLanguage(engine::Engine& engine) {
    return engine.Slot<FallbackLanguageSource>().fn;
}

void LocalizationService::OnInit() {
    AssetManager* assets = AssetManager::Instance();
    if (assets) {
        // The loader has to be registered before the GetAsset call below, which relies on it. It
        // returns nullptr for unreadable data, and translation then works without fonts.
        assets->RegisterLoader<LocalizationFontsData>(
            [](const AssetReader& reader, std::string_view path) -> std::shared_ptr<LocalizationFontsData> {
                auto bytes = reader.LoadBytes(path);
                if (!bytes) return nullptr;
                try {
                    return LocalizationFontsData::Parse(
                        std::string_view(reinterpret_cast<const char*>(bytes.Value().data()), bytes.Value().size()));
                } catch (const JsonReadError& e) {
                    Logger::Error("Failed to read the font data: {0}", e);
                    return nullptr;
                }
            });
        fontData = assets->GetAsset<LocalizationFontsData>(FONT_DATA_PATH);
    }

    // Loaded first because LoadLanguage returns defaultLanguage when a file fails. If this load
    // itself fails, the member is still null and lookups end at the normalised key.
    defaultLanguage = LoadLanguage(DEFAULT_LANGUAGE);

    std::string code;
    const std::function<std::string()>& fallbackSource = FallbackLanguage(GetEngine());
    std::string fallback = fallbackSource ? fallbackSource() : std::string(DEFAULT_LANGUAGE);
    StorageManager* storage = StorageManager::Instance();
    // A stored choice wins; the fallback is used only where storage has none or does not exist.
    code = storage ? storage->GetString(StorageKeys::Translation, fallback) : fallback;
    currentLanguage = LoadLanguage(code);
    // Keeps the requested code even if its file failed and the default texts are in use, so the
    // fonts still follow the request.
    currentLanguageCode = code;

    if (fontData) {
        auto en = fontData->localizedFonts.find(DEFAULT_LANGUAGE);
        // Points into the map owned by fontData, so fontData has to stay loaded as long as this
        // pointer or currentFontData is used.
        defaultFontData = en == fontData->localizedFonts.end() ? nullptr : &en->second;
    }
    UpdateFonts();

    if (EventManager* events = EventManager::Instance()) {
        events->AddListener(this, &LocalizationService::OnLanguageChange);
    }
}

void LocalizationService::OnDestroy() {
    Singleton<LocalizationService>::OnDestroy();
    // Checked before Instance() because the event manager may already be gone during shutdown.
    if (Singleton<EventManager>::HasInstance()) {
        if (EventManager* events = EventManager::Instance()) {
            events->RemoveListener(this, &LocalizationService::OnLanguageChange);
        }
    }
}

std::shared_ptr<const GameLanguage> LocalizationService::LoadLanguage(const std::string& code) {
    AssetManager* assets = AssetManager::Instance();
    std::shared_ptr<TextAsset> text;
    // A refused code leaves text null and so takes the same path as a missing file.
    if (assets && IsLanguageCode(code)) text = assets->GetAsset<TextAsset>(StringFormat(LANGUAGES_PATH, code));
    if (!text) {
        Logger::Warning("fail to read {0} language, Loading default", code);
        return defaultLanguage;
    }
    try {
        return std::make_shared<const GameLanguage>(JsonFormatter::FromJson<GameLanguage>(text->text));
    } catch (const JsonReadError& e) {
        Logger::Error("fail to parse {0} language, Loading default: {1}", code, e);
        return defaultLanguage;
    }
}

void LocalizationService::OnLanguageChange(const LocalizationLanguageChangeEvent& e) {
    // The code is set before UpdateFonts, which selects the fonts by it.
    currentLanguageCode = e.languageName;
    currentLanguage = LoadLanguage(e.languageName);
    UpdateFonts();
}

void LocalizationService::UpdateFonts() {
    if (engine::Engine* e = engine::Engine::CurrentOrNull()) {
        e->Slot<ui::TextSettings>().SetLanguage(currentLanguageCode);
    }
    // The text settings above learn the language even when there is no font data.
    if (!fontData) return;
    // Starts from the default fonts, which stay selected if the language has no entry or an empty
    // one.
    currentFontData = defaultFontData;
    auto it = fontData->localizedFonts.find(currentLanguageCode);
    if (it != fontData->localizedFonts.end() && !it->second.empty()) currentFontData = &it->second;
}

// Trims, lowers A to Z and turns inner spaces into underscores: " Main Menu " becomes "main_menu".
// Other bytes pass unchanged, so UTF-8 sequences stay intact, and so do tabs inside the key.
std::string LocalizationService::NormalizeKey(std::string_view key) {
    std::size_t begin = 0, end = key.size();
    while (begin < end && IsSpace(key[begin])) ++begin;
    while (end > begin && IsSpace(key[end - 1])) --end;
    std::string out(key.substr(begin, end - begin));
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        else if (c == ' ')
            c = '_';
    }
    return out;
}

std::string LocalizationService::Translate(std::string_view key) const {
    if (key.empty()) return {};
    std::string normalized = NormalizeKey(key);
    if (currentLanguage) {
        auto it = currentLanguage->translations.find(normalized);
        // An empty text counts as untranslated here and falls through to the default language. In
        // the default language an empty text is returned as it is.
        if (it != currentLanguage->translations.end() && !it->second.empty()) return it->second;
    }
    if (defaultLanguage) {
        auto it = defaultLanguage->translations.find(normalized);
        if (it != defaultLanguage->translations.end()) return it->second;
    }
    return normalized;
}

// Follows the same lookup as Translate, and is false exactly where Translate would hand back the
// normalised key or, for an empty key, nothing.
bool LocalizationService::HasTranslation(std::string_view key) const {
    if (key.empty()) return false;
    const std::string normalized = NormalizeKey(key);
    if (currentLanguage) {
        auto it = currentLanguage->translations.find(normalized);
        if (it != currentLanguage->translations.end() && !it->second.empty()) return true;
    }
    return defaultLanguage && defaultLanguage->translations.count(normalized) > 0;
}

// Asks HasTranslation first because Translate would return the normalised key. An untranslated
// "Iron Sword" stays so instead of becoming "iron_sword".
std::string TranslateDataName(std::string_view name) {
    auto* service = LocalizationService::Instance();
    return service && service->HasTranslation(name) ? service->Translate(name) : std::string(name);
}

// Plural forms are chosen before formatting, so brackets inside an argument's text are not
// mistaken for a group. "{0} [day|days]" becomes "{0} day" and then "1 day" for 1, and "3 days"
// for 3.
std::string LocalizationService::TranslateWith(std::string_view key, std::span<const TranslationArg> args) const {
    std::string text = Translate(key);
    std::vector<std::string> groups = BracketGroups(text);
    std::size_t g = 0;
    for (const auto& arg : args) {
        // An argument that is not an integer uses up no group. In "{0} has {1} [coin|coins]" with
        // a name and 5, the name is skipped and 5 picks "coins".
        if (!arg.Integer() || g >= groups.size()) continue;
        const std::string& group = groups[g];
        auto forms = Split(std::string_view(group).substr(1, group.size() - 2), '|');
        if (forms.size() > 1) {
            // Values below 2, including 0 and negative ones, take the first form. Forms after the
            // second are not used.
            ReplaceAll(text, group, *arg.Integer() < 2 ? forms[0] : forms[1]);
            ++g;
        }
    }
    std::vector<FormatArg> formatArgs;
    formatArgs.reserve(args.size());
    // Integers that chose a plural form are passed on as well, so placeholder numbers match the
    // argument positions.
    for (const auto& arg : args) formatArgs.push_back(arg.Format());
    try {
        return CompositeFormat(text, formatArgs);
    } catch (const FormatError& e) {
        // A translation that does not fit its arguments is shown as written.
        Logger::Error("Translation of {0} does not fit its arguments: {1}", std::string(key), e);
        return text;
    }
}

// Merges two layers, font and material separately: the default language fills the pair, then the
// current one overrides what it defines. A language with only a fontAsset for DefaultUI keeps the
// EN material. Where neither layer has a value the field stays unset, so a returned pair can be
// incomplete.
std::optional<FontMaterialPair> LocalizationService::GetCurrentFont(FontTargetType target,
                                                                    FontMaterialType type) const {
    if (!fontData || !currentFontData) return std::nullopt;
    FontMaterialPair pair;
    if (defaultFontData) {
        auto config = defaultFontData->find(target);
        if (config != defaultFontData->end()) {
            pair.font = config->second.fontAsset;
            auto m = config->second.materials.find(type);
            if (m != config->second.materials.end()) pair.material = m->second;
        }
    }
    auto config = currentFontData->find(target);
    if (config != currentFontData->end()) {
        if (!config->second.fontAsset.empty()) pair.font = config->second.fontAsset;
        auto m = config->second.materials.find(type);
        if (m != config->second.materials.end() && m->second) pair.material = m->second;
    }
    return pair;
}
