#pragma once
// The result screen of the core and hide-and-seek modes: the winners celebrating on the filmed
// stage under who won and how, with the outcome's timeline and victory sound.
#include <string>

#include "hud/MatchResultWidget.h"

// The screen's four outcomes, in the order of its timelines.
enum class MatchResultKind { TurncloaksWin = 0, CrewmatesByTasks = 1, CrewmatesByVotes = 2, JesterWin = 3 };

class UIDialogueAutoWriter;

class MatchVanillaResultWidget : public MatchResultWidget {
public:
    static constexpr const char* kVictorySoundPath = "Sounds/SFX/{0}";

    bool ShouldShow() const override;
    bool ShouldSetFirstDummy(uint8_t playerId) override;
    void OnMatchEnd(const GameRoundEndedEvent& e) override;
    // Decides the outcome, timeline, texts and sound; false when the event has no winner list.
    bool Prepare(const GameRoundEndedEvent& e);
    void OnGameEventTriggered() override;
    virtual void SetAlienLabel();

    std::vector<std::shared_ptr<const animation::TimelineAsset>> matchResultCinematics;
    GestureSet crewmateGestures;
    GestureSet turncloakGestures;
    GestureSet jesterGestures;
    GestureSet bandanaGestures;
    std::vector<engine::Ref<engine::GameObject>> turncloakBandanas;
    engine::Ref<ui::Text> winnerLabelText;
    engine::Ref<UIDialogueAutoWriter> winInfoTitle;
    engine::Ref<UIDialogueAutoWriter> winInfoSubTitle;
    engine::Ref<engine::Transform> dummiesOffset;
    engine::Ref<engine::GameObject> alienBody;
    engine::Ref<ui::Text> alienLabel;
    engine::Ref<audio::AudioSource> alienSFX;
    std::vector<uint8_t> playersIds;
    bool isFirstDummySet = false;

    bool didSheriffWin = false;
    MatchResultKind resultKind = MatchResultKind::TurncloaksWin;
    std::string winnerLabel;

protected:
    void OnInit() override;
    void OnRevealDummies() override;
    void OnResetDummies() override;

private:
    bool MonsterWon() const;
    void SetWinnerGestures();
    void KeepStageSize();
};
