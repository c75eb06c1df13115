/*
 * Turns match events into a vertical list of pooled task and sabotage lines below the local
 * player's role summaries. Handlers add or release lines in two id-keyed lists, and the lines then
 * refresh themselves from the task or sabotage they point to. Changes that affect the stacking
 * call RebuildLayout, which schedules one delayed pass that places the visible lines and sizes the
 * panel. Whether tasks may be revealed decides between showing the lines and showing the crew's
 * remaining count.
 */
#include "hud/HUDTasks.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/StorageManager.h"
#include "core/TimeManager.h"
#include "core/pools/PoolManager.h"
#include "hud/HUDTaskCrewmateSummary.h"
#include "hud/HUDTaskEntry.h"
#include "match/GameMap.h"
#include "match/LocalPlayerView.h"
#include "match/GameMapEvents.h"
#include "match/GamePlayer.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"
#include "platform/engine/Engine.h"
#include "tasks/LocalPlayerTask.h"
#include "tasks/LocalPlayerTaskEvents.h"
#include "world/LocalMapSabotage.h"

namespace {
// Accepts null, since a summary whose template is missing is never created, and calls SetActive
// only on a real change.
void Activate(engine::GameObject* g, bool on) {
    if (g && g->ActiveSelf() != on) g->SetActive(on);
}
template <class List>
auto FindEntry(List& list, int32_t id) {
    return std::find_if(list.begin(), list.end(), [id](const auto& e) { return e.first == id; });
}
// The first network sabotage found on the local map decides the answer; without a map it is false.
bool NetworkSabotageActive() {
    GameRunner* runner = GameRunner::Current();
    GameMap* map = runner ? runner->LocalMap() : nullptr;
    if (!map) return false;
    for (const auto& [id, ref] : map->Sabotages())
        if (LocalMapSabotage* s = ref.Get(); s && s->sabotageType == GameSabotageType::Network) return s->isActive;
    return false;
}
// Null when no pool manager exists, so callers check before getting or releasing objects.
PoolManager* Pool() { return Singleton<PoolManager>::HasInstance() ? PoolManager::Instance() : nullptr; }
}  // namespace

// Summaries start inactive and wait for the player's role; a missing template yields null.
engine::GameObject* HUDTasks::Summary(const char* path) {
    auto& e = engine::Engine::Current();
    if (!e.HasTemplate(path)) return nullptr;
    engine::GameObject* g = e.Instantiate(path, &GetTransform());
    if (g) g->SetActive(false);
    return g;
}

void HUDTasks::OnInit() {
    UIComponent::OnInit();
    turncloakCoreSummary = Summary(kTurncloakCore);
    turncloakHideAndSeekSummary = Summary(kTurncloakHideAndSeek);
    jesterCoreSummary = Summary(kJester);
    if (engine::GameObject* crew = Summary(kCrewmate)) {
        // The crew summary's object stays active, and its component's Show and Hide control
        // visibility instead. The component is added when the template does not carry one.
        crew->SetActive(true);
        HUDTaskCrewmateSummary* summary = crew->GetComponent<HUDTaskCrewmateSummary>();
        if (!summary) summary = crew->AddComponent<HUDTaskCrewmateSummary>();
        summary->Init();
        summary->Hide(false);
        crewmateSummary = summary;
    }
    sheriffCoreSummary = Summary(kSheriff);
    if (ui::RectTransform* rt = GetRectTransform()) rt->SetSizeDelta({WIDTH, rt->SizeDelta().y});
    // Each listener added here is bound to this widget and needs its matching removal in
    // OnDestroy, or the manager would keep calling a destroyed object.
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &HUDTasks::OnRoundStarted);
        events->AddListener(this, &HUDTasks::OnRoundEnded);
        events->AddListener(this, &HUDTasks::OnLocalPlayerState);
        events->AddListener(this, &HUDTasks::OnTaskUpdated);
        events->AddListener(this, &HUDTasks::OnTaskGone);
        events->AddListener(this, &HUDTasks::OnSabotageTriggered);
        events->AddListener(this, &HUDTasks::OnSabotageDeactivated);
        events->AddListener(this, &HUDTasks::OnStateUpdated);
    }
}

