#pragma once
// The meeting panel of the match HUD: vote targets on the living players in the meeting room,
// tombstones for the dead, the confirmation box, the skip vote, vote-ready marks and the
// voter-by-voter reveal of the result.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "hud/HUDStateWidget.h"
#include "match/GameRunnerEvents.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class GamePlayer;
class LocalPlayerView;
class HUDMeetingTimer;
class HUDStateMeetingVoteWidget;
class HUDTaskCompletion;
struct InputCastVoteEvent;

class MeshHighlighter;
class GameRunner;

class HUDStateMeetingWidget : public HUDStateWidget {
public:
    static constexpr float DISPLAY_VOTE_DELAY = 0.6f;
    static constexpr float RESULTS_HOLD = 2.0f;
    static constexpr const char* DEAD_INSTRUCTIONS = "Meeting instruction dead";
    static constexpr const char* ALIVE_INSTRUCTIONS = "Meeting instruction";
    static constexpr const char* kVoteTrigger = "Prefabs/Game/GamePlayerVoteTrigger";
    static constexpr const char* kTombstone = "Prefabs/Game/GamePlayerTombstone";
    static constexpr const char* kVoteReady = "Prefabs/UI/HUD/Meeting/HUDVoteReady";
    static constexpr const char* kResultsFrame = "Prefabs/UI/HUD/Meeting/HUDVoteResultsContiner";
    static constexpr const char* kSkipAvatar = "Prefabs/UI/HUD/Meeting/HUDVotePlayerAvatarUI";
    // A vote target is the standing player's card: a column of this radius and height above the
    // player's feet (the pointer test without physics).
    static constexpr float kVoteTargetRadius = 0.8f;
    static constexpr float kVoteTargetHeight = 2.0f;
    static constexpr engine::Color kHoverColor{0.309f, 0.501f, 1, 1};

    void OnInit() override;
    void Show(bool skipAnimation) override;
    void Hide(bool skipAnimation) override;

    // The skip button: a vote for nobody (0).
    void OnTriggerSkipVote();
    void CleanVoting();
    bool IsMouseHoverPlayer(GamePlayer*& player);
    // The player whose vote target lies under a screen point; none otherwise.
    GamePlayer* PlayerAtScreenPoint(engine::Vector2 screen) const;
    void SetVoteWidget(GamePlayer* player);
    void CleanVoteWidget();
    void TryKillShowResults();
    // Marks every player of the match whose body lies in the runner's bodies.
    static void MarkPlayersWithBodies();
    bool IsSkipInteractable() const { return skipInteractable; }
    bool IsRevealing() const { return voteResults.has_value(); }

    engine::Ref<ui::Text> instructionsLabel;
    engine::Ref<ui::RectTransform> skipResultsContiner;
    engine::Ref<ui::Button> skipButton;
    engine::Ref<engine::GameObject> voteTip;
    engine::Ref<engine::GameObject> discussionTip;
    engine::Ref<HUDTaskCompletion> taskBarProgress;
    engine::Ref<HUDStateMeetingVoteWidget> voteWidget;
    engine::Ref<HUDMeetingTimer> meetingTimerWidget;
    engine::Ref<engine::GameObject> voteTriggersContiner;
    engine::RoutineHandle showResults;
    std::vector<engine::Ref<engine::GameObject>> pooledObjects;
    std::map<uint8_t, engine::Ref<engine::GameObject>> voteTriggers;
    std::optional<GameVoteResultEvent> voteResults;
    bool hasShownResults = false;
    engine::Ref<GamePlayer> hoverPlayer;
    engine::Ref<MeshHighlighter> highlightedPlayer;
    bool skipInteractable = false;

protected:
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void BindSkipButton();
    void SetSkipInteractable(bool value);
    void SetSkipShown(bool shown);
    void BuildTargets();
    void UpdateHighlight(GameRunner* runner, const LocalPlayerView& local, bool discussion, GamePlayer* hovered);
    engine::GameObject* TakePooled(const char* path, engine::Transform* parent);
    engine::Routine Reveal(GameVoteResultEvent result);
    bool DiscussionOrDead() const;
    void OnInputCastVoteEvent(const InputCastVoteEvent& e);
    void OnGameVoteCastedEvent(const GameVoteCastedEvent& e);
    void OnGameVoteResultEvent(const GameVoteResultEvent& e);
    void OnGameRoundEnded(const GameRoundEndedEvent& e);
    void OnGameEventTriggered(const GameEventTriggeredEvent& e);
    engine::Ref<ui::Button> boundSkip_;
    int skipListener_ = 0;
    bool tombstoneHitPlayed_ = false;
};
