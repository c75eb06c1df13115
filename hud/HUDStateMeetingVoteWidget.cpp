/*
 * Asks the local player to confirm a vote for the attached player. SetPlayer prepares the title,
 * Show enables the buttons, and either button closes the widget, with Vote first raising the vote
 * event. Setters only store a value and mark it dirty; OnUpdate writes it to the controls and
 * clears the marks. Hide reports the closing through an event and the onClose callback.
 */
#include "hud/HUDStateMeetingVoteWidget.h"

#include "core/EventManager.h"
#include "core/HapticsService.h"
#include "core/audio/AudioManager.h"
#include "core/data/DataService.h"
#include "core/input/InputEvents.h"
#include "core/localization/LocalizationService.h"
#include "core/localization/LocalizedTextExtensions.h"
#include "match/GamePlayer.h"

void HUDStateMeetingVoteWidget::OnInit() {
    UIWidgetOf::OnInit();
    playerAttached.Reset();
    BindButtons();
}

void HUDStateMeetingVoteWidget::OnDestroy() {
    UIWidgetOf::OnDestroy();
    if (ui::Button* b = boundCancel_.Get(); b && cancelListener_) b->onClick.RemoveListener(cancelListener_);
    if (ui::Button* b = boundConfirm_.Get(); b && confirmListener_) b->onClick.RemoveListener(confirmListener_);
}

// Runs every frame as well as at init, because the button fields may be set later. The remembered
// button keeps the same one from being bound twice.
void HUDStateMeetingVoteWidget::BindButtons() {
    engine::Ref<HUDStateMeetingVoteWidget> self(this);
    if (ui::Button* b = cancelButton.Get(); b && b != boundCancel_.Get()) {
        cancelListener_ = b->onClick.AddListener([self] {
            if (auto* w = self.Get()) w->CancelVote();
        });
        boundCancel_ = b;
    }
    if (ui::Button* b = confirmButton.Get(); b && b != boundConfirm_.Get()) {
        confirmListener_ = b->onClick.AddListener([self] {
            if (auto* w = self.Get()) w->Vote();
        });
        boundConfirm_ = b;
    }
}

void HUDStateMeetingVoteWidget::OnUpdate() {
    UIWidgetOf::OnUpdate();
    BindButtons();
    if (IsDirty(HUDStateMeetingVoteWidgetFlag::Buttons)) {
        if (ui::Button* b = cancelButton.Get()) b->interactable = buttonsInteractable;
        if (ui::Button* b = confirmButton.Get()) b->interactable = buttonsInteractable;
    }
    if (IsDirty(HUDStateMeetingVoteWidgetFlag::Title))
        if (ui::Text* t = titleLabel.Get()) t->SetText(title_);
    // Clears the marks only after both have been handled, so a change is written once and not
    // every frame.
    MarkClean();
}

void HUDStateMeetingVoteWidget::SetButtonsInteractable(bool value) {
    buttonsInteractable = value;
    MarkDirty(HUDStateMeetingVoteWidgetFlag::Buttons);
}

// Null detaches the player and leaves the old title; Vote then returns without doing anything.
void HUDStateMeetingVoteWidget::SetPlayer(GamePlayer* player) {
    playerAttached = player;
    if (!player) return;
    // Stays empty if the colour id is unknown, and the title is then built without a colour code.
    std::string code;
    if (auto* data = DataService::Instance())
        if (auto color = data->GetColorById(player->looks.colorId)) code = color->code;
    if (ui::Text* t = titleLabel.Get())
        LocalizedTextExtensions::UpdateLocalizedFontMaterial(*t, FontTargetType::DefaultUI,
                                                             FontMaterialType::PrincipalColorStroke);
    title_ = TranslateOrKey("vote_confirmation", player->name, code);
    MarkDirty(HUDStateMeetingVoteWidgetFlag::Title);
}

void HUDStateMeetingVoteWidget::Show(bool skipAnimation) {
    UIWidgetOf::Show(skipAnimation);
    // CancelVote and Vote leave the buttons disabled, so each showing has to enable them again.
    SetButtonsInteractable(true);
}

void HUDStateMeetingVoteWidget::Hide(bool skipAnimation) {
    // Read before the base call, which can change the visibility.
    const bool wasVisible = IsVisible();
    UIWidgetOf::Hide(skipAnimation);
    if (!wasVisible) return;  // closed once, told once
    if (Singleton<EventManager>::HasInstance()) {
        InputVoteWidgetCloseEvent e;
        RaiseEvent(e);
    }
    if (onClose) onClose();
}

void HUDStateMeetingVoteWidget::CancelVote() {
    // Disabled before hiding, so the buttons do not take another click while the widget closes.
    SetButtonsInteractable(false);
    Hide(false);
}

void HUDStateMeetingVoteWidget::Vote() {
    GamePlayer* player = playerAttached.Get();
    if (!player) return;
    SetButtonsInteractable(false);
    if (Singleton<AudioManager>::HasInstance())
        if (auto* audio = AudioManager::Instance()) audio->Play("Sounds/SFX/SFX_PlayerVoteYes", AudioType::Effect);
    PlayHaptic(haptics::HapticType::LightImpact);
    InputCastVoteEvent e;
    e.targetId = player->id;
    // The vote goes out before Hide, so listeners hear of it ahead of the close event.
    RaiseEvent(e);
    Hide(false);
}
