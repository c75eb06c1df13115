#pragma once
// The meeting timer: who called the meeting, its phase (discussion, then voting), the time left
// of that phase with a draining bar, the last ten seconds of the vote in red with clock ticks,
// and whether the result has been announced.
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIComponent.h"

struct GameStateUpdatedEvent;
struct GameVoteResultEvent;

class HUDMeetingTimer : public UIComponent {
public:
    void OnInit() override;
    void OnShow();
    void OnHide() { isDiscussionTime = false; }
    bool IsDiscussionTime() const { return isDiscussionTime; }
    bool MeetingEnds() const { return meetingEnds; }
    void SetTimeRemaning();
    void CheckMeetingPhase(int timeRemaning);
    void VotingCountdown(int timeLeft);

    engine::Ref<ui::Text> meetingPhaseName;
    engine::Ref<ui::Text> endsTimerLabel;
    engine::Ref<ui::Text> callerPlayerName;
    engine::Ref<ui::Image> callerPlayerColor;
    engine::Ref<ui::Image> endsTimerBar;
    bool isDiscussionTime = false;
    bool meetingEnds = false;
    int countdown = -1;
    bool tickA = false;

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnGameStateUpdated(const GameStateUpdatedEvent& e);
    void OnGameVoteResult(const GameVoteResultEvent& e);
};
