/*
 * Lets the lobby leader change match settings through a column of selectors. UpdateConfigurations
 * copies the runner's settings and the mode's option list, and Render binds list entry k to
 * selector k. A choice goes through UpdateSettings into the local copy and is sent whole; the
 * spinner then stays up until GameConfigUpdatedEvent brings the runner's settings back and the
 * rows are rebuilt. Round events close the panel and drive isStarting, which blocks further
 * changes.
 */
#include "hud/GameConfigurationWidget.h"

#include "core/EventManager.h"
#include "core/Logger.h"
#include "core/audio/AudioManager.h"
#include "core/data/DataService.h"
#include "core/input/InputEvents.h"
#include "core/input/InputService.h"
#include "hud/GameSettingValues.h"
#include "match/GamePlayer.h"
#include "match/LocalPlayerView.h"
#include "match/GameRunnerEvents.h"
#include "ui/PopupEvents.h"

void GameConfigurationWidget::OnInit() {
    UIWidgetOf::OnInit();
    if (Singleton<DataService>::HasInstance())
        if (auto* data = DataService::Instance(); data && data->GetGameConfigurations())
            gameConfigurationsData = *data->GetGameConfigurations();
    if (engine::Transform* container = slidersContainers.Get()) {
        // The order of these children decides which selector shows which setting.
        selectors.clear();
        for (auto* s : container->GetGameObject().GetComponentsInChildren<ConfigurationsSelector>(true))
            selectors.emplace_back(s);
    }
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &GameConfigurationWidget::OnGameConfigUpdated);
        events->AddListener(this, &GameConfigurationWidget::OnHideAllPopups);
        events->AddListener(this, &GameConfigurationWidget::OnInputBack);
        events->AddListener(this, &GameConfigurationWidget::OnRoundStarted);
        events->AddListener(this, &GameConfigurationWidget::OnGameRoundStarting);
        events->AddListener(this, &GameConfigurationWidget::OnGameRoundStartFailed);
    }
}

void GameConfigurationWidget::OnDestroy() {
    UIWidgetOf::OnDestroy();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) {
        events->RemoveListener(this, &GameConfigurationWidget::OnGameConfigUpdated);
        events->RemoveListener(this, &GameConfigurationWidget::OnHideAllPopups);
        events->RemoveListener(this, &GameConfigurationWidget::OnInputBack);
        events->RemoveListener(this, &GameConfigurationWidget::OnRoundStarted);
        events->RemoveListener(this, &GameConfigurationWidget::OnGameRoundStarting);
        events->RemoveListener(this, &GameConfigurationWidget::OnGameRoundStartFailed);
    }
}

static void PlayClick(const char* sound) {
    if (!Singleton<AudioManager>::HasInstance()) return;
    if (auto* audio = AudioManager::Instance()) audio->Play(sound, AudioType::Effect, 0.25f);
}

void GameConfigurationWidget::Show(bool skipAnimation) {
    GameRunner* runner = GameRunner::Current();
    const LocalPlayerView local = LocalPlayerView::Current();
    // A nonzero start time means that a round is starting or running. In that case, or when the
    // local player is not the leader, the call returns without any sign to the caller.
    if (!runner || runner->RoundStartedAt() != 0 || runner->RoundStartingAt() != 0 || !local || !local.IsLeader())
        return;
    // Reading the runner again on each opening drops local choices that it did not take over.
    UpdateConfigurations();
    Render();
    UIWidgetOf::Show(skipAnimation);
    MarkDirty(GameConfigurationWidgetFlag::Settings);
    if (auto* input = InputService::Instance()) input->SetIsGameSettingsOpen(true);
    PlayClick("Sounds/UI/UISFX_Click");
}

void GameConfigurationWidget::Hide(bool skipAnimation) {
    UIWidgetOf::Hide(skipAnimation);
    if (Singleton<InputService>::HasInstance())
        if (auto* input = InputService::Instance()) input->SetIsGameSettingsOpen(false);
    // The spinner has to go with the panel: OnGameConfigUpdated returns early while the panel is
    // hidden, so the answer would no longer remove it.
    if (LoadingSpinnerWidget* spinner = loadingWidget.Get(); spinner && spinner->IsVisible())
        spinner->Hide(skipAnimation);
    PlayClick("Sounds/UI/UISFX_ClickBack");
}

void GameConfigurationWidget::UpdateConfigurations() {
    GameRunner* runner = GameRunner::Current();
    if (!runner) return;
    currentConfigurations = runner->settings;
    // The list follows the mode, so a change of mode can replace all the rows. Render has to run
    // afterwards, because the selectors were given pointers into this vector and the assignment
    // can overwrite or reallocate its elements.
    currentConfigurationsData = GameSettingValues::ListFor(gameConfigurationsData, currentConfigurations.mode);
}

