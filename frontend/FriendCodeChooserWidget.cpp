/*
 * Takes a name, cleans it and saves it as the friend code through the API, or in local storage for
 * a guest. Show can skip the popup and save straight away, while the normal path opens it, listens
 * for Enter and saves from OnTriggerSave. The isSaving flag links the save with OnPopupUpdate,
 * which otherwise sets the state of the save button.
 */
#include "frontend/FriendCodeChooserWidget.h"

#include "core/Censor.h"
#include "core/EventManager.h"
#include "core/StorageKeys.h"
#include "core/StorageManager.h"
#include "online/ApiService.h"
#include "online/UserService.h"
#include "online/UserUpdatedEvent.h"
#include "ui/PopupMessageService.h"

// Masking comes first because it needs the text as typed; filtering first could change the words
// it looks for. If nothing is masked, "Ann_B 7!" becomes "AnnB7!". Bytes of non-ASCII letters fall
// outside the ranges and are dropped, so the result can be empty.
std::string FriendCodeChooserWidget::Clean(const std::string& input) {
    const std::string masked = Censor::Execute(input);
    std::string out;
    for (char c : masked) {
        const bool kept = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '/' ||
                          c == '(' || c == ')' || c == ':' || c == '$' || c == '!';
        if (kept) out += c;
    }
    return out;
}

void FriendCodeChooserWidget::Show(bool skipAnimation) {
    UserService* users = UserService::Instance();
    auto user = users ? users->GetUser() : nullptr;
    // A Discord user with a name is not asked: the name goes into the field, because OnTriggerSave
    // reads its text from there, and the popup is not shown.
    if (user && user->provider == "discord" && !user->name.empty()) {
        if (ui::InputField* input = friendCodeInput.Get()) input->SetTextWithoutNotify(user->name);
        OnTriggerSave();
        return;
    }
    UIPopup::Show(skipAnimation);
}

void FriendCodeChooserWidget::Listen(bool on) {
    if (on == listening_) return;
    if (!on && !Singleton<EventManager>::HasInstance()) return;
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    if (on)
        bus->AddListener(this, &FriendCodeChooserWidget::OnInputEnterEvent);
    else
        bus->RemoveListener(this, &FriendCodeChooserWidget::OnInputEnterEvent);
    listening_ = on;
}

void FriendCodeChooserWidget::OnOpen() {
    UIPopup::OnOpen();
    Listen(true);
    if (ui::InputField* input = friendCodeInput.Get()) input->ActivateInputField();
}

void FriendCodeChooserWidget::OnClose() {
    UIPopup::OnClose();
    Listen(false);
}

void FriendCodeChooserWidget::OnDestroy() {
    UIPopup::OnDestroy();
    Listen(false);
}

void FriendCodeChooserWidget::OnPopupUpdate() {
    // During a save the button stays as OnTriggerSave left it; without this return the text in the
    // field would enable it again.
    if (isSaving) return;
    ui::InputField* input = friendCodeInput.Get();
    if (ui::Button* save = saveButton.Get()) save->interactable = input && !input->GetText().empty();
}

void FriendCodeChooserWidget::OnTriggerSave() {
    ui::InputField* input = friendCodeInput.Get();
    if (!input) return;
    const std::string clean = Clean(input->GetText());
    // The cleaned text is written back, so the field shows what is about to be saved, or turns
    // empty if no character was allowed.
    input->SetTextWithoutNotify(clean);
    if (clean.empty()) return;
    isSaving = true;
    if (ui::Button* save = saveButton.Get()) save->interactable = false;
    UserService* users = UserService::Instance();
    if (!users || !users->IsLoggedIn()) {
        if (StorageManager* store = StorageManager::Instance()) store->SetString(StorageKeys::GuestUserName, clean);
        isSaving = false;
        Hide(false);
        // Raised after the name is stored, so listeners that read the storage get the new one.
        RaiseEvent(UserUpdatedEvent{});
        return;
    }
    ApiService* api = ApiService::Instance();
    if (!api) {
        isSaving = false;
        return;
    }
    // The answer may come after the widget is destroyed. The callbacks then still update the user
    // or show the error, but leave the widget alone.
    engine::Ref<FriendCodeChooserWidget> self(this);
    api->UpdateFriendCode(
        clean,
        [self](const ApiGetUserResponse& answer) {
            if (UserService* u = UserService::Instance(); u && answer.user) u->SetUser(*answer.user, true);
            if (FriendCodeChooserWidget* w = self.Get()) {
                w->isSaving = false;
                w->Hide(false);
            }
        },
        [self](const ApiError& error) {
            if (PopupMessageService* toasts = PopupMessageService::Instance()) toasts->ShowError(error.message);
            if (FriendCodeChooserWidget* w = self.Get()) {
                // Clearing the flag lets OnPopupUpdate enable the button again, and the popup
                // stays open for another try.
                w->isSaving = false;
                if (ui::InputField* field = w->friendCodeInput.Get()) field->ActivateInputField();
            }
        });
}
