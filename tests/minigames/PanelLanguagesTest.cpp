/*
 * Checks that the panels show the right words in English, Spanish, Portuguese and Korean, that the
 * words fit and are not covered, and that the pictures are drawn. The usual round is to choose a
 * language, open a panel on the bench, let some time pass, read or measure its elements, and close
 * it again. The language belongs to a shared service that outlives a bench, so a test chooses its
 * language before it opens panels, and those that switch go back to English at the end. The layout
 * tests run once per window size and the instruction test once per language.
 */
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/TransformExtensions.h"
#include "core/localization/LocalizationLanguageChangeEvent.h"
#include "core/localization/LocalizationService.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "tasks/LocalizedPanelText.h"
#include "tasks/sabotage/AlienSabotagePieces.h"
#include "tests/support/DrawCensus.h"
#include "tests/support/FrameRegions.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/PackagedSteps.h"
#include "tests/support/TaskBench.h"

namespace {

// The pieces of the widget drawn over text's letters (defined below).
std::vector<std::string> PiecesOver(engine::GameObject& widget, ui::Text& text);

// Changes the language by raising the event rather than by setting the service's fields, so open
// panels that listen for it can follow as well.
void ChooseLanguage(const std::string& code) {
    LocalizationService::Instance();  // listening before the choice, as at start-up
    LocalizationLanguageChangeEvent change;
    change.languageName = code;
    RaiseEvent(change);
}

// The text shown by the named element of the open panel, or "<none>" when it is not shown.
std::string Shown(taskbench::TaskBench& bench, const std::string& element) {
    engine::GameObject* g = bench.Find(element);
    auto* text = g ? g->GetComponent<ui::Text>() : nullptr;
    if (!text || !g->ActiveInHierarchy()) return "<none>";
    return text->GetText();
}

// Only the name is known here, so the panel is asked for as its base class. A repair has to go
// through OpenRepair, so a wrong flag would open it in the wrong way.
bool Open(taskbench::TaskBench& bench, const std::string& name, bool repair) {
    return repair ? bench.OpenRepair<LocalTaskSabotageWidget>(name) != nullptr
                  : bench.Open<LocalTaskWidget>(name) != nullptr;
}

void Close(taskbench::TaskBench& bench) {
    // The bench's handle may be empty, in which case there is nothing to destroy and just the step
    // runs. That step lets the engine move on before the next panel is opened.
    if (LocalTaskWidget* w = bench.widget.Get()) engine::Destroy(&w->GetGameObject());
    bench.Step();
}

// One text of one panel with its wording in the four languages. The wording is written out here
// instead of being read from the localization service, so a wrong entry in a language's table
// shows up as a failure.
struct Panel {
    const char* name;
    bool repair;
    const char* element;  // a text of the panel
    const char* en;
    const char* es;
    const char* pt;
    const char* ko;
};

// A panel may have several rows, as HoldButtonTaskWidget does for its title and its label; it is
// opened afresh for each of them.
const Panel kPanels[] = {
    {"HoldButtonTaskWidget", false, "Title", "Hold the button", "Mantén pulsado el botón", "Segure o botão",
     "버튼을 누르고 있으세요"},
    {"HoldButtonTaskWidget", false, "Label", "HOLD", "MANTÉN", "SEGURE", "누르기"},
    {"SlideTaskWidget", false, "PanelLabel", "Swipe the card", "Pasa la tarjeta", "Passe o cartão", "카드를 긁으세요"},
    {"TelescopeTaskWidget", false, "Title", "Keep the ship in sight", "No pierdas de vista la nave",
     "Não perca a nave de vista", "우주선을 시야에서 놓치지 마세요"},
    {"FindInScollTaskWidget", false, "Title", "Find the sample", "Encontrar la muestra", "Encontrar a amostra",
     "샘플 찾기"},
    {"TheaterTaskWidget", false, "Label", "Ghost", "Fantasma", "Fantasma", "유령"},
    {"AngryPetTaskWidget", true, "Title", "Calm the angry pet", "Calma a la mascota enfadada",
     "Acalme o bichinho bravo", "화난 애완동물을 달래 주세요"},
};

// A code other than ES, PT or KO gives the English text, so a mistyped code would be checked
// against English.
const char* Expected(const Panel& p, const std::string& code) {
    return code == "ES" ? p.es : code == "PT" ? p.pt : code == "KO" ? p.ko : p.en;
}

// Panels opened in each language show that language's texts; a panel kept while the language
// changes shows the new language at its next opening, and one left open follows at once.
TEST(PanelLanguages, PanelsShowTheirTextsInTheChosenLanguage) {
    taskbench::TaskBench bench;
    // English comes last, which also shows that the panels find their way back to it after three
    // other languages.
    for (const char* code : {"ES", "PT", "KO", "EN"}) {
        SCOPED_TRACE(code);
        ChooseLanguage(code);
        for (const Panel& p : kPanels) {
            ASSERT_TRUE(Open(bench, p.name, p.repair)) << p.name;
            bench.Step();
            EXPECT_EQ(Shown(bench, p.element), Expected(p, code)) << p.name;
            Close(bench);
        }
    }

    ASSERT_TRUE(bench.Open<LocalTaskWidget>("TelescopeTaskWidget"));
    bench.Step();
    // Hidden but not destroyed, since the same widget is shown again below. The wait that follows
    // lets the hiding run its course, so that the language changes while the panel is out of
    // sight.
    bench.widget->Hide(true);
    bench.StepFor(0.5f);
    ChooseLanguage("PT");
    bench.widget->Show(true);
    bench.Step();
    EXPECT_EQ(Shown(bench, "Title"), "Não perca a nave de vista");
    // This time the panel stays open, so its text has to change through the event alone, with one
    // step to take effect.
    ChooseLanguage("KO");
    bench.Step();
    EXPECT_EQ(Shown(bench, "Title"), "우주선을 시야에서 놓치지 마세요");
    Close(bench);
    ChooseLanguage("EN");
}

// Every task and repair panel the maps and doors open, with the bench's own panels.
std::vector<std::pair<std::string, bool>> AllPanels() {
    // Pairs a panel's name with whether it is a repair. These names are put in by hand, and the
    // step actions of the maps are added to them below.
    std::map<std::string, bool> names = {{"InsertCardTaskWidget", false},
                                         {"SlideTaskWidget", false},
                                         {"ClickElementsTaskWidget", false},
                                         {"ClickElementsTasSabotagekWidget", true}};
    // Assignment lets the packaged data decide the flag if it also names one of the panels above,
    // and keeps a game used by several tasks from being listed twice.
    for (const auto& [name, repair] : testsupport::PackagedStepActions(CLIENT_RESOURCE_DIR)) names[name] = repair;
    // The map is sorted by name, so the panels are opened in the same order on each run.
    return {names.begin(), names.end()};
}

// The texts of every panel fit their boxes in each language at both window sizes.
class PanelLayout : public ::testing::TestWithParam<std::pair<int, int>> {};

// Goes through the panels as they look shortly after opening; lines that appear later in a game
// are left to the next test.
TEST_P(PanelLayout, EveryPanelsTextsFitInEachLanguage) {
    const auto [width, height] = GetParam();
    taskbench::TaskBench bench({}, width, height);
    const auto panels = AllPanels();
    // If the packaged data could not be read, the list would hold just the four names added by
    // hand and the loops would pass after checking almost nothing. The lower limit turns that into
    // a failure.
    ASSERT_GE(panels.size(), 60u);
    for (const char* code : {"ES", "PT", "KO", "EN"}) {
        SCOPED_TRACE(code);
        ChooseLanguage(code);
        for (const auto& [name, repair] : panels) {
            ASSERT_TRUE(Open(bench, name, repair)) << name;
            // Gives the panel time to settle, so that the layout is not measured in the middle of
            // its opening.
            bench.StepFor(0.5f);
            testsupport::LayoutCheckOptions options;
            options.width = width;
            options.height = height;
            std::vector<std::string> texts;
            // The layout check hands back its faults as sentences, and those that begin with "text
            // does not fit" are kept. Searching with rfind from position 0 can match at the very
            // start only, so it works as a starts-with test. If the wording changes in
            // CheckLayout, it must change here too, or the test would pass without checking.
            for (const std::string& fault : testsupport::CheckLayout(bench.e, options))
                if (fault.rfind("text does not fit", 0) == 0) texts.push_back(fault);
            EXPECT_TRUE(texts.empty()) << name << testsupport::Describe(texts);
            Close(bench);
        }
    }
    ChooseLanguage("EN");
}

// The lines a panel shows as the player goes on fit its box in each language too, under no
// other piece.
TEST_P(PanelLayout, StatusLinesFitInEachLanguage) {
    const auto [width, height] = GetParam();
    taskbench::TaskBench bench({}, width, height);
    // A line that turns up during play, described by where it is shown and the key and arguments
    // it is made from. The test writes it into the element directly, so no game has to be played
    // to reach it.
    struct Line {
        const char* panel;
        bool repair;
        const char* element;
        const char* key;
        std::vector<TranslationArg> args;
    };
    // Arguments are given as the game's lines need them: colour codes and a word as strings, and
    // 59 as a number, which makes the line two digits long. The candle panel is checked with a key
    // of the card slide panel.
    const std::vector<Line> lines = {
        {"MedSampleTaskWidget", false, "StateEntry", "minigame_med_sample_start", {std::string("#FF9600")}},
        {"MedSampleTaskWidget", false, "StateEntry", "minigame_med_sample_select", {std::string("#FF00CA")}},
        {"MedSampleTaskWidget", false, "StateEntry", "minigame_med_sample_come_back", {59}},
        {"CauldronTaskWidget", false, "StatusText", "minigame_cauldron_come_back", {}},
        {"CauldronTaskWidget", false, "StatusText", "minigame_cauldron_select", {std::string("#FF00CA")}},
        {"CardSlideTaskWidget", false, "PanelLabel", "minigame_card_slide_accepted", {}},
        {"CardSlideTaskWidget", false, "PanelLabel", "minigame_card_slide_fast", {}},
        {"CardSlideTaskWidget", false, "PanelLabel", "minigame_card_slide_slow", {}},
        {"CardSlideTaskWidget", false, "PanelLabel", "minigame_card_slide_thanks", {}},
        {"CandleSlideTaskWidget", false, "PanelLabel", "minigame_card_slide_slow", {}},
        {"DrawGesturesTaskWidget", true, "RecognizerMessage", "sabotage_draw_spell_casted", {std::string("storm")}},
        {"DrawGesturesTaskWidget", true, "RecognizerMessage", "sabotage_draw_spell_fail", {}},
        {"DrawGesturesTaskWidget", true, "RecognizerMessage", "sabotage_draw_spell_wrong", {}},
    };
    // These lines are set through SetAlienScreenText, without naming a panel element, so they are
    // kept apart from the table above and share one opened panel per language.
    const char* screens[] = {"sabotage_alien_screen_key", "sabotage_alien_screen_switches",
                             "sabotage_alien_screen_press", "sabotage_alien_screen_wait_other"};
    testsupport::LayoutCheckOptions options;
    options.width = width;
    options.height = height;
    // Captures by reference, so it measures the panel as it stands at the moment of the call and
    // can be run again after each change of text.
    auto unfitting = [&] {
        std::vector<std::string> texts;
        for (const std::string& fault : testsupport::CheckLayout(bench.e, options))
            if (fault.rfind("text does not fit", 0) == 0) texts.push_back(fault);
        return texts;
    };
    for (const char* code : {"ES", "PT", "KO", "EN"}) {
        SCOPED_TRACE(code);
        ChooseLanguage(code);
        for (const Line& l : lines) {
            ASSERT_TRUE(Open(bench, l.panel, l.repair)) << l.panel;
            bench.Step();
            engine::GameObject* g = bench.Find(l.element);
            auto* text = g ? g->GetComponent<ui::Text>() : nullptr;
            ASSERT_NE(text, nullptr) << l.panel << " " << l.element;
            // Replaces what the panel wrote when it opened. The step after it gives the panel the
            // chance to lay the new line out, or to overwrite it, which the next check would
            // reveal.
            LocalizedPanelText::Show(*text, l.key, l.args);
            bench.Step();
            EXPECT_EQ(text->GetText(), LocalizationService::Instance()->TranslateWith(l.key, l.args));
            // Compared with an empty list rather than tested with empty(), so that a failure
            // prints the names of the pieces in the way.
            EXPECT_EQ(PiecesOver(bench.widget->GetGameObject(), *text), std::vector<std::string>{})
                << l.panel << " " << l.key;
            const auto texts = unfitting();
            EXPECT_TRUE(texts.empty()) << l.panel << " " << l.key << testsupport::Describe(texts);
            Close(bench);
        }
        // The four screen lines follow one another in the same open panel, so each has to replace
        // the one before it.
        ASSERT_TRUE(Open(bench, "AlienSabotageTaskWidget", true));
        bench.Step();
        for (const char* key : screens) {
            SetAlienScreenText(key);
            bench.Step();
            EXPECT_EQ(Shown(bench, "ScreenText"), LocalizationService::Instance()->Translate(key));
            const auto texts = unfitting();
            EXPECT_TRUE(texts.empty()) << key << testsupport::Describe(texts);
        }
        Close(bench);
    }
    ChooseLanguage("EN");
}

// Runs the PanelLayout tests at both window sizes, with a bench created at that size.
INSTANTIATE_TEST_SUITE_P(WindowSizes, PanelLayout, ::testing::Values(std::pair{1920, 1080}, std::pair{1280, 720}),
                         [](const auto& info) {
                             // Names the runs, such as 1920x1080. Test names may hold only
                             // letters, digits and underscores, so the sizes are joined by a plain
                             // x.
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace

// Every panel, opened as a player opens it at 1920x1080, draws each of its pictures where it
// stands: no piece seen edge-on, no outline of zero thickness, no empty box where a picture belongs.
TEST(PanelPictures, EveryPanelDrawsWhatItShows) {
    taskbench::TaskBench bench({}, 1920, 1080);
    ChooseLanguage("EN");
    for (const auto& [name, repair] : AllPanels()) {
        ASSERT_TRUE(Open(bench, name, repair)) << name;
        // The pictures are counted after half a second, when the panel has had time to appear.
        bench.StepFor(0.5f);
        const auto census = testsupport::TakeDrawCensus(bench.e);
        EXPECT_TRUE(census.faults.empty()) << name << testsupport::Describe(census.faults);
        // A panel that drew nothing would have no faulty pictures either, so it must also have
        // something counted.
        EXPECT_GT(census.counted, 0) << name;
        Close(bench);
    }
}

namespace {

// What each panel tells the player when it opens: the text that says what to do and the key it
// shows (with its arguments).
struct Instruction {
    const char* panel;
    const char* element;
    const char* key;
    std::vector<TranslationArg> args;
};

// The table is built at the first call and then lives until the program ends, so callers may keep
// pointers to its rows. A panel has one row: the test files them by name, and a second row would
// take the first one's place. A panel newly added to the maps needs a row here, or the test
// reports it.
const std::vector<Instruction>& Instructions() {
    static const std::vector<Instruction> rows = {
        {"AlienSabotageTaskWidget", "ScreenText", "sabotage_alien_screen_key", {}},
        {"AngryPetTaskWidget", "Title", "minigame_title_calm_pet", {}},
        {"BacteriumMergeTaskWidget", "Title", "minigame_title_merge_bacteria", {}},
        {"CandleSlideTaskWidget", "PanelLabel", "minigame_title_light_candle", {}},
        {"CardSlideTaskWidget", "PanelLabel", "minigame_card_slide_instructions", {}},
        {"CauldronTaskWidget", "Title", "minigame_title_brew_potion", {}},
        {"ChestKeysWidget", "Title", "minigame_title_open_chest", {}},
        {"CleanSolarPanelTaskWidget", "Title", "minigame_title_clean_solar_panel", {}},
        {"CleanWindowsTaskWidget", "Title", "minigame_title_clean_windows", {}},
        {"ClickElementsTasSabotagekWidget", "Title", "minigame_title_fix_panel", {}},
        {"ClickElementsTaskWidget", "Title", "minigame_title_tighten_bolts", {}},
        {"ColorKeysTaskWidget", "Title", "minigame_title_color_keys", {}},
        {"ConnectWiresTaskWidget", "Title", "minigame_title_connect_wires", {}},
        {"CrashedSateliteTaskWidget", "Title", "minigame_title_fix_satellite", {}},
        {"DataTransferTaskWidget", "Title", "minigame_title_transfer_data", {}},
        {"DraculaUmbrellaTaskWidget", "Title", "minigame_title_shade_vampire", {}},
        {"DrawGesturesTaskWidget", "Instructions", "minigame_title_draw_spell", {}},
        {"ElectricBoxTaskWidget", "Title", "minigame_title_electric_box", {}},
        {"ElevatorRetreiveTaskWidget", "Title", "minigame_title_elevator_retrieve", {}},
        {"ElevatorSendTaskWidget", "Title", "minigame_title_elevator_send", {}},
        {"FillInkTaskWidget", "Title", "minigame_title_fill_ink", {}},
        {"FillLavaContainerTaskWidget", "Title", "minigame_title_fill_lava", {}},
        {"FillRobotTaskWidget", "Title", "minigame_title_refuel_robot", {}},
        {"FindInScollTaskWidget", "Title", "task_find_sample", {}},
        {"FocusCamerasTaskWidget", "Title", "minigame_title_focus_cameras", {}},
        {"GardenKeeperTaskWidget", "Title", "minigame_title_keep_garden", {}},
        {"GargoylesTaskWidget", "Title", "minigame_title_feed_gargoyles", {}},
        {"GrabLavaContainerTaskWidget", "Title", "minigame_title_grab_lava", {}},
        {"HoldButtonTaskWidget", "Title", "minigame_title_hold_button", {}},
        {"HoldButtonXTimesTaskWidget", "Title", "minigame_title_fuel_rocket", {}},
        {"InsertCardTaskWidget", "Title", "minigame_title_insert_cards", {}},
        {"KillCockroachesTaskWidget", "Title", "minigame_title_swat_cockroaches", {}},
        {"KillSpidersWidget", "Title", "minigame_title_slash_threads", {}},
        {"LabCreatureTaskWidget", "Title", "minigame_title_lab_creature", {}},
        {"LandRocketTaskWidget", "Title", "minigame_title_land_rocket", {}},
        {"LibrarySortTaskWidget", "Title", "minigame_title_sort_library", {}},
        {"MatchCircularSlidersTask", "Title", "minigame_title_turn_knobs", {}},
        {"MatchTemperatureTaskWidget", "Title", "minigame_title_match_temperature", {}},
        {"MatchTimeTaskWidget", "Title", "minigame_title_set_clock", {}},
        {"MazeConectTaskWidget", "Title", "minigame_title_maze", {}},
        {"MedSampleTaskWidget", "StateEntry", "minigame_med_sample_start", {std::string("#FF9600")}},
        {"MineralSynthTaskWidget", "Title", "minigame_title_synthesize_mineral", {}},
        {"MusicBoxTaskWidget", "Title", "minigame_title_wind_music_box", {}},
        {"NailTheCoffin", "Title", "minigame_title_nail_coffin", {}},
        {"OpenGrimoireTaskWidget", "Title", "minigame_title_unlock_grimoire", {}},
        {"OrganizeToysTaskWidget", "Title", "minigame_title_organize_toys", {}},
        {"PatternTaskWidget", "Title", "minigame_title_repeat_sequence", {}},
        {"PatternTextWidget", "Title", "minigame_title_repeat_notes", {}},
        {"ReactorSequenceTaskWidget", "Title", "minigame_title_start_reactor", {}},
        {"ReconnectCircuitTaskWidget", "Title", "task_reconnect_circuit", {}},
        {"ReconnectWiresTaskWidget", "Title", "minigame_title_reconnect_wires", {}},
        {"RitualSabotageTaskWidget", "Title", "minigame_title_ritual", {}},
        {"SlideTaskWidget", "PanelLabel", "minigame_title_swipe_card", {}},
        {"SolarRefuelTaskWidget", "Title", "minigame_title_align_solar", {}},
        {"SpinWheelTaskWidget", "Title", "minigame_title_spin_wheel", {}},
        {"TelescopeTaskWidget", "Title", "minigame_title_keep_ship_in_sight", {}},
        {"TheaterTaskWidget", "Title", "minigame_title_theater_props", {}},
        {"TurnLightsTaskWidget", "Title", "minigame_title_turn_on_lights", {}},
        {"UnlockPatternTaskWidget", "Title", "minigame_title_unlock_pattern", {}},
        {"WasteDisposalTaskWidget", "Title", "minigame_title_burn_waste", {}},
        {"WasteSortTaskWidget", "Title", "minigame_title_sort_waste", {}},
    };
    return rows;
}

// Why a shown text is wrong in the current language: a key in place of its text, or an English
// text the language has its own words for; empty when it is right.
std::string LanguageFault(const std::string& text) {
    // An element may be blank on purpose, so an empty text counts as right.
    if (text.empty()) return "";
    // Matches lower-case words joined by underscores, such as minigame_title_maze. "HOLD" and
    // "Hold the button" do not match, and neither does a single word like "ghost", which has no
    // underscore. It is static so that the pattern is compiled once.
    static const std::regex keyLike(R"(^[a-z][a-z0-9]*(_[a-z0-9]+)+$)");
    if (std::regex_match(text, keyLike)) return "a key";
    auto* words = LocalizationService::Instance();
    if (!words->defaultLanguage || !words->currentLanguage) return "no language loaded";
    const auto& english = words->defaultLanguage->translations;
    // Catches keys that the pattern lets through, such as one without an underscore. A key whose
    // English text is the same as the key is not a fault.
    if (auto it = english.find(text); it != english.end() && it->second != text) return "the key itself";
    // From here on the question is whether English stands where another language should, which has
    // no meaning when English is the chosen language.
    if (words->currentLanguage == words->defaultLanguage) return "";
    const auto& own = words->currentLanguage->translations;
    // A text found among the language's own words is right, even if English spells it the same
    // way. This has to come before the English search, which would otherwise report such shared
    // words.
    for (const auto& [key, value] : own)
        if (value == text) return "";
    // The text is not one of the language's own, so an exact English match means that it was left
    // untranslated. With Spanish chosen, "Hold the button" would be reported, because its key has
    // the Spanish text "Mantén pulsado el botón". The message names the first key found with that
    // English text, which need not be the one the panel used.
    for (const auto& [key, value] : english) {
        if (value != text) continue;
        auto it = own.find(key);
        if (it == own.end()) return "English, no translation of " + key;
        if (it->second != value) return "English for " + key;
    }
    // In neither table, as with a number or a line filled in with arguments, so there is nothing
    // to hold against it.
    return "";
}

// Screen pixels of the element's rect whose colour changes when the element is hidden.
int DrawnPixels(taskbench::TaskBench& bench, engine::GameObject& element) {
    auto* rt = element.GetComponent<ui::RectTransform>();
    // Without a rect there is nowhere to look; the 0 fails the caller's check for a minimum of
    // pixels.
    if (!rt) return 0;
    // Corner 0 is used as the low end and corner 2 as the high end on both axes. The conversion to
    // int cuts off the fraction, and the loops stop before their upper limit, so 1 is added: a
    // right edge at 100.4 gives the limit 101, and column 100 is still compared.
    const auto c = rt->GetWorldCorners();
    const testsupport::ScreenRegion r{static_cast<int>(c[0].x), static_cast<int>(c[0].y), static_cast<int>(c[2].x) + 1,
                                      static_cast<int>(c[2].y) + 1};
    // Held by value, so that drawing the second frame cannot alter the first picture.
    const render::Texture with = testsupport::Frame(bench.e);
    // Hidden for one frame and then switched on again. The caller must pass an element that was
    // active, or it would come back shown when it had been hidden.
    element.SetActive(false);
    const render::Texture& without = testsupport::Frame(bench.e);
    element.SetActive(true);
    int differing = 0;
    // The region is cut to the frame, so an element partly outside the window does not lead to
    // reading pixels that do not exist.
    for (int y = std::max(r.y0, 0); y < std::min(r.y1, with.Height()); ++y)
        for (int x = std::max(r.x0, 0); x < std::min(r.x1, with.Width()); ++x)
            differing += with.AtScreen(x, y) == without.AtScreen(x, y) ? 0 : 1;
    return differing;
}

// The screen box the letters of text take in its rect, by its alignment.
testsupport::ScreenRegion LettersBox(ui::Text& text) {
    // The text's object must have a RectTransform, since the result is used without a check.
    const auto c = text.GetGameObject().GetComponent<ui::RectTransform>()->GetWorldCorners();
    const float w = text.RenderedWidth(), h = text.RenderedHeight();
    // The alignments are numbered row by row in a grid of three: the remainder gives left, centre
    // or right, and the quotient top, middle or bottom. A value of 4 gives column 1 and row 1, the
    // centre, while 2 gives the top right.
    const int column = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
    // The left edge of the letters. In a rect from 100 to 300 with letters 80 wide, it is 100 for
    // left, (100 + 300 - 80) / 2 = 160 for centre and 300 - 80 = 220 for right.
    const float x0 = column == 0 ? c[0].x : column == 1 ? (c[0].x + c[2].x - w) / 2 : c[2].x - w;
    // The upper edge of the letters, with y growing upwards. In a rect from 50 to 110 with letters
    // 20 high, it is 110 for top, (50 + 110 + 20) / 2 = 90 for middle and 50 + 20 = 70 for bottom.
    const float y1 = row == 0 ? c[2].y : row == 1 ? (c[0].y + c[2].y + h) / 2 : c[0].y + h;
    return {static_cast<int>(x0), static_cast<int>(y1 - h), static_cast<int>(x0 + w), static_cast<int>(y1)};
}

// The pieces of the widget drawn after text (so over it) whose rect meets its letters.
std::vector<std::string> PiecesOver(engine::GameObject& widget, ui::Text& text) {
    const auto letters = LettersBox(text);
    std::vector<std::string> over;
    // Turns true once the text itself is met. The method relies on the graphics being listed in
    // the order they are drawn, so those after the text lie over it. If the text is not inside the
    // widget, it stays false and the result is empty.
    bool after = false;
    for (auto* g : widget.GetComponentsInChildren<ui::Graphic>()) {
        if (g == &text) {
            after = true;
            continue;
        }
        // Pieces drawn before the text lie beneath it, and hidden or fully transparent ones cover
        // nothing.
        if (!after || !g->GetGameObject().ActiveInHierarchy() || g->GetAlpha() <= 0) continue;
        auto* rt = g->GetGameObject().GetComponent<ui::RectTransform>();
        if (!rt) continue;
        auto c = rt->GetWorldCorners();
        // What a mask above it cuts away is not drawn.
        for (engine::Transform* t = g->GetGameObject().GetTransform().Parent(); t; t = t->Parent()) {
            // Walks up through the parents to the root, so nested masks each cut the rect further.
            // A piece reaching from 0 to 200 under a mask from 50 to 120 is left with 50 to 120.
            // Both kinds of mask are treated as plain rects.
            engine::GameObject& m = t->GetGameObject();
            auto* mrt = m.GetComponent<ui::RectTransform>();
            if (!mrt || !(m.GetComponent<ui::RectMask2D>() || m.GetComponent<ui::Mask>())) continue;
            const auto mc = mrt->GetWorldCorners();
            c[0].x = std::max(c[0].x, mc[0].x);
            c[0].y = std::max(c[0].y, mc[0].y);
            c[2].x = std::min(c[2].x, mc[2].x);
            c[2].y = std::min(c[2].y, mc[2].y);
        }
        // A gap on one axis is enough to be apart, and edges that merely touch do not count as
        // meeting. The last two conditions cover a piece that its masks cut away entirely, whose
        // high corner then lies at or below its low one.
        const bool apart = c[2].x <= letters.x0 || letters.x1 <= c[0].x || c[2].y <= letters.y0 ||
                           letters.y1 <= c[0].y || c[2].x <= c[0].x || c[2].y <= c[0].y;
        if (!apart) over.push_back(g->GetGameObject().Name());
    }
    return over;
}

}  // namespace

// Every panel, opened in each language, draws the line that tells the player what to do, in that
// language and under no other piece, and none of its texts is a key or an English text the
// language has its own words for.
class PanelInstructions : public ::testing::TestWithParam<const char*> {};

// Takes one language per run and goes through the panels from AllPanels, matching them by name
// with the rows of the instruction table.
TEST_P(PanelInstructions, EveryPanelTellsWhatToDoInTheChosenLanguage) {
    taskbench::TaskBench bench({}, 1920, 1080);
    std::map<std::string, const Instruction*> rows;
    for (const Instruction& row : Instructions()) rows[row.panel] = &row;
    // Done in a loop of its own, so that panels lacking a row are all reported up front. The main
    // loop then passes over them.
    for (const auto& [name, repair] : AllPanels()) EXPECT_TRUE(rows.count(name)) << name << " has no instruction line";
    const std::string code = GetParam();
    ChooseLanguage(code);
    auto* words = LocalizationService::Instance();
    for (const auto& [name, repair] : AllPanels()) {
        auto found = rows.find(name);
        if (found == rows.end()) continue;
        const Instruction& row = *found->second;
        ASSERT_TRUE(Open(bench, name, repair)) << name;
        bench.StepFor(0.4f);
        const std::string want = words->TranslateWith(row.key, row.args);
        // A translation equal to its key means that there is no text for it. Without this check, a
        // panel showing the bare key would agree with what is wanted and pass.
        EXPECT_NE(want, row.key) << name << ": no text for " << row.key;
        EXPECT_EQ(Shown(bench, row.element), want) << name;
        // An element that is missing or hidden has already failed the comparison above, so it is
        // just not measured.
        if (engine::GameObject* g = bench.Find(row.element); g && g->ActiveInHierarchy()) {
            // The right string is not enough, as letters could still be invisible. Hiding the
            // element must change more than 60 pixels of the screen for the line to count as
            // drawn.
            EXPECT_GT(DrawnPixels(bench, *g), 60) << name << ": the letters of " << row.element;
            if (auto* text = g->GetComponent<ui::Text>())
                EXPECT_EQ(PiecesOver(bench.widget->GetGameObject(), *text), std::vector<std::string>{})
                    << name << ": pieces drawn over " << row.element;
        }
        // Goes beyond the instruction line to the other visible texts of the panel, such as labels
        // and buttons, for which the table holds no expected wording.
        for (auto* t : bench.widget->GetGameObject().GetComponentsInChildren<ui::Text>()) {
            if (!t->GetGameObject().ActiveInHierarchy()) continue;
            EXPECT_EQ(LanguageFault(t->GetText()), "")
                << name << " " << t->GetGameObject().Name() << ": \"" << t->GetText() << "\"";
        }
        // Pictures are taken in the Korean run alone, and their result is not checked.
        if (code == "KO") bench.Screenshot(std::string("instructions_") + name);
        Close(bench);
    }
    ChooseLanguage("EN");
}

// The codes are plain letters, so they can serve as the names of the runs without change.
INSTANTIATE_TEST_SUITE_P(Languages, PanelInstructions, ::testing::Values("EN", "ES", "PT", "KO"),
                         [](const auto& info) { return std::string(info.param); });
