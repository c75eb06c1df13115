#pragma once
// Base of the round intros and result screens: a row of dummies dressed as players, with names.
#include <cstdint>
#include <map>
#include <vector>

#include "hud/CinematicWidget.h"
#include "match/MatchTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class GamePlayer;

class MatchWidget : public CinematicWidget {
public:
    void Show(bool skipAnimation) override;
    void Hide(bool skipAnimation) override;

    // Activates the first playersToShow dummies.
    void RevealDummies();
    virtual void ResetDummies();
    virtual void SetDummieOutfit(const GamePlayer& player, int index);
    void SetDummieName(int playerIndex, const std::string& playerName);
    // The local player, when listed, stands in front; the others follow in list order.
    void SetDummiesNamesAndOutfit(const std::vector<uint8_t>& ids);
    virtual bool ShouldSetFirstDummy(uint8_t playerId);
    virtual bool ShouldShow() const { return false; }
    // Prepares the screen before it shows.
    virtual void OnGameEventTriggered() {}

    GameMode mode = GameMode::Core;
    // Index 0 is the front dummy; each tinted by its body image.
    std::vector<engine::Ref<engine::GameObject>> playerBodies;
    std::vector<engine::Ref<ui::Image>> playerBodyImages;
    std::vector<engine::Ref<ui::Text>> playerNameEntries;
    std::map<uint8_t, engine::Ref<GamePlayer>> gamePlayers;
    int playersToShow = 0;

protected:
    void OnInit() override;
    virtual void OnRevealDummies() {}
    virtual void OnResetDummies() {}
    void TakeRunnerPlayers();
    const GamePlayer* LocalPlayer() const;
};
