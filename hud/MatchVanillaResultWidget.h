#pragma once
// The result screen of the core and hide-and-seek modes: who won, and how.
#include <string>

#include "hud/CinematicWidget.h"

struct GameRoundEndedEvent;

// The screen's four outcomes, in the order of its timelines.
enum class MatchResultKind { TurncloaksWin = 0, CrewmatesByTasks = 1, CrewmatesByVotes = 2, JesterWin = 3 };

class MatchVanillaResultWidget : public CinematicWidget {
public:
    void OnInit() override;

    bool ShouldShow() const;
    // Decides the outcome and the texts; false when the event has no winner list.
    bool Prepare(const GameRoundEndedEvent& e);

    MatchResultKind resultKind = MatchResultKind::TurncloaksWin;
    std::string winnerLabel;
    std::string winInfoTitle;
    std::string winInfoSubTitle;
    int playersToShow = 0;

protected:
    void OnDestroy() override;

private:
    void OnMatchEnd(const GameRoundEndedEvent& e);
};
