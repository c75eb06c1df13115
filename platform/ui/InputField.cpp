/*
 * Edits one line of text held as UTF-8, decoding it to code points for each change so that the
 * caret and anchor count characters rather than bytes. Typing, deleting, cutting and pasting all
 * build a new code point list and pass it to Edit, which stores it, refreshes the visuals and
 * notifies. Keys are read in the update step, only while focused, and the caret and selection
 * marks are placed in the late update, after those edits. Gaining and losing focus also starts and
 * stops the shared text input.
 */
#include "platform/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "platform/clipboard/Clipboard.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Utf8.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace ui {

namespace {

using CodePoints = std::vector<char32_t>;

// Drops the controls below 0x20 and DEL (0x7F); a space, 0x20, is the first one kept.
bool Kept(char32_t cp) { return cp >= 0x20 && cp != 0x7F; }

std::string Encode(const CodePoints& cps, size_t from = 0, size_t to = std::string::npos) {
    std::string out;
    to = std::min(to, cps.size());
    for (size_t i = from; i < to; ++i) out += render::Utf8::Encode(cps[i]);
    return out;
}

// Drops control characters and cuts to `limit` code points (0: no limit).
CodePoints Clean(const std::string& s, int limit) {
    CodePoints out;
    for (char32_t cp : render::Utf8::Decode(s)) {
        if (!Kept(cp)) continue;
        // Checked after the filter, so dropped characters use up no room: with a limit of 3, "a",
        // newline, "bcd" becomes "abc".
        if (limit > 0 && static_cast<int>(out.size()) >= limit) break;
        out.push_back(cp);
    }
    return out;
}

constexpr float kBlinkPeriod = 1.0f;  // seconds; the caret shows for the first half
constexpr float kCaretWidth = 2.0f;

}  // namespace

int InputField::Length() const { return static_cast<int>(render::Utf8::Decode(text_).size()); }

void InputField::SetText(std::string t) { Apply(std::move(t), true); }

void InputField::SetTextWithoutNotify(std::string t) { Apply(std::move(t), false); }

void InputField::Apply(std::string t, bool notify) {
    const CodePoints cps = Clean(t, characterLimit);
    std::string clean = Encode(cps);
    // The caret moves to the end even when the text turns out to be unchanged.
    caret_ = anchor_ = static_cast<int>(cps.size());
    const bool changed = clean != text_;
    text_ = std::move(clean);
    UpdateVisuals();
    // Listeners run last, when text, caret and visuals already agree, so they can read or set the
    // field again.
    if (changed && notify) onValueChanged.Invoke(text_);
}

// Neither filters nor applies the character limit; callers that add text must have done both.
void InputField::Edit(const CodePoints& cps, int caret) {
    std::string t = Encode(cps);
    caret_ = anchor_ = std::clamp(caret, 0, static_cast<int>(cps.size()));
    // Restarting the blink keeps the caret visible right after a change.
    blinkStart_ = GetEngine().GetTime().UnscaledTime();
    const bool changed = t != text_;
    text_ = std::move(t);
    UpdateVisuals();
    if (changed) onValueChanged.Invoke(text_);
}

std::string InputField::SelectedText() const {
    const CodePoints cps = render::Utf8::Decode(text_);
    return Encode(cps, static_cast<size_t>(SelectionStart()), static_cast<size_t>(SelectionEnd()));
}

void InputField::SetSelection(int anchor, int caret) {
    const int n = Length();
    anchor_ = std::clamp(anchor, 0, n);
    caret_ = std::clamp(caret, 0, n);
    blinkStart_ = GetEngine().GetTime().UnscaledTime();
}

// Changes only the given list and the caret fields; text_ keeps the old text until the caller
// passes the list to Edit. Selecting 2 to 5 in "abcdefg" leaves "abfg" with the caret at 2.
// Without a selection nothing is erased.
void InputField::EraseSelection(CodePoints& cps) {
    const int from = std::clamp(SelectionStart(), 0, static_cast<int>(cps.size()));
    const int to = std::clamp(SelectionEnd(), from, static_cast<int>(cps.size()));
    cps.erase(cps.begin() + from, cps.begin() + to);
    caret_ = anchor_ = from;
}

