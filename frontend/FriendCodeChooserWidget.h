#pragma once
// The friend-code chooser: the name that becomes the user's friend code (a guest's is kept on
// the device), filtered for profanity and for allowed characters.
#include <string>

#include "core/input/InputEvents.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "ui/UIPopup.h"

class FriendCodeChooserWidget : public UIPopup {
public:
    engine::Ref<ui::InputField> friendCodeInput;
    engine::Ref<ui::Button> saveButton;
    bool isSaving = false;

    // Profanity masked, then every character outside 0-9 a-z A-Z / ( ) : $ ! removed.
    static std::string Clean(const std::string& input);

    void Show(bool skipAnimation) override;
    void OnTriggerSave();

protected:
    void OnOpen() override;
    void OnClose() override;
    void OnPopupUpdate() override;
    void OnDestroy() override;

private:
    void OnInputEnterEvent(const InputEnterEvent&) { OnTriggerSave(); }
    void Listen(bool on);
    bool listening_ = false;
};