void HUDTasks::OnDestroy() {
    UIComponent::OnDestroy();
    // The manager may already be gone during shutdown, and then there is nothing to unregister
    // from.
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) {
        events->RemoveListener(this, &HUDTasks::OnRoundStarted);
        events->RemoveListener(this, &HUDTasks::OnRoundEnded);
        events->RemoveListener(this, &HUDTasks::OnLocalPlayerState);
        events->RemoveListener(this, &HUDTasks::OnTaskUpdated);
        events->RemoveListener(this, &HUDTasks::OnTaskGone);
        events->RemoveListener(this, &HUDTasks::OnSabotageTriggered);
        events->RemoveListener(this, &HUDTasks::OnSabotageDeactivated);
        events->RemoveListener(this, &HUDTasks::OnStateUpdated);
    }
}

void HUDTasks::RotateArrow() {
    if (engine::Transform* arrow = expandDescriptionIcon.Get())
        arrow->SetLocalEulerAngles({0, 0, isCollapsedDescriptions ? 180.0f : 0.0f});
}

void HUDTasks::OnRoundStarted(const GameRoundStartedEvent&) {
    // Descriptions start collapsed when no choice has been stored.
    isCollapsedDescriptions = StorageManager::Instance()->GetBool(COLLAPSE_DESCRIPTIONS_CONFIG_KEY, true);
    RotateArrow();
}

void HUDTasks::OnRoundEnded(const GameRoundEndedEvent&) {
    PoolManager* pool = Pool();
    for (auto* list : {&playerTaskEntries, &sabotageTaskEntries}) {
        for (auto& [id, ref] : *list)
            if (HUDTaskEntry* entry = ref.Get()) {
                entry->SetCollapsed(true);
                // Pooled lines are reused, so both links are cleared before release; otherwise an
                // idle line could still point to a task from the finished round.
                entry->task = nullptr;
                entry->sabotage = nullptr;
                if (pool) pool->ReleaseObject(&entry->GetGameObject());
            }
        list->clear();
    }
    for (auto* g : {turncloakCoreSummary.Get(), turncloakHideAndSeekSummary.Get(), jesterCoreSummary.Get(),
                    sheriffCoreSummary.Get()})
        Activate(g, false);
    if (HUDTaskCrewmateSummary* crew = crewmateSummary.Get()) crew->Hide(false);
}

void HUDTasks::OnLocalPlayerState(const GameLocalPlayerStateUpdatedEvent& e) {
    GameRunner* runner = GameRunner::Current();
    if (!runner) return;
    if (engine::Transform* arrow = expandDescriptionIcon.Get())
        if (engine::Transform* button = arrow->Parent())
            Activate(&button->GetGameObject(), !e.isTurncloak && runner->ShouldRevealTasks());
    if (runner->Mode() == GameMode::HideAndSeek) {
        Activate(turncloakHideAndSeekSummary.Get(), e.isTurncloak);
        Activate(turncloakCoreSummary.Get(), false);
        Activate(jesterCoreSummary.Get(), false);
        Activate(sheriffCoreSummary.Get(), false);
    } else {
        Activate(turncloakHideAndSeekSummary.Get(), false);
        Activate(turncloakCoreSummary.Get(), e.isTurncloak);
        Activate(jesterCoreSummary.Get(), e.isJester);
        // The event is read for turncloak and jester only; the sheriff role comes from the local
        // player's view.
        const LocalPlayerView local = LocalPlayerView::Current();
        Activate(sheriffCoreSummary.Get(), local && local.IsSheriff());
    }
    RebuildLayout();
}

