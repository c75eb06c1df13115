/*
 * Builds the hint tutorials in code, as children of one "Tutorials" canvas under the HUD. Tutorial
 * makes a bubble with a skip button, Step puts a text step inside it, Target chooses the HUD
 * element to highlight and Add appends the step to the tutorial's list. Targets are looked up by
 * name during the build, so the named buttons must already exist under the HUD when Build runs.
 */
#include "hud/HUDHintTemplates.h"

#include <string>
#include <utility>
#include <vector>

#include "core/TransformExtensions.h"
#include "core/localization/LocalizationService.h"
#include "ui/Layout.h"
#include "hud/HintHighlight.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "hud/HintStepCompleteTasks.h"
#include "hud/HintStepCosmetics.h"
#include "hud/InGameHints.h"

using engine::Color;
using engine::Transform;
using namespace layout;

namespace {

constexpr Color kBubble{0.98f, 0.95f, 0.8f, 1};
constexpr Color kInk{0.1f, 0.1f, 0.15f, 1};

// Creates a step of type S on its own child, stretched over the bubble, and gives it the label and
// the key of its message. The optional label argument hands the text object back to callers that
// need to store it elsewhere too.
template <class S>
S* Step(Transform& bubble, const std::string& name, const char* textKey, ui::Text** label = nullptr) {
    auto* rt = Child(bubble, name.c_str());
    Stretch(rt);
    auto* step = Grouped<S>(rt, false);
    // An empty key gives an empty label without a call to the translator.
    const std::string text = *textKey ? TranslateOrKey(textKey) : std::string();
    ui::Text* t = Label(rt->GetTransform(), "Text", {0, 15}, {600, 90}, 26, kInk, text.c_str());
    step->messageLabel = t;
    step->messageKey = textKey;
    if (label) *label = t;
    return step;
}

template <class H>
H* Tutorial(Transform& hud, const char* name) {
    auto* rt = Place(hud, name, {0.5f, 0}, {0, 300}, {640, 160});
    Fill(rt, kBubble);
    auto* tutorial = Grouped<H>(rt);
    auto* skip = Place(rt->GetTransform(), "SkipButton", {1, 0}, {-70, 30}, {110, 40});
    // The handler keeps a plain pointer to the tutorial, so the button must not outlive it; here
    // the button is a child of the tutorial's own object.
    CaptionButton(skip, {0.45f, 0.45f, 0.5f, 1}, "SKIP", 20)->onClick.AddListener([tutorial] { tutorial->Skip(); });
    TranslatedCaption(skip->GetTransform(), "hud_skip");
    return tutorial;
}

void Add(HintSystem& h, HintStep* step) { h.steps.emplace_back(step); }

// The step's highlight marks the HUD element of that name; without one it draws none.
void Target(HintStep* step, Transform& hud, const char* name) {
    engine::Transform* t = TransformExtensions::FindRecursive(&hud, name);
    // Target and flag are set together, so a name that isn't found gives a null target and no
    // highlight.
    step->highlightTarget = t ? &t->GetGameObject() : nullptr;
    step->shouldDrawHighlight = t != nullptr;
}

void BuildHighlight(engine::GameObject& root) {
    auto* rt = Rect(root);
    rt->SetSizeDelta({150, 150});
    auto* image = Fill(rt, {1.0f, 0.85f, 0.2f, 0.8f});
    // The ring lies over the element it marks, so it must not catch the pointer in that element's
    // place.
    image->raycastTarget = false;
    root.AddComponent<ui::CanvasGroup>();
    root.AddComponent<HintHighlight>()->mainImage = image;
}

}  // namespace

void HUDHintTemplates::Build(Transform& hud) {
    // The tutorials' own canvas: a step's highlight goes under it, so it stays in the tutorials'
    // place among the HUD's layers (under the cinematics built after them).
    auto* layer = Child(hud, "Tutorials");
    Stretch(layer);
    layer->GetGameObject().AddComponent<ui::Canvas>();
    Transform& tutorials = layer->GetTransform();

    auto* lobby = Tutorial<LobbyHints>(tutorials, "LobbyHints");
    auto* waitLeader = Step<HintStepWaitLeader>(lobby->GetTransform(), "WaitLeader", "hint_wait_leader");
    // Target isn't called for this step, so the highlight is switched off by hand.
    waitLeader->shouldDrawHighlight = false;
    Add(*lobby, waitLeader);
    // The lobby's wardrobe stands in the map, so the step draws no highlight.
    auto* cosmetics = Step<HintStepCosmetics>(lobby->GetTransform(), "Cosmetics", "hint_cosmetics");
    cosmetics->shouldDrawHighlight = false;
    Add(*lobby, cosmetics);

    auto* crew = Tutorial<CrewMemberHints>(tutorials, "CrewMemberHints");
    auto* completeTasks = Step<HintStepCompleteTasks>(crew->GetTransform(), "CompleteTasks", "hint_complete_tasks");
    Target(completeTasks, hud, "MinimapButton");
    Add(*crew, completeTasks);

    auto* turncloak = Tutorial<TurncloakHints>(tutorials, "TurncloakHints");
    auto* kill = Step<HintStepKillCrewMembers>(turncloak->GetTransform(), "KillCrewMembers", "hint_kill_crew");
    Target(kill, hud, "KillButton");
    Add(*turncloak, kill);
    // Added after the kill step, so it stands second in the tutorial's list.
    auto* sabotage = Step<HintStepSabotageCrew>(turncloak->GetTransform(), "SabotageCrew", "hint_sabotage_crew");
    Target(sabotage, hud, "MinimapButton");
    Add(*turncloak, sabotage);

    auto* seekCrew = Tutorial<HideAndSeekCrewMemberHints>(tutorials, "HideAndSeekCrewMemberHints");
    ui::Text* text = nullptr;
    // The empty key leaves the label blank at build time. The step receives the same label twice,
    // as messageLabel inside Step and as its own text field below.
    auto* tasks = Step<HintStepCompleteTasksHideAndSeek>(seekCrew->GetTransform(), "CompleteTasks", "", &text);
    tasks->text = text;
    Target(tasks, hud, "MinimapButton");
    Add(*seekCrew, tasks);

    auto* seeker = Tutorial<HideAndSeekTurncloakHints>(tutorials, "HideAndSeekTurncloakHints");
    // Shares its step type with the turncloak's kill hint; only the object name and the message
    // key differ.
    auto* catchCrew = Step<HintStepKillCrewMembers>(seeker->GetTransform(), "CatchCrew", "hint_catch_crew");
    Target(catchCrew, hud, "KillButton");
    Add(*seeker, catchCrew);
}

void HUDHintTemplates::Register(engine::Engine& e) {
    // The check makes a repeated Register call harmless.
    if (!e.HasTemplate(HintHighlight::kTemplate)) e.RegisterTemplate(HintHighlight::kTemplate, BuildHighlight);
}
