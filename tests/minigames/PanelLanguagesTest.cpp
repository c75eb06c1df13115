#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/TransformExtensions.h"
#include "core/localization/LocalizationLanguageChangeEvent.h"
#include "core/localization/LocalizationService.h"
#include "platform/ui/Text.h"
#include "tasks/LocalizedPanelText.h"
#include "tasks/sabotage/AlienSabotagePieces.h"
#include "tests/support/DrawCensus.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/PackagedSteps.h"
#include "tests/support/TaskBench.h"

namespace {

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

bool Open(taskbench::TaskBench& bench, const std::string& name, bool repair) {
  return repair ? bench.OpenRepair<LocalTaskSabotageWidget>(name) != nullptr : bench.Open<LocalTaskWidget>(name) != nullptr;
}

void Close(taskbench::TaskBench& bench) {
  if (LocalTaskWidget* w = bench.widget.Get()) engine::Destroy(&w->GetGameObject());
  bench.Step();
}

struct Panel {
  const char* name;
  bool repair;
  const char* element;  // a text of the panel
  const char* en;
  const char* es;
  const char* pt;
  const char* ko;
};

const Panel kPanels[] = {
    {"HoldButtonTaskWidget", false, "Title", "Hold the button", "Mantén pulsado el botón", "Segure o botão",
     "버튼을 누르고 있으세요"},
    {"HoldButtonTaskWidget", false, "Label", "HOLD", "MANTÉN", "SEGURE", "누르기"},
    {"SlideTaskWidget", false, "PanelLabel", "Swipe the card", "Pasa la tarjeta", "Passe o cartão", "카드를 긁으세요"},
    {"TelescopeTaskWidget", false, "Title", "Keep the ship in sight", "No pierdas de vista la nave",
     "Não perca a nave de vista", "우주선을 시야에서 놓치지 마세요"},
    {"FindInScollTaskWidget", false, "Title", "Find the sample", "Encontrar la muestra", "Encontrar a amostra", "샘플 찾기"},
    {"TheaterTaskWidget", false, "Label", "Ghost", "Fantasma", "Fantasma", "유령"},
    {"AngryPetTaskWidget", true, "Title", "Calm the angry pet", "Calma a la mascota enfadada", "Acalme o bichinho bravo",
     "화난 애완동물을 달래 주세요"},
};

const char* Expected(const Panel& p, const std::string& code) {
  return code == "ES" ? p.es : code == "PT" ? p.pt : code == "KO" ? p.ko : p.en;
}

// Panels opened in each language show that language's texts; a panel kept while the language
// changes shows the new language at its next opening, and one left open follows at once.
TEST(PanelLanguages, PanelsShowTheirTextsInTheChosenLanguage) {
  taskbench::TaskBench bench;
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
  bench.widget->Hide(true);
  bench.StepFor(0.5f);
  ChooseLanguage("PT");
  bench.widget->Show(true);
  bench.Step();
  EXPECT_EQ(Shown(bench, "Title"), "Não perca a nave de vista");
  ChooseLanguage("KO");
  bench.Step();
  EXPECT_EQ(Shown(bench, "Title"), "우주선을 시야에서 놓치지 마세요");
  Close(bench);
  ChooseLanguage("EN");
}

// Every task and repair panel the maps and doors open, with the bench's own panels.
std::vector<std::pair<std::string, bool>> AllPanels() {
  std::map<std::string, bool> names = {{"InsertCardTaskWidget", false},
                                       {"SlideTaskWidget", false},
                                       {"ClickElementsTaskWidget", false},
                                       {"ClickElementsTasSabotagekWidget", true}};
  for (const auto& [name, repair] : testsupport::PackagedStepActions(CLIENT_RESOURCE_DIR)) names[name] = repair;
  return {names.begin(), names.end()};
}

// The texts of every panel fit their boxes in each language at both window sizes.
class PanelLayout : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(PanelLayout, EveryPanelsTextsFitInEachLanguage) {
  const auto [width, height] = GetParam();
  taskbench::TaskBench bench({}, width, height);
  const auto panels = AllPanels();
  ASSERT_GE(panels.size(), 60u);
  for (const char* code : {"ES", "PT", "KO", "EN"}) {
    SCOPED_TRACE(code);
    ChooseLanguage(code);
    for (const auto& [name, repair] : panels) {
      ASSERT_TRUE(Open(bench, name, repair)) << name;
      bench.StepFor(0.5f);
      testsupport::LayoutCheckOptions options;
      options.width = width;
      options.height = height;
      std::vector<std::string> texts;
      for (const std::string& fault : testsupport::CheckLayout(bench.e, options))
        if (fault.rfind("text does not fit", 0) == 0) texts.push_back(fault);
      EXPECT_TRUE(texts.empty()) << name << testsupport::Describe(texts);
      Close(bench);
    }
  }
  ChooseLanguage("EN");
}

// The lines a panel shows as the player goes on fit its box in each language too.
TEST_P(PanelLayout, StatusLinesFitInEachLanguage) {
  const auto [width, height] = GetParam();
  taskbench::TaskBench bench({}, width, height);
  struct Line {
    const char* panel;
    bool repair;
    const char* element;
    const char* key;
    std::vector<TranslationArg> args;
  };
  const std::vector<Line> lines = {
      {"MedSampleTaskWidget", false, "StateEntry", "minigame_med_sample_start", {std::string("#FF9600")}},
      {"MedSampleTaskWidget", false, "StateEntry", "minigame_med_sample_select", {std::string("#FF00CA")}},
      {"MedSampleTaskWidget", false, "StateEntry", "minigame_med_sample_come_back", {59}},
      {"CauldronTaskWidget", false, "StatusText", "minigame_cauldron_come_back", {}},
      {"CauldronTaskWidget", false, "StatusText", "minigame_cauldron_select", {std::string("#FF00CA")}},
      {"CardSlideTaskWidget", false, "PanelLabel", "minigame_card_slide_accepted", {}},
      {"CardSlideTaskWidget", false, "PanelLabel", "minigame_card_slide_fast", {}},
      {"CardSlideTaskWidget", false, "PanelLabel", "minigame_card_slide_slow", {}},
      {"CandleSlideTaskWidget", false, "PanelLabel", "minigame_card_slide_slow", {}},
      {"DrawGesturesTaskWidget", true, "RecognizerMessage", "sabotage_draw_spell_casted", {std::string("storm")}},
      {"DrawGesturesTaskWidget", true, "RecognizerMessage", "sabotage_draw_spell_fail", {}},
      {"DrawGesturesTaskWidget", true, "RecognizerMessage", "sabotage_draw_spell_wrong", {}},
  };
  const char* screens[] = {"sabotage_alien_screen_key", "sabotage_alien_screen_switches", "sabotage_alien_screen_press",
                           "sabotage_alien_screen_wait_other"};
  testsupport::LayoutCheckOptions options;
  options.width = width;
  options.height = height;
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
      LocalizedPanelText::Show(*text, l.key, l.args);
      bench.Step();
      EXPECT_EQ(text->GetText(), LocalizationService::Instance()->TranslateWith(l.key, l.args));
      const auto texts = unfitting();
      EXPECT_TRUE(texts.empty()) << l.panel << " " << l.key << testsupport::Describe(texts);
      Close(bench);
    }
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

INSTANTIATE_TEST_SUITE_P(WindowSizes, PanelLayout, ::testing::Values(std::pair{1920, 1080}, std::pair{1280, 720}),
                         [](const auto& info) {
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
    bench.StepFor(0.5f);
    const auto census = testsupport::TakeDrawCensus(bench.e);
    EXPECT_TRUE(census.faults.empty()) << name << testsupport::Describe(census.faults);
    EXPECT_GT(census.counted, 0) << name;
    Close(bench);
  }
}
