/*
 * Fills the popup from its event and makes sure one answer is acted on. Both buttons and OnClose
 * take the callback out of its member and clear the pair before running it, while answered_ tells
 * OnClose whether a button was already pressed.
 */
#include "ui/ConfirmationPopup.h"

#include "ui/LocalizedFont.h"

namespace {
// A label that is not wired up is skipped.
void SetLabel(const engine::Ref<ui::Text>& label, const std::string& text) {
    if (ui::Text* t = label.Get()) {
        ApplyLocalizedFont(*t, LocalizedFontMaterial::SecondaryColorStroke);
        t->SetText(text);
    }
}
}  // namespace

void ConfirmationPopup::SetPopup(const PopupConfirmationEvent& e) {
    SetLabel(titleText, e.title);
    SetLabel(descriptionText, e.description);
    SetLabel(confirmButtonText, e.confirmButtonText);
    SetLabel(cancelButtonText, e.cancelButtonText);
    OnConfirmAction = e.onConfirm;
    OnCancelAction = e.onCancel;
    // Arms the popup again, so one instance can ask several questions in turn.
    answered_ = false;
}

void ConfirmationPopup::OnConfirmButton() {
    // Set before Hide, so that closing after a confirm is not taken for a cancel.
    answered_ = true;
    auto confirm = std::move(OnConfirmAction);
    OnConfirmAction = nullptr;
    OnCancelAction = nullptr;
    if (confirm) confirm();
    Hide(false);
}

void ConfirmationPopup::OnCancelButton() {
    answered_ = true;
    auto cancel = std::move(OnCancelAction);
    OnConfirmAction = nullptr;
    OnCancelAction = nullptr;
    if (cancel) cancel();
    Hide(false);
}

void ConfirmationPopup::OnClose() {
    UIPopup::OnClose();
    if (answered_) return;
    // Closed without an answer (back key, a hide from outside): that is a cancel, once.
    answered_ = true;
    auto cancel = std::move(OnCancelAction);
    OnConfirmAction = nullptr;
    OnCancelAction = nullptr;
    if (cancel) cancel();
}
