#pragma once
// Base of the round intros and result screens: a filmed stage with a row of character dummies
// dressed as players, their name labels, and the screen's timeline.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "characters/CharacterBody.h"
#include "hud/CinematicVideoWidget.h"
#include "match/MatchTypes.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

class GamePlayer;

using GestureSet = std::vector<std::shared_ptr<const animation::AnimatorController>>;

// Shows or hides a monster body, building its monster look the first time it shows.
void SetMonsterBodyState(engine::GameObject* monster, bool state);

class MatchWidget : public CinematicVideoWidget {
public:
    void Show(bool skipAnimation) override;
    void Hide(bool skipAnimation) override;

    // Activates the first playersToShow dummies.
    void RevealDummies();
    void ResetDummies();
    virtual void SetDummieOutfit(DataCosmeticGender gendre, const CharacterBody::Outfit& cosmetics, int index);
    void SetDummieName(int playerIndex, const std::string& playerName);
    // The local player, when listed, stands in front; the others follow in list order.
    void SetDummiesNamesAndOutfit(const std::vector<uint8_t>& ids);
    virtual bool ShouldSetFirstDummy(uint8_t playerId);
    virtual bool ShouldShow() const { return false; }
    // Prepares the screen before it shows.
    virtual void OnGameEventTriggered() {}
    // The dummy's object, or nullptr beyond the array.
    engine::GameObject* Dummy(int index) const;

    GameMode mode = GameMode::Core;
    // Index 0 is the front dummy.
    std::vector<engine::Ref<CharacterBody>> playerBodies;
    std::vector<engine::Ref<ui::Text>> playerNameEntries;
    std::map<uint8_t, engine::Ref<GamePlayer>> gamePlayers;
    int playersToShow = 0;
    engine::Ref<animation::PlayableDirector> director;
    std::vector<engine::Ref<audio::AudioSource>> audios;

protected:
    void OnInit() override;
    void OnCinematicUpdate() override;
    virtual void OnRevealDummies() {}
    virtual void OnResetDummies() {}
    void TakeRunnerPlayers();
    // The first Turncloak among gamePlayers, in id order; none without one.
    const GamePlayer* FirstTurncloak() const;
    // Puts the animator of the object (or of the dummy's body) on a gesture; false when the
    // gesture or the animator is missing.
    static bool SetGesture(animation::Animator* animator, const GestureSet& set, size_t index);
    static animation::Animator* DummyAnimator(const engine::Ref<CharacterBody>& body);

private:
    void PlaceNameLabels();
};
