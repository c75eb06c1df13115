#include "hud/MeetingEmergencyCinematicWidget.h"

#include <nlohmann/json.hpp>

#include "core/EventManager.h"
#include "core/Logger.h"
#include "core/audio/AudioManager.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"

void MeetingEmergencyCinematicWidget::OnInit() {
    CinematicWidget::OnInit();
    MarkDirty();
    if (auto* events = EventManager::Instance())
        events->AddListener(this, &MeetingEmergencyCinematicWidget::OnGameEventTriggered);
}

void MeetingEmergencyCinematicWidget::OnDestroy() {
    CinematicWidget::OnDestroy();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance())
        events->RemoveListener(this, &MeetingEmergencyCinematicWidget::OnGameEventTriggered);
}

void MeetingEmergencyCinematicWidget::OnUpdate() {
    CinematicWidget::OnUpdate();
    if (IsDirty(MeetingEmergencyCinematicWidgetFlag::CallerColor))
        if (ui::Image* image = playerColor.Get()) image->color = callerColor;
    MarkClean();
}

std::optional<uint8_t> MeetingEmergencyCinematicWidget::ReadCallerId(std::string_view eventData) {
    const auto doc = nlohmann::json::parse(eventData.begin(), eventData.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Logger::Warning("Meeting called without readable event data, not showing the caller...");
        return std::nullopt;
    }
    auto it = doc.find("callerId");
    if (it == doc.end() || !it->is_number_integer()) {
        Logger::Warning("Meeting called without a caller id, not showing the caller...");
        return std::nullopt;
    }
    const auto id = it->get<int64_t>();
    if (id < 0 || id > 255) {
        Logger::Warning("Meeting called with caller id {0} out of range, not showing the caller...", id);
        return std::nullopt;
    }
    return static_cast<uint8_t>(id);
}

void MeetingEmergencyCinematicWidget::OnGameEventTriggered(const GameEventTriggeredEvent& e) {
    if (e.eventType != GameEventType::MeetingCalled) return;
    const std::optional<uint8_t> callerId = ReadCallerId(e.eventData);
    if (!callerId) return;
    GameRunner* runner = GameRunner::Current();
    if (!runner) return;
    auto it = runner->Players().find(*callerId);
    if (it == runner->Players().end() || !it->second) {
        Logger::Warning("Meeting called by unknown player {0}, not showing the caller...", static_cast<int>(*callerId));
        return;
    }
    callerColor = it->second->color;
    MarkDirty(MeetingEmergencyCinematicWidgetFlag::CallerColor);
    Show(false);
}

void MeetingEmergencyCinematicWidget::Show(bool skipAnimation) {
    CinematicWidget::Show(skipAnimation);
    if (auto* audio = AudioManager::Instance()) audio->Play(kAlarmSound, AudioType::Effect, 1, false, false);
}
