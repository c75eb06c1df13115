/*
 * Ties one player to a cancel button, a confirm button and a title, so the meeting widget can
 * attach a player, show the box and later compare GetPlayer with the player under the mouse.
 */
#pragma once
// The meeting's vote confirmation: asks about one player; confirming votes for that player.
#include <functional>

#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/UIWidget.h"

class GamePlayer;

enum class HUDStateMeetingVoteWidgetFlag { Buttons, Title, Count };

class HUDStateMeetingVoteWidget : public UIWidgetOf<HUDStateMeetingVoteWidgetFlag> {
public:
    void OnInit() override;
    void Show(bool skipAnimation) override;
    void Hide(bool skipAnimation) override;

    void SetPlayer(GamePlayer* player);
    // Can return null, so test the result; the meeting widget attaches null when it clears the
    // box.
    GamePlayer* GetPlayer() const { return playerAttached.Get(); }
    void CancelVote();
    void Vote();
    bool AreButtonsInteractable() const { return buttonsInteractable; }

    engine::Ref<GamePlayer> playerAttached;
    engine::Ref<ui::Button> cancelButton;
    engine::Ref<ui::Button> confirmButton;
    engine::Ref<ui::Text> titleLabel;
    // Empty until assigned, and calling an empty std::function throws, so test it first.
    std::function<void()> onClose;
    bool buttonsInteractable = false;

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void BindButtons();
    void SetButtonsInteractable(bool value);
    engine::Ref<ui::Button> boundCancel_, boundConfirm_;
    int cancelListener_ = 0, confirmListener_ = 0;
    std::string title_;
};
