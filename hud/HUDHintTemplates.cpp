#include "hud/HUDHintTemplates.h"

#include <string>
#include <utility>
#include <vector>

#include "hud/HUDLayout.h"
#include "hud/HintStepCompleteTasks.h"
#include "hud/InGameHints.h"

using engine::Color;
using engine::Transform;
using namespace HUDLayout;

namespace {

constexpr Color kBubble{0.98f, 0.95f, 0.8f, 1};
constexpr Color kInk{0.1f, 0.1f, 0.15f, 1};

template <class S>
S* Step(Transform& bubble, const std::string& name, const char* text, ui::Text** label = nullptr) {
    auto* rt = Child(bubble, name.c_str());
    Stretch(rt);
    auto* step = Element<S>(rt, false);
    ui::Text* t = Label(rt->GetTransform(), "Text", {0, 15}, {600, 90}, 26, kInk, text);
    if (label) *label = t;
    return step;
}

template <class H>
H* Tutorial(Transform& hud, const char* name) {
    auto* rt = Place(hud, name, {0.5f, 0}, {0, 300}, {640, 160});
    Fill(rt, kBubble);
    auto* tutorial = Element<H>(rt);
    auto* skip = Place(rt->GetTransform(), "SkipButton", {1, 0}, {-70, 30}, {110, 40});
    Button(skip, {0.45f, 0.45f, 0.5f, 1}, "SKIP", 20)->onClick.AddListener([tutorial] { tutorial->Skip(); });
    return tutorial;
}

void Add(HintSystem& h, HintStep* step) { h.steps.emplace_back(step); }

}  // namespace

void HUDHintTemplates::Build(Transform& hud) {
    auto* lobby = Tutorial<LobbyHints>(hud, "LobbyHints");
    Add(*lobby, Step<HintStepWaitLeader>(lobby->GetTransform(), "WaitLeader",
                                         "The leader starts the match once enough players have joined"));

    auto* crew = Tutorial<CrewMemberHints>(hud, "CrewMemberHints");
    Add(*crew, Step<HintStepCompleteTasks>(crew->GetTransform(), "CompleteTasks",
                                           "Open the map or a task to start on your tasks"));

    auto* turncloak = Tutorial<TurncloakHints>(hud, "TurncloakHints");
    Add(*turncloak, Step<HintStepKillCrewMembers>(turncloak->GetTransform(), "KillCrewMembers",
                                                  "Take out the crew members without being seen"));
    Add(*turncloak, Step<HintStepSabotageCrew>(turncloak->GetTransform(), "SabotageCrew",
                                               "Open the map to sabotage the ship"));

    auto* seekCrew = Tutorial<HideAndSeekCrewMemberHints>(hud, "HideAndSeekCrewMemberHints");
    ui::Text* text = nullptr;
    auto* tasks = Step<HintStepCompleteTasksHideAndSeek>(seekCrew->GetTransform(), "CompleteTasks", "", &text);
    tasks->text = text;
    Add(*seekCrew, tasks);

    auto* seeker = Tutorial<HideAndSeekTurncloakHints>(hud, "HideAndSeekTurncloakHints");
    Add(*seeker, Step<HintStepKillCrewMembers>(seeker->GetTransform(), "CatchCrew",
                                               "Catch every crew member before the time runs out"));
}