void GameConfigurationWidget::ResetAllSelectors() {
    for (auto& ref : selectors)
        if (ConfigurationsSelector* s = ref.Get()) {
            s->Initialize(nullptr, nullptr, nullptr);
            s->GetGameObject().SetActive(false);
        }
}

void GameConfigurationWidget::Render() {
    // Raised before the reset, so that callbacks fired by clearing a selector are dropped by
    // UpdateSettings just like those fired by filling one.
    rendering_ = true;
    ResetAllSelectors();
    for (size_t k = 0; k < currentConfigurationsData.size() && k < selectors.size(); ++k) {
        const GameConfigurationData& entry = currentConfigurationsData[k];
        ConfigurationsSelector* s = selectors[k].Get();
        // A skipped entry leaves its selector cleared and hidden and does not move the later ones
        // up; OnUpdate relies on the two indexes staying equal.
        if (!s || !GameSettingValues::IsEditable(entry.type)) continue;
        s->Initialize(
            &entry, GameSettingValues::Get(currentConfigurations, entry.type),
            [this](GameRunnerConfiguration type, const nlohmann::json& value) { UpdateSettings(type, value); });
        s->GetGameObject().SetActive(true);
    }
    rendering_ = false;
}

void GameConfigurationWidget::UpdateSettings(GameRunnerConfiguration type, const nlohmann::json& value) {
    // A choice refused here is dropped, not kept for later.
    if (!GameRunner::Current() || !IsVisible() || isStarting || rendering_) return;
    // Set ignores a value it cannot convert, and the settings are then sent unchanged.
    GameSettingValues::Set(currentConfigurations, type, value);
    SendConfigurationsRPC();
}

void GameConfigurationWidget::SendConfigurationsRPC() {
    GameRunner* runner = GameRunner::Current();
    if (!runner) return;
    gameConfigurations = currentConfigurations;
    if (!runner->UpdateConfig(gameConfigurations)) {
        // No spinner: no answer would ever take it away.
        Logger::Warning("Unable to send the match settings, not connected...");
        return;
    }
    if (LoadingSpinnerWidget* spinner = loadingWidget.Get()) {
        spinner->SetText("loading");
        // Without a cancel button the wait ends with the server's answer or with the panel's Hide.
        spinner->SetCancelButtonActive(false);
        spinner->Show(false);
    }
}

void GameConfigurationWidget::OnUpdate() {
    UIWidgetOf::OnUpdate();
    if (selectors.empty()) return;
    GameRunner* runner = GameRunner::Current();
    const auto& queue = runner ? runner->MatchmadeQueue() : std::optional<std::string>{};
    // No runner, no queue, an empty name and "private" all count as editable; a queue named
    // "ranked", for example, would hide the three rows below.
    const bool editable = !queue || queue->empty() || *queue == "private";
    // These are positions in the mode's list, not setting types. Their visibility is applied again
    // on each update and overrides what Render chose for them.
    for (size_t k : {size_t{0}, size_t{19}, size_t{20}}) {
        if (k >= selectors.size()) continue;
        ConfigurationsSelector* s = selectors[k].Get();
        if (!s) continue;
        // Without this test an editable match would bring back a row that Render left hidden
        // because the list is shorter or the entry is not editable.
        const bool listed =
            k < currentConfigurationsData.size() && GameSettingValues::IsEditable(currentConfigurationsData[k].type);
        s->GetGameObject().SetActive(editable && listed && s->HasConfiguration());
    }
}

void GameConfigurationWidget::OnGameConfigUpdated(const GameConfigUpdatedEvent&) {
    // A hidden panel can skip the update because Show reads the runner again.
    if (!IsVisible()) return;
    UpdateConfigurations();
    if (LoadingSpinnerWidget* spinner = loadingWidget.Get(); spinner && spinner->IsVisible()) spinner->Hide(false);
    Render();
    MarkDirty(GameConfigurationWidgetFlag::Settings);
}

void GameConfigurationWidget::OnHideAllPopups(const GameHideAllPopupsEvent&) {
    if (IsVisible()) Hide(false);
}

void GameConfigurationWidget::OnInputBack(const InputBackEvent&) {
    if (IsVisible()) Hide(false);
}

void GameConfigurationWidget::OnRoundStarted(const GameRoundStartedEvent&) {
    // Both outcomes of a start, this one and the failure, clear the flag; if it stayed set,
    // UpdateSettings would refuse every later choice.
    isStarting = false;
    if (IsVisible()) Hide(false);
}

void GameConfigurationWidget::OnGameRoundStarting(const GameRoundStartingEvent&) {
    // Set even when the panel is hidden, and before Hide, so no selector change gets through
    // during the start.
    isStarting = true;
    if (IsVisible()) Hide(true);
}

void GameConfigurationWidget::OnGameRoundStartFailed(const GameRoundStartFailedEvent&) { isStarting = false; }
