#pragma once

#include <string>

#include "platform/engine/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEvent.h"

namespace ui {

// An editable single-line text: focused by a click (or ActivateInputField), it takes the text
// the event system forwards, Backspace deletes the last character, Return or KeypadEnter
// submits and Escape ends editing. The text component shows the text, the placeholder shows
// while it is empty.
class InputField : public Selectable, public IPointerClickHandler {
public:
    engine::Ref<Text> textComponent;
    engine::Ref<Graphic> placeholder;
    int characterLimit = 0;  // 0: no limit (in code points)
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;
    UIEvent<const std::string&> onSubmit;

    const std::string& GetText() const { return text_; }
    void SetText(std::string t);
    void SetTextWithoutNotify(std::string t);
    bool IsFocused() const { return focused_; }
    // Caret position in code points (always at the end after typing).
    int CaretPosition() const { return caret_; }

    void ActivateInputField();
    void DeactivateInputField();
    void AppendText(const std::string& utf8);
    void Backspace();

    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Apply(std::string t, bool notify);
    void UpdateVisuals();
    std::string text_;
    bool focused_ = false;
    int caret_ = 0;
};

}  // namespace ui
