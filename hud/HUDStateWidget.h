#pragma once
// A HUD panel shown while the match is in one of its listed states; hidden when the state
// leaves them and on every hide-all-popups event. Replays the current state on its first frame.
#include <vector>

#include "match/MatchTypes.h"
#include "ui/UIComponent.h"

struct GameHideAllPopupsEvent;
struct GameStateUpdatedEvent;

class HUDStateWidget : public UIComponent {
public:
    void OnInit() override;
    virtual void OnGameHideAllPopups(const GameHideAllPopupsEvent& e);
    virtual void OnGameStateUpdated(const GameStateUpdatedEvent& e);

    std::vector<GameState> visibleFor;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    // The bus calls these; they forward through the virtual slots.
    void HideAllPopupsListener(const GameHideAllPopupsEvent& e) { OnGameHideAllPopups(e); }
    void StateUpdatedListener(const GameStateUpdatedEvent& e) { OnGameStateUpdated(e); }
};
