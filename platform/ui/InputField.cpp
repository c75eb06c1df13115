#include "platform/ui/InputField.h"

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Utf8.h"
#include "platform/ui/EventSystem.h"

namespace ui {

namespace {

// Drops control characters and cuts to `limit` code points (0: no limit).
std::string Clean(const std::string& s, int limit) {
    std::string out;
    int count = 0;
    for (char32_t cp : render::Utf8::Decode(s)) {
        if (cp < 0x20 || cp == 0x7F) continue;
        if (limit > 0 && count >= limit) break;
        out += render::Utf8::Encode(cp);
        ++count;
    }
    return out;
}

int CodePoints(const std::string& s) { return static_cast<int>(render::Utf8::Decode(s).size()); }

}  // namespace

void InputField::SetText(std::string t) { Apply(std::move(t), true); }

void InputField::SetTextWithoutNotify(std::string t) { Apply(std::move(t), false); }

void InputField::Apply(std::string t, bool notify) {
    t = Clean(t, characterLimit);
    caret_ = CodePoints(t);
    if (t == text_) {
        UpdateVisuals();
        return;
    }
    text_ = std::move(t);
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::UpdateVisuals() {
    if (auto* tc = textComponent.Get()) tc->SetText(text_);
    if (auto* ph = placeholder.Get()) ph->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable() || focused_) return;
    focused_ = true;
    caret_ = CodePoints(text_);
    if (auto* es = EventSystem::Current()) es->SetSelectedGameObject(&GetGameObject());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::AppendText(const std::string& utf8) {
    if (!focused_) return;
    Apply(text_ + utf8, true);
}

void InputField::Backspace() {
    if (!focused_ || text_.empty()) return;
    auto cps = render::Utf8::Decode(text_);
    cps.pop_back();
    std::string t;
    for (char32_t cp : cps) t += render::Utf8::Encode(cp);
    Apply(std::move(t), true);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnUpdate() {
    if (!focused_) return;
    const input::Input& in = input::Input::Current();
    if (in.GetKeyDown(input::KeyCode::Backspace)) Backspace();
    if (in.GetKeyDown(input::KeyCode::Return) || in.GetKeyDown(input::KeyCode::KeypadEnter)) {
        std::string submitted = text_;
        DeactivateInputField();
        onSubmit.Invoke(submitted);
    } else if (in.GetKeyDown(input::KeyCode::Escape)) {
        DeactivateInputField();
    }
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

}  // namespace ui
