/*
 * Checks the packaged translation files against the English one, and the names in the packaged
 * game data against the English keys. Texts are read from the resource directory and parsed by the
 * same readers the program's own types use, then compared key by key. ShapeOf reduces a text to
 * the parts that have to survive translation, and DataNameKeys flattens the game data into a list
 * of keys with their origin. Mismatches are reported with EXPECT inside the loops, so one run
 * lists the gaps instead of stopping at the first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/data/GameDataDocument.h"
#include "core/data/GameLanguage.h"
#include "core/localization/LocalizationService.h"
#include "core/serialization/JsonFormatter.h"

namespace {

// A file that cannot be opened gives an empty string, not an error, because the stream iterators
// find nothing to read. A wrong path therefore shows up only when the text is parsed.
std::string ReadResource(const std::string& path) {
    std::ifstream in(std::string(CLIENT_RESOURCE_DIR) + "/" + path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The code is the file's stem and is used as given: "ES" reads Localization/Languages/ES.json, so
// its case matters on a case-sensitive file system.
GameLanguage ReadLanguage(const std::string& code) {
    return JsonFormatter::FromJson<GameLanguage>(ReadResource("Localization/Languages/" + code + ".json"));
}

// Each entry serves both as a file name and as the value expected in that file's code field, so a
// new language needs both to match. English is left out because it is the reference.
const std::vector<std::string> kTranslated = {"ES", "KO", "PT"};

// What a translation has to keep from the English text: the placeholders it fills, its
// rich-text tags and the number of forms of each plural group.
struct Shape {
    // A set, so only which numbers occur counts: a translation may use {0} twice where English
    // uses it once.
    std::set<std::string> placeholders;
    // A multiset, so the number of tags counts but their order does not, and tagged words can move
    // within the sentence. Closing tags keep their slash and are counted apart.
    std::multiset<std::string> tags;
    // Order matters here, since groups are resolved one after another.
    std::vector<int> groups;
    bool operator==(const Shape&) const = default;
};

// For example "<b>{0}</b> [fish|fishes]" gives the placeholder 0, the tags b and /b, and one group
// of 2 forms. The expressions are static so that they are compiled once, not for each text.
Shape ShapeOf(const std::string& text) {
    Shape s;
    // Only the digits are captured, so {0} and {0:N1} both count as placeholder 0.
    static const std::regex placeholder(R"(\{(\d+)[^}]*\})");
    // Only the tag's name is captured: <color=#fff> counts as color, so a changed attribute is not
    // a mismatch.
    static const std::regex tag(R"(<(/?[a-zA-Z]+)[^>]*>)");
    // The lazy match stops at the first closing bracket, which keeps two groups in one text apart.
    static const std::regex group(R"(\[(.*?)\])");
    for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it)
        s.placeholders.insert((*it)[1]);
    for (std::sregex_iterator it(text.begin(), text.end(), tag), end; it != end; ++it) s.tags.insert((*it)[1]);
    for (std::sregex_iterator it(text.begin(), text.end(), group), end; it != end; ++it) {
        const std::string forms = (*it)[1];
        const int bars = static_cast<int>(std::count(forms.begin(), forms.end(), '|'));
        // Forms are one more than bars, and an empty form counts too: "|s" has 2. Brackets without
        // a bar are ordinary text, not a plural group.
        if (bars > 0) s.groups.push_back(bars + 1);
    }
    return s;
}

// Every localization key the packaged game data names, with where it comes from.
std::vector<std::pair<std::string, std::string>> DataNameKeys(const GameDataDocument& game) {
    std::vector<std::pair<std::string, std::string>> keys;
    // Empty fields name no text and are skipped. The key is normalized for the lookup in the
    // English table, while the origin keeps the raw name for the failure message.
    auto add = [&](const std::string& key, const std::string& where) {
        if (!key.empty()) keys.emplace_back(LocalizationService::NormalizeKey(key), where);
    };
    // Generic because the lists hold different record types; it needs only an entry that can be
    // tested for null and has a name.
    auto names = [&](const auto& list, const char* where) {
        for (const auto& record : list) {
            if (record) add(record->name, std::string(where) + " " + record->name);
        }
    };
    names(game.maps, "map");
    names(game.cosmetics, "cosmetic");
    names(game.emoteDances, "emote");
    names(game.pets, "pet");
    names(game.packs, "pack");
    names(game.ventsAnimations, "vent animation");
    names(game.avatarImages, "avatar");
    names(game.fishingItems, "fishing item");
    // Tasks and sabotage tasks share a type, so pointers to the two lists let one loop serve both
    // without copying them.
    for (const auto* tasks : {&game.tasks, &game.sabotageTask}) {
        for (const auto& task : *tasks) {
            if (!task) continue;
            add(task->name, "task " + task->name);
            add(task->description, "task description " + task->name);
            for (const auto& step : task->actions) add(step.description, "task step of " + task->name);
        }
    }
    for (const auto& map : game.maps) {
        if (!map) continue;
        add(map->votedTemplated, "map template " + map->name);
        add(map->noVotedTemplated, "map template " + map->name);
        add(map->ufoTemplate, "map template " + map->name);
    }
    return keys;
}

TEST(PackagedLanguages, EveryLanguageHasATextForEveryEnglishKey) {
    const GameLanguage en = ReadLanguage("EN");
    // An almost empty English table would let the loops below pass with nothing to compare.
    ASSERT_GT(en.translations.size(), 100u);
    for (const auto& code : kTranslated) {
        const GameLanguage lang = ReadLanguage(code);
        EXPECT_EQ(lang.code, code);
        for (const auto& [key, text] : en.translations) {
            // A key whose English text is empty asks nothing of the translations.
            if (text.empty()) continue;
            auto found = lang.translations.find(key);
            EXPECT_TRUE(found != lang.translations.end() && !found->second.empty()) << code << " lacks " << key;
        }
    }
}

// Each integer argument resolves the next plural group, so a translation keeps the English groups
// (or has none, for a language without plurals) and fills the same placeholders.
TEST(PackagedLanguages, TranslationsKeepPlaceholdersTagsAndPluralGroups) {
    const GameLanguage en = ReadLanguage("EN");
    for (const auto& code : kTranslated) {
        const GameLanguage lang = ReadLanguage(code);
        for (const auto& [key, text] : lang.translations) {
            auto english = en.translations.find(key);
            // Keys that English lacks have nothing to be compared with; keys that the translation
            // lacks are left to the previous test.
            if (english == en.translations.end()) continue;
            const Shape want = ShapeOf(english->second);
            const Shape got = ShapeOf(text);
            EXPECT_EQ(got.placeholders, want.placeholders) << code << " " << key << ": " << text;
            EXPECT_EQ(got.tags, want.tags) << code << " " << key << ": " << text;
            // With English groups {2, 2}, a translation with {2, 2} or with none passes, while {2}
            // or {2, 3} fails.
            EXPECT_TRUE(got.groups == want.groups || got.groups.empty()) << code << " " << key << ": " << text;
        }
    }
}

TEST(PackagedLanguages, EveryNameInTheGameDataHasAnEnglishText) {
    const GameLanguage en = ReadLanguage("EN");
    const GameDataDocument game = GameDataDocument::Parse(ReadResource("Data/Moltrane-data/game.json"));
    const auto keys = DataNameKeys(game);
    // Guards against a parse that yields empty lists, which would leave few or no keys to check.
    ASSERT_FALSE(game.cosmetics.empty());
    ASSERT_FALSE(game.fishingItems.empty());
    for (const auto& [key, where] : keys) {
        auto found = en.translations.find(key);
        EXPECT_TRUE(found != en.translations.end() && !found->second.empty())
            << where << ": no English text for " << key;
    }
}

}  // namespace
