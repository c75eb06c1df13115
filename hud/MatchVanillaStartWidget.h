#pragma once
// The core mode's round intro, one instance per role: the players the local player should know
// about, under the role's title, each switched on and lit by the intro's timeline.
#include "hud/MatchStartWidget.h"

class MatchVanillaStartWidget : public MatchStartWidget {
public:
    bool ShouldShow() const override;
    void OnGameEventTriggered() override;

    bool isTurncloakWidget = false;
    bool isJesterWidget = false;
    bool isSheriffWidget = false;
    engine::Ref<ui::Text> titleText;
    GestureSet mainDummyGestures;
    GestureSet secondaryDummiesGestures;
    GestureSet mainBandanaGestures;
    GestureSet secondaryBandanaGestures;
    std::vector<engine::Ref<engine::GameObject>> turncloakBandanas;
    std::vector<engine::Ref<engine::GameObject>> spotlights;

protected:
    void OnRevealDummies() override;
    void OnResetDummies() override;

private:
    void SetLabelsAndSpotlights(bool state);
    void SetDummyGestures(int count);
    void BindTimeline();
    engine::GameObject* Bandana(int index) const;
};
