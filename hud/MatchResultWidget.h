#pragma once
// Base of the result screens: prepared at a round's end, hidden when the next round starts.
#include "hud/MatchWidget.h"

struct GameRoundEndedEvent;
struct GameRoundStartedEvent;

class MatchResultWidget : public MatchWidget {
public:
    virtual void OnMatchEnd(const GameRoundEndedEvent& e);
    void ReturnToLobby() { Hide(false); }
    void ReturnToMenu();

    bool didTurncloaksWin = false;
    bool didJesterWin = false;

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    void HandleMatchEnd(const GameRoundEndedEvent& e) { OnMatchEnd(e); }
    void OnRoundStarted(const GameRoundStartedEvent& e);
};