void InputField::SetTextInput(bool on) {
    // Acting only on a change keeps begin and end calls paired, however often focus code runs.
    if (on == ownsTextInput_) return;
    ownsTextInput_ = on;
    input::Input& in = GetEngine().Slot<input::Input>();
    if (on)
        in.BeginTextInput();
    else
        in.EndTextInput();
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable() || focused_) return;
    // Set before the selection call below, so a nested activation returns at the guard above.
    focused_ = true;
    caret_ = anchor_ = Length();
    composition_.clear();
    blinkStart_ = GetEngine().GetTime().UnscaledTime();
    SetTextInput(true);
    // OnUpdate drops focus when the event system's selected object is another one, so the field
    // must select itself here.
    if (auto* es = EventSystem::Current()) es->SetSelectedGameObject(&GetGameObject());
    UpdateVisuals();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before anything is notified, so a listener that deactivates the field again returns
    // at once and onEndEdit fires once per focus.
    focused_ = false;
    composition_.clear();
    anchor_ = caret_;
    SetTextInput(false);
    UpdateVisuals();
    onEndEdit.Invoke(text_);
}

void InputField::AppendText(const std::string& utf8) {
    if (!focused_) return;
    CodePoints cps = render::Utf8::Decode(text_);
    // Erasing first frees the selected characters for the limit: with a limit of 5 and two letters
    // of "hello" selected, three remain and two may be typed. It also leaves the caret at the
    // insertion point.
    EraseSelection(cps);
    CodePoints typed;
    for (char32_t cp : render::Utf8::Decode(utf8))
        if (Kept(cp)) typed.push_back(cp);
    if (characterLimit > 0) {
        const size_t room = cps.size() < static_cast<size_t>(characterLimit) ? characterLimit - cps.size() : 0;
        if (typed.size() > room) typed.resize(room);
    }
    // Cleared before Edit refreshes the visuals, or the composition would be shown beside the text
    // just inserted.
    composition_.clear();
    const int at = caret_;
    cps.insert(cps.begin() + at, typed.begin(), typed.end());
    Edit(cps, at + static_cast<int>(typed.size()));
}

void InputField::Backspace() {
    if (!focused_) return;
    CodePoints cps = render::Utf8::Decode(text_);
    if (HasSelection()) {
        EraseSelection(cps);
    } else {
        // At the start there is nothing to remove, and returning here also avoids restarting the
        // blink.
        if (caret_ <= 0) return;
        cps.erase(cps.begin() + (caret_ - 1));
        --caret_;
    }
    Edit(cps, caret_);
}

void InputField::DeleteForward() {
    if (!focused_) return;
    CodePoints cps = render::Utf8::Decode(text_);
    if (HasSelection()) {
        EraseSelection(cps);
    } else {
        if (caret_ >= static_cast<int>(cps.size())) return;
        // The caret index stays put, as the following characters move down to it.
        cps.erase(cps.begin() + caret_);
    }
    Edit(cps, caret_);
}

void InputField::Copy() const {
    if (!HasSelection()) return;
    clipboard::SetText(GetEngine(), SelectedText());
}

void InputField::Cut() {
    if (!focused_ || !HasSelection()) return;
    // Must come before the erase, because it reads the selection from the caret and anchor that
    // erasing collapses.
    Copy();
    CodePoints cps = render::Utf8::Decode(text_);
    EraseSelection(cps);
    Edit(cps, caret_);
}

void InputField::Paste() {
    if (!focused_) return;
    // One line: line breaks and tabs become spaces, other control characters go.
    std::string pasted = clipboard::GetText(GetEngine());
    // Replaced here because AppendText would drop these characters and join the words around them.
    // Replacing single bytes cannot damage longer characters, since every byte of a multi-byte
    // UTF-8 sequence is 0x80 or above. A CR LF pair becomes two spaces.
    for (char& c : pasted)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    AppendText(pasted);
}

void InputField::MoveCaret(int to, bool extend) {
    to = std::clamp(to, 0, Length());
    // Keeping the anchor stretches the selection; otherwise both ends land on the target and the
    // selection is gone.
    SetSelection(extend ? anchor_ : to, to);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    if (!focused_) {
        ActivateInputField();
        // Activation refuses a disabled or non-interactable field, and then the click must not
        // move the caret.
        if (!focused_) return;
    }
    const int at = CaretAt(e.position, e.pressEventCamera);
    // A result of -1 means no position could be found, and the caret stays where it was; after a
    // fresh activation that is the end.
    if (at >= 0) MoveCaret(at, false);
}

