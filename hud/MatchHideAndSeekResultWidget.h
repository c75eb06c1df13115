#pragma once
// A result variant that never queues itself: on a monster win it shows its monster and the
// name of the first Turncloak of the round.
#include "hud/MatchResultWidget.h"

class MatchHideAndSeekResultWidget : public MatchResultWidget {
public:
    void OnMatchEnd(const GameRoundEndedEvent& e) override;
    void Hide(bool skipAnimation) override;

    engine::Ref<engine::GameObject> alienBody;
    engine::Ref<ui::Text> alienLabel;

protected:
    void OnInit() override;

private:
    void SetAlienState(bool state);
};
