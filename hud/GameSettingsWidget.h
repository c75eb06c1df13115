#pragma once
// The match's settings screen: the general settings over the match, opened by Escape when
// nothing else holds the keys. While open it holds the keyboard (the input service's game
// settings flag); Escape, its back button and the match's hide-all close it. Its exit button
// leaves the match.
#include "hud/SettingsWidget.h"

struct InputBackEvent;
struct GameHideAllPopupsEvent;

class GameSettingsWidget : public SettingsWidget {
public:
    void OnInit() override;
    void Show(bool skipAnimation) override;
    void Hide(bool skipAnimation) override;

protected:
    void OnDestroy() override;

private:
    void OnInputBack(const InputBackEvent& e);
    void OnHideAllPopups(const GameHideAllPopupsEvent& e);
    void SetHoldsKeys(bool holds);

    bool holdsKeys_ = false;
};