void InputField::ReadKeys() {
    using input::KeyCode;
    const input::Input& in = GetEngine().Slot<input::Input>();
    if (in.CompositionString() != composition_) {
        composition_ = in.CompositionString();
        UpdateVisuals();
    }
    const bool shift = in.ShiftHeld();
    if (in.ControlHeld()) {
        if (in.GetKeyDown(KeyCode::A)) SelectAll();
        if (in.GetKeyDown(KeyCode::C)) Copy();
        if (in.GetKeyDown(KeyCode::X)) Cut();
        if (in.GetKeyDown(KeyCode::V)) Paste();
    }
    if (in.GetKeyDown(KeyCode::Backspace)) Backspace();
    if (in.GetKeyDown(KeyCode::Delete)) DeleteForward();
    // Without Shift, an arrow first collapses a selection to its edge: with 2 to 5 selected, Left
    // goes to 2 and Right to 5. Otherwise it moves one step, and MoveCaret clamps at both ends.
    if (in.GetKeyDown(KeyCode::LeftArrow)) MoveCaret(HasSelection() && !shift ? SelectionStart() : caret_ - 1, shift);
    if (in.GetKeyDown(KeyCode::RightArrow)) MoveCaret(HasSelection() && !shift ? SelectionEnd() : caret_ + 1, shift);
    if (in.GetKeyDown(KeyCode::Home) || in.GetKeyDown(KeyCode::UpArrow)) MoveCaret(0, shift);
    if (in.GetKeyDown(KeyCode::End) || in.GetKeyDown(KeyCode::DownArrow)) MoveCaret(Length(), shift);
    if (in.GetKeyDown(KeyCode::Return) || in.GetKeyDown(KeyCode::KeypadEnter)) {
        // Copied before deactivation, since an onEndEdit listener may change the text; onSubmit
        // still gets what was entered, and runs after onEndEdit.
        std::string submitted = text_;
        DeactivateInputField();
        onSubmit.Invoke(submitted);
    } else if (in.GetKeyDown(KeyCode::Escape)) {
        DeactivateInputField();
    }
}

void InputField::OnUpdate() {
    if (!focused_) return;
    // Focus moved to another object without telling the field.
    if (auto* es = EventSystem::Current(); es && es->CurrentSelectedGameObject() != &GetGameObject()) {
        DeactivateInputField();
        return;
    }
    ReadKeys();
}

void InputField::OnLateUpdate() {
    Selectable::OnLateUpdate();
    PlaceMarks();
}

void InputField::UpdateVisuals() {
    std::string shown = text_;
    if (focused_ && !composition_.empty()) {
        const CodePoints cps = render::Utf8::Decode(text_);
        // The composition is spliced in for display only: "xy" at caret 2 of "abcd" shows "abxycd"
        // while text_ stays "abcd".
        shown = Encode(cps, 0, static_cast<size_t>(caret_)) + composition_ + Encode(cps, static_cast<size_t>(caret_));
    }
    if (auto* tc = textComponent.Get()) tc->SetText(shown);
    // Tests the shown text, so the placeholder already hides when a composition begins in an empty
    // field.
    if (auto* ph = placeholder.Get()) ph->SetEnabled(shown.empty());
}

// Creates the mark on first need as a child of the text, so it moves with it, and reuses it
// afterwards. Returns null while there is no text rect to attach to.
Image* InputField::Mark(engine::Ref<Image>& mark, const char* name, engine::Color color) {
    if (Image* m = mark.Get()) return m;
    Text* tc = textComponent.Get();
    if (!tc || !tc->GetRectTransform()) return nullptr;
    engine::GameObject* g = engine::GameObject::Create(name, &tc->GetTransform());
    auto* rt = g->AddComponent<RectTransform>();
    // Anchor and pivot at the left middle make an x position count from the text rect's left edge,
    // the same origin LineStart uses.
    rt->SetAnchors({0, 0.5f}, {0, 0.5f});
    rt->SetPivot({0, 0.5f});
    Image* image = g->AddComponent<Image>();
    image->color = color;
    // Lets pointer hits pass through the mark to what lies beneath.
    image->raycastTarget = false;
    mark = engine::Ref<Image>(image);
    return image;
}

