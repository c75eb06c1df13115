#pragma once
// The result screen of the core and hide-and-seek modes: who won, and how.
#include <string>

#include "hud/MatchWidget.h"

struct GameRoundEndedEvent;
struct GameRoundStartedEvent;

// The screen's four outcomes, in the order of its timelines.
enum class MatchResultKind { TurncloaksWin = 0, CrewmatesByTasks = 1, CrewmatesByVotes = 2, JesterWin = 3 };

class UIDialogueAutoWriter;

class MatchVanillaResultWidget : public MatchWidget {
public:
    bool ShouldShow() const override;
    bool ShouldSetFirstDummy(uint8_t playerId) override;
    // Decides the outcome, texts, sound and framing; false when the event has no winner list.
    bool Prepare(const GameRoundEndedEvent& e);
    void OnGameEventTriggered() override;
    void ReturnToLobby() { Hide(false); }
    void ReturnToMenu();
    void Show(bool skipAnimation) override;

    bool didTurncloaksWin = false;
    bool didJesterWin = false;
    bool didSheriffWin = false;
    MatchResultKind resultKind = MatchResultKind::TurncloaksWin;
    std::string winnerLabel;
    std::string winInfoTitle;
    std::string winInfoSubTitle;
    // "Sounds/SFX/..." of the outcome's victory sound.
    std::string victorySound;
    std::vector<uint8_t> playersIds;
    bool isFirstDummySet = false;
    // Framing of the filmed stage.
    float orthographicSize = 2.75f;
    float dummiesOffsetY = 0.0f;

    engine::Ref<ui::Text> winnerLabelText;
    engine::Ref<ui::Text> winInfoTitleText;
    engine::Ref<ui::Text> winInfoSubTitleText;
    // The two lines explaining the win are typed out.
    engine::Ref<UIDialogueAutoWriter> winInfoTitleWriter;
    engine::Ref<UIDialogueAutoWriter> winInfoSubTitleWriter;
    engine::Ref<ui::RectTransform> dummiesOffset;
    std::vector<engine::Ref<engine::GameObject>> turncloakBandanas;
    engine::Ref<engine::GameObject> alienBody;
    engine::Ref<ui::Text> alienLabel;

protected:
    void OnInit() override;
    void OnDestroy() override;
    void OnRevealDummies() override;
    void OnResetDummies() override;

private:
    void OnMatchEnd(const GameRoundEndedEvent& e);
    void OnRoundStarted(const GameRoundStartedEvent& e);
    bool MonsterWon() const;
};