void HUDTasks::OnTaskUpdated(const GamePlayerTaskUpdatedEvent& e) {
    // Later updates of a listed task need no work here, because its line reads the task every
    // frame.
    if (!e.task || FindEntry(playerTaskEntries, e.task->Id()) != playerTaskEntries.end()) return;
    PoolManager* pool = Pool();
    engine::GameObject* g = pool ? pool->GetObject(kTaskEntry, &GetTransform()) : nullptr;
    auto* entry = g ? g->GetComponent<HUDTaskEntry>() : nullptr;
    if (!entry) return;
    entry->task = e.task;
    entry->sabotage = nullptr;
    entry->isCollapsed = isCollapsedDescriptions;
    GameRunner* runner = GameRunner::Current();
    // A hidden line still joins the list, so that SetShowAllTask or the end of a network sabotage
    // can reveal it later.
    if (!runner || !runner->ShouldRevealTasks() || NetworkSabotageActive())
        entry->Hide(false);
    else
        entry->Show(false);
    playerTaskEntries.push_back({e.task->Id(), entry});
    RebuildLayout();
}

void HUDTasks::OnTaskGone(const LocalPlayerTaskGoneEvent& e) {
    PoolManager* pool = Pool();
    const size_t before = playerTaskEntries.size();
    // Matches by task pointer, not by id, and also drops items whose line no longer exists. The
    // line's raw task pointer is cleared before release, as the task is going away.
    std::erase_if(playerTaskEntries, [&](auto& item) {
        HUDTaskEntry* entry = item.second.Get();
        if (entry && entry->task != e.task) return false;
        if (entry) {
            entry->task = nullptr;
            if (pool) pool->ReleaseObject(&entry->GetGameObject());
        }
        return true;
    });
    if (playerTaskEntries.size() != before) RebuildLayout();
}

void HUDTasks::OnSabotageTriggered(const GameMapSabotageTriggeredEvent& e) {
    LocalMapSabotage* s = e.sabotage;
    // Door sabotages get no line, and a sabotage already listed is not added twice.
    if (!s || s->sabotageType == GameSabotageType::Door) return;
    if (FindEntry(sabotageTaskEntries, s->id) != sabotageTaskEntries.end()) return;
    // A network sabotage hides the task lines while it lasts; OnTaskUpdated makes the same check
    // for lines added meanwhile.
    if (s->sabotageType == GameSabotageType::Network)
        for (auto& [id, ref] : playerTaskEntries)
            if (HUDTaskEntry* entry = ref.Get()) entry->Hide(false);
    PoolManager* pool = Pool();
    engine::GameObject* g = pool ? pool->GetObject(kSabotageEntry, &GetTransform()) : nullptr;
    auto* entry = g ? g->GetComponent<HUDTaskEntry>() : nullptr;
    if (!entry) return;
    entry->task = nullptr;
    entry->sabotage = s;
    entry->isCollapsed = isCollapsedDescriptions;
    entry->Show(false);
    sabotageTaskEntries.push_back({s->id, entry});
    RebuildLayout();
}

void HUDTasks::OnSabotageDeactivated(const GameMapSabotageDeactivatedEvent& e) {
    LocalMapSabotage* s = e.sabotage;
    if (!s) return;
    auto it = FindEntry(sabotageTaskEntries, s->id);
    if (it == sabotageTaskEntries.end()) return;
    if (s->sabotageType == GameSabotageType::Network)
        for (auto& [id, ref] : playerTaskEntries)
            if (HUDTaskEntry* entry = ref.Get()) entry->Show(false);
    if (HUDTaskEntry* entry = it->second.Get()) {
        entry->SetCollapsed(false);
        entry->sabotage = nullptr;
        if (PoolManager* pool = Pool()) pool->ReleaseObject(&entry->GetGameObject());
    }
    // Erased last, because the steps above still use the iterator; the loop over the task lines
    // touches the other list and leaves it valid.
    sabotageTaskEntries.erase(it);
    RebuildLayout();
}

