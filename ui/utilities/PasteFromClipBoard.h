#pragma once
// A paste button: replaces a text field's text with the clipboard's, caret at the end.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

class PasteFromClipBoard : public engine::Component {
public:
    engine::Ref<ui::Button> pasteButton;
    engine::Ref<ui::InputField> inputField;

    void Paste();

protected:
    void OnEnable() override;

private:
    bool registered = false;
};
