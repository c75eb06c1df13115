#pragma once

#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEvent.h"

namespace ui {

// An editable single-line text. A click (or ActivateInputField) focuses it: the window's text
// input starts, typed text (forwarded by the event system) goes in at the caret, replacing the
// selection, and an input method's composition shows at the caret until it is committed. Keys
// while focused: Backspace and Delete, Left and Right, Home and End (with Shift they extend the
// selection), Control with A (select all), C, X and V (copy, cut, paste through the clipboard);
// Return or KeypadEnter submits and Escape ends editing. Losing focus stops the text input, so
// the keys go back to the game. The text component shows the text, the placeholder shows while
// it is empty; a caret and a selection band are drawn over the text while focused.
class InputField : public Selectable, public IPointerClickHandler {
public:
    engine::Ref<Text> textComponent;
    engine::Ref<Graphic> placeholder;
    int characterLimit = 0;  // 0: no limit (in code points)
    engine::Color caretColor{0.1f, 0.1f, 0.1f, 1};
    engine::Color selectionColor{0.66f, 0.81f, 1.0f, 0.6f};
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;
    UIEvent<const std::string&> onSubmit;

    const std::string& GetText() const { return text_; }
    // Replaces the text; the caret goes to the end and the selection is cleared.
    void SetText(std::string t);
    void SetTextWithoutNotify(std::string t);
    bool IsFocused() const { return focused_; }
    // Caret position and selection in code points; the selection runs between the anchor and
    // the caret, either way round.
    int CaretPosition() const { return caret_; }
    int SelectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    int SelectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
    bool HasSelection() const { return caret_ != anchor_; }
    std::string SelectedText() const;
    // Both clamped to the text.
    void SetSelection(int anchor, int caret);
    void SelectAll() { SetSelection(0, Length()); }
    // The composition shown at the caret (empty when none).
    const std::string& Composition() const { return composition_; }

    void ActivateInputField();
    void DeactivateInputField();
    // Typed text: inserted at the caret in place of the selection, up to the limit.
    void AppendText(const std::string& utf8);
    void Backspace();
    void DeleteForward();
    void Copy() const;
    void Cut();
    void Paste();

    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int Length() const;
    void Apply(std::string t, bool notify);
    // Puts `cps` in as the text with the caret at `caret`, no selection, and notifies.
    void Edit(const std::vector<char32_t>& cps, int caret);
    void EraseSelection(std::vector<char32_t>& cps);
    void MoveCaret(int to, bool extend);
    void ReadKeys();
    void UpdateVisuals();
    void PlaceMarks();
    int CaretAt(engine::Vector2 screen, const render::Camera* camera) const;
    Image* Mark(engine::Ref<Image>& mark, const char* name, engine::Color color);
    void SetTextInput(bool on);

    std::string text_;
    std::string composition_;
    bool focused_ = false;
    bool ownsTextInput_ = false;
    int caret_ = 0;
    int anchor_ = 0;
    float blinkStart_ = 0;
    engine::Ref<Image> caretMark_;
    engine::Ref<Image> selectionMark_;
};

}  // namespace ui