void HUDTasks::SetShowAllTask(bool enableAllTasks) {
    for (auto& [id, ref] : playerTaskEntries)
        if (HUDTaskEntry* entry = ref.Get()) {
            if (enableAllTasks)
                entry->Show(false);
            else
                entry->Hide(false);
        }
    HUDTaskCrewmateSummary* crew = crewmateSummary.Get();
    if (!crew) return;
    const LocalPlayerView local = LocalPlayerView::Current();
    // The count stands in for the hidden task lines, so it shows only when those are off. A
    // turncloak sees neither.
    if ((local && local.IsTurncloak()) || enableAllTasks)
        crew->Hide(false);
    else
        crew->Show(false);
}

void HUDTasks::OnStateUpdated(const GameStateUpdatedEvent&) {
    GameRunner* runner = GameRunner::Current();
    if (!runner) return;
    SetShowAllTask(runner->ShouldRevealTasks());
    Activate(collapseButton.Get(), runner->ShouldRevealTasks());
    if (engine::Transform* arrow = expandDescriptionIcon.Get())
        if (engine::Transform* button = arrow->Parent())
            Activate(&button->GetGameObject(), runner->ShouldRevealTasks());
    // A state change reopens a list the player had folded away.
    if (!IsVisible()) Show(false);
}

void HUDTasks::OnTriggerCollapseDescriptions() {
    isCollapsedDescriptions = !isCollapsedDescriptions;
    // Stored at once so that the next round start restores the choice.
    StorageManager::Instance()->SetBool(COLLAPSE_DESCRIPTIONS_CONFIG_KEY, isCollapsedDescriptions);
    for (auto* list : {&playerTaskEntries, &sabotageTaskEntries})
        for (auto& [id, ref] : *list)
            if (HUDTaskEntry* entry = ref.Get()) entry->SetCollapsed(isCollapsedDescriptions);
    RotateArrow();
    RebuildLayout();
}

void HUDTasks::OnTriggerCollapseTaskList() {
    if (IsVisible())
        Hide(false);
    else
        Show(false);
    RebuildLayout();
}

// Restarting the pending routine merges several changes in quick succession into a single layout
// pass.
void HUDTasks::RebuildLayout() {
    auto* time = TimeManager::Instance();
    if (!time) return;
    if (rebuildLayoutCoroutine) time->StopRoutine(rebuildLayoutCoroutine);
    rebuildLayoutCoroutine = time->StartRoutine(Layout());
}

engine::Routine HUDTasks::Layout() {
    // Lines measure their new height in their own OnUpdate, so the pass waits until they have had
    // a chance to run after the change.
    co_await engine::EndOfFrame{};
    co_await engine::EndOfFrame{};
    float y = 0.0f, total = 0.0f;
    // Active summaries are not moved; they only reserve height at the top. A 40-high summary
    // followed by lines of 30 and 50 puts the lines at y = -40 and -70, and the panel becomes 120
    // high.
    for (auto* summary : {turncloakCoreSummary.Get(), jesterCoreSummary.Get(), sheriffCoreSummary.Get()}) {
        if (!summary || !summary->ActiveInHierarchy()) continue;
        auto* rt = summary->GetComponent<ui::RectTransform>();
        const float h = rt ? rt->SizeDelta().y : 0.0f;
        y -= h;
        total += h;
    }
    for (auto* list : {&playerTaskEntries, &sabotageTaskEntries})
        for (auto& [id, ref] : *list) {
            HUDTaskEntry* entry = ref.Get();
            // Hidden lines take no space, so the visible ones close up.
            if (!entry || !entry->IsVisible()) continue;
            ui::RectTransform* rt = entry->GetRectTransform();
            const float h = rt ? rt->SizeDelta().y : 0.0f;
            if (rt) rt->SetAnchoredPosition({0, y});
            y -= h;
            total += h;
        }
    if (ui::RectTransform* rt = GetRectTransform()) rt->SetSizeDelta({rt->SizeDelta().x, total});
    // Clears the handle of the finished routine, so the next RebuildLayout does not try to stop
    // it.
    rebuildLayoutCoroutine = {};
}