// Where the shown text starts inside the text's rect, for its horizontal alignment.
namespace {
float LineStart(const Text& t, float rectWidth, float lineWidth) {
    // Relies on alignments being numbered in rows of left, centre, right. For a rect 200 wide and
    // a line of 80, the start is 0, 60 or 120.
    const int col = static_cast<int>(t.alignment) % 3;
    return col == 0 ? 0.0f : col == 1 ? (rectWidth - lineWidth) * 0.5f : rectWidth - lineWidth;
}
}  // namespace

void InputField::PlaceMarks() {
    Text* tc = textComponent.Get();
    RectTransform* textRect = tc ? tc->GetRectTransform() : nullptr;
    const bool show = focused_ && textRect;
    if (!show) {
        if (Image* c = caretMark_.Get()) c->SetEnabled(false);
        if (Image* s = selectionMark_.Get()) s->SetEnabled(false);
        return;
    }
    const CodePoints cps = render::Utf8::Decode(text_);
    const float rectWidth = textRect->GetRect().width;
    // Measures the displayed text, composition included, because that is the line being aligned.
    const float start = LineStart(*tc, rectWidth, tc->WidthOf(tc->GetText()));
    auto xAt = [&](int i) { return start + tc->WidthOf(Encode(cps, 0, static_cast<size_t>(i))); };
    const float height = static_cast<float>(tc->fontSize) * 1.2f;
    const float now = GetEngine().GetTime().UnscaledTime();
    // With the blink started at 10.0 and the time now 11.2, the remainder is 0.2, under half a
    // period, so the caret shows.
    const bool blinkOn = std::fmod(std::max(0.0f, now - blinkStart_), kBlinkPeriod) < kBlinkPeriod / 2;
    if (Image* c = Mark(caretMark_, "Caret", caretColor)) {
        c->color = caretColor;
        c->SetEnabled(blinkOn && !HasSelection());
        auto* rt = c->GetRectTransform();
        rt->SetSizeDelta({kCaretWidth, height});
        // While composing, the caret sits after the composition rather than before it.
        rt->SetAnchoredPosition({xAt(caret_) + (composition_.empty() ? 0.0f : tc->WidthOf(composition_)), 0});
    }
    if (Image* s = Mark(selectionMark_, "Selection", selectionColor)) {
        s->color = selectionColor;
        s->SetEnabled(HasSelection());
        if (HasSelection()) {
            const float from = xAt(SelectionStart());
            auto* rt = s->GetRectTransform();
            rt->SetSizeDelta({xAt(SelectionEnd()) - from, height});
            rt->SetAnchoredPosition({from, 0});
        }
    }
}

// Measures the text up to each boundary and picks the closest. With boundaries at 0, 10 and 20, an
// x of 14 gives 1. Points left of the line give 0, points past it the last boundary, and a tie
// keeps the earlier one.
int InputField::CaretAt(engine::Vector2 screen, const render::Camera* camera) const {
    Text* tc = textComponent.Get();
    RectTransform* textRect = tc ? tc->GetRectTransform() : nullptr;
    if (!textRect) return -1;
    engine::Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*textRect, screen, camera, &local)) return -1;
    const engine::Rect r = textRect->GetRect();
    const CodePoints cps = render::Utf8::Decode(text_);
    const float x = local.x - r.x - LineStart(*tc, r.width, tc->WidthOf(tc->GetText()));
    // The boundary nearest the point.
    int best = 0;
    float bestDistance = std::fabs(x);
    for (size_t i = 1; i <= cps.size(); ++i) {
        const float d = std::fabs(x - tc->WidthOf(Encode(cps, 0, i)));
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Disabling a focused field counts as ending the edit, so onEndEdit fires here.
    DeactivateInputField();
}

void InputField::OnDestroy() {
    Selectable::OnDestroy();
    // Releases the text input if still held, but without invoking onEndEdit or touching the text
    // and marks, unlike DeactivateInputField.
    if (focused_) {
        focused_ = false;
        SetTextInput(false);
    }
}

}  // namespace ui
