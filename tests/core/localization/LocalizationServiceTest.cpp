/*
 * Checks how LocalizationService picks a language, looks up and formats texts, and combines fonts,
 * using small JSON files written to a temporary folder. Each Fixture writes the files, points a
 * new engine at them and wires the client services; language changes then go through the event
 * bus, as Select does. English backs the other languages for texts and fonts alike. The last test
 * leaves the fixture aside and reads the packaged files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/ClientServices.h"
#include "core/EventManager.h"
#include "core/Logger.h"
#include "core/StorageManager.h"
#include "core/data/GameDataDocument.h"
#include "core/data/GameLanguage.h"
#include "core/localization/LocalizationService.h"
#include "core/localization/TextLocalizationHandler.h"
#include "core/serialization/JsonFormatter.h"
#include "online/ApiService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/Text.h"
#include "tests/support/TempDir.h"

namespace {

// A resource root on disk for one fixture; paths are relative to the temporary folder.
class Resources {
public:
    void Write(const std::string& path, const std::string& text) {
        auto full = dir_.Path() / path;
        // An ofstream doesn't create missing folders, so the parents are made first.
        std::filesystem::create_directories(full.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the engine is built.
        std::ofstream(full) << text;
    }
    std::string Root() const { return dir_.Path().string(); }

private:
    testsupport::TempDir dir_;
};

const char* kEnglish = R"({"code": "EN", "translations": {
  "main_menu": "Main Menu",
  "players_left": "{0} [player|players] left",
  "two_groups": "{0} [fish|fishes] in {1} [net|nets]",
  "no_bar": "[only] {0} [egg|eggs]",
  "mixed": "{0} [a|b] {1} {2} [c|d]",
  "empty_in_en": "",
  "only_en": "English only",
  "greeting": "hello there",
  "broken_format": "value {1}"}})";
// Has only three keys, one of them empty, so both an absent and an empty text can be tested
// against English.
const char* kPortuguese = R"({"code": "PT", "translations": {
  "main_menu": "Menu Principal",
  "only_en": "",
  "greeting": "olá"}})";
// KO defines one target with one material. Its other material and DefaultWorld have to come from
// EN, where DefaultWorld has a font but no materials.
const char* kFonts = R"({"localizedFonts": {
  "EN": {"DefaultUI": {"fontAsset": "/fonts/en-ui.ttf", "materials": {
           "PrincipalColorStroke": {"name": "en-stroke"}, "SecondaryColorStroke": {"name": "en-secondary"}}},
         "DefaultWorld": {"fontAsset": "/fonts/en-world.ttf"}},
  "KO": {"DefaultUI": {"fontAsset": "/fonts/ko-ui.ttf", "materials": {
           "PrincipalColorStroke": {"name": "ko-stroke", "colors": {"_OutlineColor": "#000000"}}}}}}})";

// The members are destroyed in reverse order, so the engine goes before the folder it reads from.
struct Fixture {
    Resources res;
    std::unique_ptr<engine::Engine> engine;

    explicit Fixture(const char* storedLanguage = nullptr, bool fonts = true, const char* deviceLanguage = "English") {
        res.Write("Localization/Languages/EN.json", kEnglish);
        res.Write("Localization/Languages/PT.json", kPortuguese);
        // Cut off in the middle of the object, so that the file exists but can't be parsed.
        res.Write("Localization/Languages/ES.json", "{\"code\": \"ES\", \"translations\": {\"main_menu\": ");
        if (fonts) res.Write("Localization/FontData/LocalizationFontsData.json", kFonts);
        engine::EngineConfig config;
        config.resourceRoot = res.Root();
        engine = std::make_unique<engine::Engine>(config);
        ApiService::Settings(*engine).systemLanguage = deviceLanguage;
        // The program's wiring: the REST client's translation language is the fallback.
        ClientServices::Wire(*engine);
        // With null nothing is stored and the device language decides. The choice is written after
        // the wiring and the tests still find it in effect, so the service must read it no earlier
        // than this.
        if (storedLanguage) StorageManager::Instance()->SetString(StorageKeys::Translation, storedLanguage);
    }
    LocalizationService* Service() { return LocalizationService::Instance(); }
    // The switch happens inside Trigger: tests translate right after this call, without stepping a
    // frame.
    void Select(const std::string& code) {
        LocalizationLanguageChangeEvent e;
        e.languageName = code;
        EventManager::Instance()->Trigger(e);
    }
};

TEST(Localization, KeysAreNormalisedAndFallBackToEnglishThenTheKey) {
    Fixture f("PT");
    LocalizationService* l = f.Service();
    EXPECT_EQ(l->currentLanguageCode, "PT");
    struct Row {
        const char* key;
        const char* expected;
    };
    // Normalising trims, lowercases and turns spaces into underscores, so "  MAIN menu\t" is
    // looked up as main_menu. A key found in neither language comes back in that normalised form,
    // not as it was passed.
    const Row rows[] = {
        {"Main Menu", "Menu Principal"},
        {"  MAIN menu\t", "Menu Principal"},
        {"main_menu", "Menu Principal"},
        {"only_en", "English only"},  // empty in PT
        {"empty_in_en", ""},          // EN has the key, even empty
        {"Not Translated Yet", "not_translated_yet"},
        {"", ""},
    };
    for (const auto& r : rows) EXPECT_EQ(l->Translate(r.key), r.expected) << r.key;

    f.Select("EN");
    EXPECT_EQ(l->Translate("Main Menu"), "Main Menu");
}

TEST(Localization, DataNamesThatAreKeysReadTranslatedOthersAsStored) {
    Fixture f("PT");
    struct Row {
        const char* name;
        const char* expected;
    };
    // Differs from Translate when nothing is found: "Not Translated Yet" keeps its capitals and
    // spaces here, where Translate returns "not_translated_yet".
    const Row rows[] = {
        {"main_menu", "Menu Principal"},
        {"only_en", "English only"},   // empty in PT: the English text
        {"Moon Perch", "Moon Perch"},  // no such key: as stored, not normalised
        {"Not Translated Yet", "Not Translated Yet"},
        {"", ""},
    };
    for (const auto& r : rows) EXPECT_EQ(TranslateDataName(r.name), r.expected) << r.name;
}

TEST(Localization, WithoutAStoredChoiceTheDeviceLanguageChoosesTheStartingLanguage) {
    // The code and the text are checked apart, because they can disagree: Korean gives KO although
    // there is no such file, and Spanish gives ES although its file is malformed, both with
    // English texts.
    struct Case {
        const char* device;
        const char* stored;
        const char* code;
        const char* mainMenu;
    };
    // The device languages English, Portuguese, Spanish and Korean map to EN, PT, ES and KO; no
    // other one is mapped. A stored choice comes first.
    const Case cases[] = {
        {"English", nullptr, "EN", "Main Menu"}, {"Portuguese", nullptr, "PT", "Menu Principal"},
        {"Spanish", nullptr, "ES", "Main Menu"}, {"Korean", nullptr, "KO", "Main Menu"},
        {"French", nullptr, "EN", "Main Menu"},  {"", nullptr, "EN", "Main Menu"},
        {"Portuguese", "EN", "EN", "Main Menu"}, {"Korean", "PT", "PT", "Menu Principal"},
    };
    // A new fixture per case, since the choice is made when the service starts.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        // Created before the fixture, so that messages from loading KO or ES are captured too.
        engine::LogCapture log;
        Fixture f(c.stored, true, c.device);
        EXPECT_EQ(f.Service()->currentLanguageCode, c.code);
        EXPECT_EQ(f.Service()->Translate("Main Menu"), c.mainMenu);
    }
}

TEST(Localization, MissingOrBadLanguageFilesKeepEnglish) {
    Fixture f;
    LocalizationService* l = f.Service();
    struct Row {
        const char* code;
        const char* logged;
    };
    // The last code would lead back to the existing PT.json if it were joined into a path, and
    // "greeting" would then read "olá". The English text shows that it was refused.
    const Row rows[] = {
        {"KO", "fail to read KO language, Loading default"},           // no file
        {"ES", "fail to parse ES language, Loading default"},          // malformed file
        {"../Languages/PT", "fail to read ../Languages/PT language"},  // never a path
    };
    for (const auto& r : rows) {
        Logger::SetRepeatClock({});  // an earlier test may have logged the same line within the second
        engine::LogCapture log;
        f.Select(r.code);
        EXPECT_TRUE(log.Contains(r.logged)) << r.code;
        // Exactly one line per failed selection, so a second message about the same failure breaks
        // the test.
        EXPECT_EQ(log.Lines().size(), 1u) << r.code;
        EXPECT_EQ(l->Translate("greeting"), "hello there") << r.code;
    }
}

TEST(Localization, PluralGroupsFollowIntegerArgumentsInOrder) {
    Fixture f;
    LocalizationService* l = f.Service();
    EXPECT_EQ(l->Translate("players_left", 1), "1 player left");
    EXPECT_EQ(l->Translate("players_left", 3), "3 players left");
    // Zero takes the first form, just as 1 does; 3 takes the second.
    EXPECT_EQ(l->Translate("players_left", 0), "0 player left");
    // The type decides, not the value: the double 2.0 prints as 2 but leaves the group in the
    // text, brackets included.
    EXPECT_EQ(l->Translate("players_left", 2.0), "2 [player|players] left");  // not an integer
    EXPECT_EQ(l->Translate("players_left", "5"), "5 [player|players] left");
    // Groups are matched to integers in order: 1 settles [fish|fishes] and 4 settles [net|nets].
    EXPECT_EQ(l->Translate("two_groups", 1, 4), "1 fish in 4 nets");
    EXPECT_EQ(l->Translate("two_groups", 5, 1), "5 fishes in 1 net");
    // A non-integer between them consumes no group: 2 picks the first group, 1 the second.
    EXPECT_EQ(l->Translate("mixed", 2, "x", 1), "2 b x 1 c");
    // A group without "|" is left as written and the group index stays on it.
    EXPECT_EQ(l->Translate("no_bar", 3), "[only] 3 [egg|eggs]");
    EXPECT_EQ(l->Translate("greeting"), "hello there");
}

TEST(Localization, TextThatDoesNotFitItsArgumentsIsShownAsWritten) {
    Fixture f;
    engine::LogCapture log;
    // One argument fills only {0}, so {1} has no value. The raw text is returned and the problem
    // logged instead of an error reaching the caller.
    EXPECT_EQ(f.Service()->Translate("broken_format", 1), "value {1}");
    EXPECT_TRUE(log.Contains("does not fit its arguments"));
}

TEST(Localization, FontsLayTheLanguageOverEnglish) {
    Fixture f;
    LocalizationService* l = f.Service();
    auto en = l->GetCurrentFont(FontTargetType::DefaultUI, FontMaterialType::PrincipalColorStroke);
    // Stops the test here if no font was found, before the result is dereferenced.
    ASSERT_TRUE(en);
    EXPECT_EQ(en->font, "/fonts/en-ui.ttf");
    EXPECT_EQ(en->material->Name(), "en-stroke");

    f.Select("KO");  // no KO texts, but KO fonts
    auto ko = l->GetCurrentFont(FontTargetType::DefaultUI, FontMaterialType::PrincipalColorStroke);
    EXPECT_EQ(ko->font, "/fonts/ko-ui.ttf");
    EXPECT_EQ(ko->material->Name(), "ko-stroke");
    // The overlay works per material, not per target: the font is Korean while the material, which
    // KO lacks, is the English one.
    auto secondary = l->GetCurrentFont(FontTargetType::DefaultUI, FontMaterialType::SecondaryColorStroke);
    EXPECT_EQ(secondary->font, "/fonts/ko-ui.ttf");
    EXPECT_EQ(secondary->material->Name(), "en-secondary");
    // KO has no DefaultWorld, so the whole entry is English. A missing material gives null and
    // doesn't keep the font from being returned.
    auto world = l->GetCurrentFont(FontTargetType::DefaultWorld, FontMaterialType::PrincipalColorStroke);
    EXPECT_EQ(world->font, "/fonts/en-world.ttf");
    EXPECT_EQ(world->material, nullptr);

    // The first fixture is still alive with KO selected, so Instance() has to answer for the newer
    // engine. Without the font file there is no result at all, not an empty font.
    Fixture noFonts(nullptr, false);
    EXPECT_FALSE(noFonts.Service()->GetCurrentFont(FontTargetType::DefaultUI, FontMaterialType::PrincipalColorStroke));
}

TEST(Localization, HandlerShowsTheTranslationOnTheNextFrame) {
    Fixture f;
    f.Service();
    auto* go = f.engine->CreateObject("Label");
    auto* text = go->AddComponent<ui::Text>();
    auto* handler = go->AddComponent<TextLocalizationHandler>();
    handler->translationKey = "greeting";
    // With both flags set, "hello there" becomes "Hello there" and not "HELLO THERE".
    handler->capitalizeFirst = true;
    handler->toUppercase = true;  // capitalising wins
    f.engine->Step(1.0f / 60);
    f.engine->Step(1.0f / 60);
    EXPECT_EQ(text->GetText(), "Hello there");
    // The handler sets the font along with the text; no target was chosen here, and the DefaultUI
    // font is used.
    EXPECT_EQ(text->font, "/fonts/en-ui.ttf");

    f.Select("PT");
    EXPECT_EQ(text->GetText(), "Hello there");  // not during the event
    f.engine->Step(1.0f / 60);
    EXPECT_EQ(text->GetText(), "Olá");

    handler->SetTranslationKey("main_menu");
    // With this off, toUppercase, still set from above, takes effect and gives "MENU PRINCIPAL".
    handler->capitalizeFirst = false;
    f.engine->Step(1.0f / 60);
    EXPECT_EQ(text->GetText(), "Olá");  // the key alone changes nothing
    // Needed after a change of key or flags: the frame before this call left the old text in
    // place.
    handler->ForceTranslate();
    f.engine->Step(1.0f / 60);
    EXPECT_EQ(text->GetText(), "MENU PRINCIPAL");
}

// The shipped language files read, and every translated key exists in EN.
TEST(Localization, PackagedLanguagesAreConsistent) {
    auto read = [](const std::string& code) {
        std::ifstream in(std::string(CLIENT_RESOURCE_DIR) + "/Localization/Languages/" + code + ".json");
        // The extra parentheses around the first iterator keep this from being read as a function
        // declaration.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return JsonFormatter::FromJson<GameLanguage>(text);
    };
    GameLanguage en = read("EN");
    EXPECT_EQ(en.code, "EN");
    // English is the last text tried before the bare key is shown, so these keys have to exist
    // there.
    for (const char* key :
         {"main_menu", "yes", "no", "version", "must_be_logged", "friend_code_copied", "one_player_remains",
          "some_players_remain", "server_invitation_title", "server_invitation_description", "hide_and_seek_unleashed",
          "open_map_tip", "new_wiki_item", "player_voted_message", "vote_skipped_message",
          "accelerator_disruption_message_local", "sticky_bugs_disruption_message_other"}) {
        EXPECT_TRUE(en.translations.count(key)) << key;
    }
    // Every name of the packaged fishing items is a key with an English text.
    std::ifstream data(std::string(CLIENT_RESOURCE_DIR) + "/Data/Moltrane-data/game.json");
    const std::string dataText((std::istreambuf_iterator<char>(data)), std::istreambuf_iterator<char>());
    const GameDataDocument game = GameDataDocument::Parse(dataText);
    // Without this an empty list would skip the loop and the test would pass without checking a
    // name.
    EXPECT_FALSE(game.fishingItems.empty());
    for (const auto& item : game.fishingItems) {
        ASSERT_NE(item, nullptr);
        // Item names are display texts, so they are normalised before the search, as "Main Menu"
        // becomes main_menu.
        EXPECT_TRUE(en.translations.count(LocalizationService::NormalizeKey(item->name))) << item->name;
    }
    EXPECT_TRUE(en.translations.count("fish_caught_chat_message"));
    for (const char* code : {"PT", "ES", "KO"}) {
        GameLanguage lang = read(code);
        EXPECT_EQ(lang.code, code);
        // Keeps a language that parsed to nothing from passing the loop below unchecked.
        EXPECT_FALSE(lang.translations.empty());
        for (const auto& [key, text] : lang.translations) {
            // A key known only to another language would have no text to show once English is
            // selected.
            EXPECT_TRUE(en.translations.count(key)) << code << " " << key;
            // Keys must already be in normal form, since Translate normalises what it is asked for
            // and searches for main_menu, not "Main Menu".
            EXPECT_EQ(key, LocalizationService::NormalizeKey(key)) << code << " " << key;
        }
    }
}

}  // namespace
