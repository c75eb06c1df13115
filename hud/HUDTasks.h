/*
 * Holds the state behind the on-screen task list and declares the handlers that keep it current.
 * Round, player state, task and sabotage events each have a private handler, while the two
 * OnTrigger methods are what the list's buttons call. Layout is a routine whose handle is kept in
 * a field, and enabling the component asks for a fresh pass through RebuildLayout.
 */
#pragma once
// The task list of the in-match HUD: one line per task and per active sabotage to repair, the
// role summaries above them, the short-form switch (remembered on the device) and the fold.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "ui/UIComponent.h"

class HUDTaskEntry;
class HUDTaskCrewmateSummary;
struct GameRoundStartedEvent;
struct GameRoundEndedEvent;
struct GameLocalPlayerStateUpdatedEvent;
struct GamePlayerTaskUpdatedEvent;
struct LocalPlayerTaskGoneEvent;
struct GameMapSabotageTriggeredEvent;
struct GameMapSabotageDeactivatedEvent;
struct GameStateUpdatedEvent;

class HUDTasks : public UIComponent {
public:
    static constexpr const char* COLLAPSE_DESCRIPTIONS_CONFIG_KEY = "TaskCollapsedDescriptions";
    // HUDTemplates::Register adds a builder under each of these paths unless the engine already
    // has a template there, so both sides must go on using the constants.
    static constexpr const char* kTaskEntry = "Prefabs/UI/HUD/Tasks/TaskPlayerEntry";
    static constexpr const char* kSabotageEntry = "Prefabs/UI/HUD/Tasks/TaskSabotageEntry";
    static constexpr const char* kTurncloakCore = "Prefabs/UI/HUD/Tasks/TaskCoreTurncloakSummary";
    static constexpr const char* kTurncloakHideAndSeek = "Prefabs/UI/HUD/Tasks/TaskHideAndSeekTurncloakSummary";
    static constexpr const char* kJester = "Prefabs/UI/HUD/Tasks/TaskCoreJesterSummary";
    static constexpr const char* kSheriff = "Prefabs/UI/HUD/Tasks/TaskSheriff";
    static constexpr const char* kCrewmate = "Prefabs/UI/HUD/Tasks/TaskHideAndSeekCrewmate";
    static constexpr float WIDTH = 300.0f;

    void OnInit() override;
    void OnTriggerCollapseDescriptions();
    void OnTriggerCollapseTaskList();
    void RebuildLayout();
    void SetShowAllTask(bool enableAllTasks);

    // Insertion order is kept for the layout.
    std::vector<std::pair<int32_t, engine::Ref<HUDTaskEntry>>> playerTaskEntries;
    // Pairs of a number and its line. A vector does not reject a repeated number, so code that
    // adds a line has to look for an existing one first.
    std::vector<std::pair<int32_t, engine::Ref<HUDTaskEntry>>> sabotageTaskEntries;
    // BuildInGame assigns this and collapseButton after it has created the component, so code that
    // runs during creation finds both unset.
    engine::Ref<engine::Transform> expandDescriptionIcon;
    engine::Ref<engine::GameObject> collapseButton;
    engine::Ref<engine::GameObject> turncloakCoreSummary;
    engine::Ref<engine::GameObject> turncloakHideAndSeekSummary;
    engine::Ref<engine::GameObject> jesterCoreSummary;
    engine::Ref<engine::GameObject> sheriffCoreSummary;
    engine::Ref<HUDTaskCrewmateSummary> crewmateSummary;
    bool isCollapsedDescriptions = true;
    engine::RoutineHandle rebuildLayoutCoroutine;

protected:
    void OnEnable() override { RebuildLayout(); }
    void OnDestroy() override;

private:
    engine::GameObject* Summary(const char* path);
    void RotateArrow();
    engine::Routine Layout();
    void OnRoundStarted(const GameRoundStartedEvent& e);
    void OnRoundEnded(const GameRoundEndedEvent& e);
    void OnLocalPlayerState(const GameLocalPlayerStateUpdatedEvent& e);
    void OnTaskUpdated(const GamePlayerTaskUpdatedEvent& e);
    void OnTaskGone(const LocalPlayerTaskGoneEvent& e);
    void OnSabotageTriggered(const GameMapSabotageTriggeredEvent& e);
    void OnSabotageDeactivated(const GameMapSabotageDeactivatedEvent& e);
    void OnStateUpdated(const GameStateUpdatedEvent& e);
};
