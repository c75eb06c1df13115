#pragma once
// The hide-and-seek round intro: the monster, and who plays it.
#include "hud/MatchStartWidget.h"

class MatchHideAndSeekStartWidget : public MatchStartWidget {
public:
    bool ShouldShow() const override { return mode == GameMode::HideAndSeek; }
    void OnGameEventTriggered() override;

    engine::Ref<engine::GameObject> bodyAlien;
    engine::Ref<ui::Text> alienLabel;

protected:
    void OnRevealDummies() override;
    void OnResetDummies() override;
};
