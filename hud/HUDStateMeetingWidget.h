#pragma once
// The meeting panel of the match HUD: the skip vote, the vote confirmation, and which players
// died since the last meeting.
#include "hud/HUDStateMeetingVoteWidget.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "ui/UIWidget.h"

struct GameEventTriggeredEvent;
struct GameHideAllPopupsEvent;
struct InputCastVoteEvent;

enum class HUDStateMeetingWidgetFlag { SkipButton, Count };

class HUDStateMeetingWidget : public UIWidgetOf<HUDStateMeetingWidgetFlag> {
public:
    void OnInit() override;
    void Show(bool skipAnimation) override;
    void Hide(bool skipAnimation) override;

    // The skip button: a vote for nobody (0).
    void OnTriggerSkipVote();
    // Marks every player of the match whose body lies in the runner's bodies.
    static void MarkPlayersWithBodies();
    bool IsSkipInteractable() const { return skipInteractable; }

    engine::Ref<ui::Button> skipButton;
    engine::Ref<HUDStateMeetingVoteWidget> voteWidget;
    bool skipInteractable = false;

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void BindSkipButton();
    void SetSkipInteractable(bool value);
    void CleanVoteWidget();
    void OnInputCastVoteEvent(const InputCastVoteEvent& e);
    void OnGameEventTriggered(const GameEventTriggeredEvent& e);
    void OnHideAllPopups(const GameHideAllPopupsEvent& e);
    engine::Ref<ui::Button> boundSkip_;
    int skipListener_ = 0;
};
