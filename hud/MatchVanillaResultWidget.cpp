#include "hud/MatchVanillaResultWidget.h"

#include "core/EventManager.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"

void MatchVanillaResultWidget::OnInit() {
    CinematicWidget::OnInit();
    if (auto* events = EventManager::Instance()) events->AddListener(this, &MatchVanillaResultWidget::OnMatchEnd);
}

void MatchVanillaResultWidget::OnDestroy() {
    CinematicWidget::OnDestroy();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) events->RemoveListener(this, &MatchVanillaResultWidget::OnMatchEnd);
}

bool MatchVanillaResultWidget::ShouldShow() const {
    GameRunner* runner = GameRunner::Current();
    return runner && (runner->Mode() == GameMode::Core || runner->Mode() == GameMode::HideAndSeek);
}

bool MatchVanillaResultWidget::Prepare(const GameRoundEndedEvent& e) {
    if (e.playerIds.empty()) return false;
    playersToShow = static_cast<int>(e.playerIds.size());
    if (e.didTurncloaksWin) {
        resultKind = MatchResultKind::TurncloaksWin;
        winnerLabel = playersToShow > 1 ? "Turncloaks" : "Turncloak";
    } else if (e.endRoundData.find("task") == std::string::npos) {
        if (e.didJesterWin) {
            resultKind = MatchResultKind::JesterWin;
            winnerLabel = "Jester";
        } else {
            resultKind = MatchResultKind::CrewmatesByVotes;
            winnerLabel = "Crewmates";
            winInfoTitle = "Turncloaks";
            winInfoSubTitle = "taken out";
        }
    } else {
        resultKind = MatchResultKind::CrewmatesByTasks;
        winnerLabel = "Crewmates";
        winInfoTitle = "All Task";
        winInfoSubTitle = "Complete";
    }
    return true;
}

void MatchVanillaResultWidget::OnMatchEnd(const GameRoundEndedEvent& e) {
    if (!ShouldShow()) return;
    if (!Prepare(e)) return;
    Queue(0.5f);
}
