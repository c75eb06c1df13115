/*
 * Shows the alarm interlude when a meeting is called. The event's JSON gives the caller's id, the
 * runner's player list gives that player's colour, and the next update paints it on the image. The
 * colour travels through callerColor and a dirty flag, so the event handler never touches the
 * image itself.
 */
#include "hud/MeetingEmergencyCinematicWidget.h"

#include "core/EventManager.h"
#include "core/Logger.h"
#include "core/audio/AudioManager.h"
#include "match/GamePlayer.h"
#include "match/GameEventData.h"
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
    // Cleared after the flag was read; the image is then left alone until another meeting marks it
    // again.
    MarkClean();
}

std::optional<uint8_t> MeetingEmergencyCinematicWidget::ReadCallerId(std::string_view eventData) {
    std::string error;
    const auto record = GameEventDataMeetingCalled::FromJson(eventData, error);
    if (!record) {
        Logger::Warning("Meeting called with unreadable event data ({0}), not showing the caller...", error);
        return std::nullopt;
    }
    return record->callerId;
}

void MeetingEmergencyCinematicWidget::OnGameEventTriggered(const GameEventTriggeredEvent& e) {
    if (e.eventType != GameEventType::MeetingCalled) return;
    const std::optional<uint8_t> callerId = ReadCallerId(e.eventData);
    // Without a readable id, a runner or a known player the whole interlude is skipped, alarm
    // included, instead of appearing in the previous caller's colour.
    if (!callerId) return;
    GameRunner* runner = GameRunner::Current();
    if (!runner) return;
    auto it = runner->Players().find(*callerId);
    if (it == runner->Players().end() || !it->second) {
        Logger::Warning("Meeting called by unknown player {0}, not showing the caller...", static_cast<int>(*callerId));
        return;
    }
    // Stored and flagged before Show, so the colour is ready for the first update that follows.
    callerColor = it->second->looks.color;
    MarkDirty(MeetingEmergencyCinematicWidgetFlag::CallerColor);
    Show(false);
}

void MeetingEmergencyCinematicWidget::Show(bool skipAnimation) {
    CinematicWidget::Show(skipAnimation);
    // The sound belongs to Show, so it also plays when the widget is shown by something other than
    // the event.
    if (auto* audio = AudioManager::Instance()) audio->Play(kAlarmSound, AudioType::Effect, 1, false, false);
}
