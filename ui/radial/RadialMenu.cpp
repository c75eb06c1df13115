/*
 * Runs a ring of entries steered by touch or mouse. OnInit collects the entries and hides the
 * menu; Show resets the state and records the centre. While visible, each update turns the
 * pointer's offset from that centre into an angle, then into an entry index and a highlight. A
 * release triggers the highlighted entry, or just hides the menu when there is none. Show hides
 * the cursor, and Hide and OnDestroy bring it back.
 */
#include "ui/radial/RadialMenu.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransformUtility.h"
#include "ui/radial/RadialLayoutGroup.h"
#include "ui/radial/RadialMenuEntry.h"

namespace {
constexpr float kRadToDeg = 57.29578f;
// The dead zone is a fraction of the screen height: 1080 / 25 gives 43 in integers.
constexpr int kDeadZoneDivisor = 25;
}  // namespace

void RadialMenu::OnInit() {
    UIComponent::OnInit();
    layoutGroup = GetGameObject().GetComponent<RadialLayoutGroup>();
    entries.clear();
    for (RadialMenuEntry* e : GetGameObject().GetComponentsInChildren<RadialMenuEntry>()) entries.emplace_back(e);
    if (engine::Transform* p = GetTransform().Parent()) rectParent = dynamic_cast<ui::RectTransform*>(p);
    // The canvas is looked for on the topmost object; without one, the conversions use a scale of
    // 1.
    engine::Transform* root = &GetTransform();
    while (root->Parent()) root = root->Parent();
    canvasParent = root->GetGameObject().GetComponent<ui::Canvas>();
    engine::Ref<RadialMenu> self(this);
    for (size_t i = 0; i < entries.size(); ++i) {
        RadialMenuEntry* e = entries[i].Get();
        // An entry's index is its position in entries; SetHighlight and SelectEntry rely on the
        // two being equal.
        e->SetIndex(this, static_cast<int>(i));
        e->SetOnSelected([self] {
            if (RadialMenu* m = self.Get()) m->OnSelectEntry();
        });
    }
    Hide(true);
}

void RadialMenu::Show(bool skipAnimation) {
    UIComponent::Show(skipAnimation);
    mousePressed_ = false;
    shownInFrame_ = GetEngine().GetTime().FrameCount();
    input::Input::Current().SetCursorVisible(false);
    // Both indexes go back to -1 together with the hover states, so the first highlight counts as
    // a change.
    currentEntryIndex = -1;
    previousEntryIndex = -1;
    for (auto& e : entries)
        if (RadialMenuEntry* entry = e.Get()) entry->SetHover(false);
    Center();
}

void RadialMenu::Hide(bool skipAnimation) {
    UIComponent::Hide(skipAnimation);
    input::Input::Current().SetCursorVisible(true);
}

void RadialMenu::OnSelectEntry() { Hide(false); }

void RadialMenu::OnApplicationFocusLost() { Hide(false); }

// The menu can be destroyed while shown, and the cursor would then stay hidden.
void RadialMenu::OnDestroy() {
    UIComponent::OnDestroy();
    input::Input::Current().SetCursorVisible(true);
}

void RadialMenu::Center() {
    const auto& in = input::Input::Current();
    const engine::Vector2 centre{static_cast<float>(in.ScreenWidth() / 2), static_cast<float>(in.ScreenHeight() / 2)};
    ui::RectTransform* parentRect = rectParent.Get();
    engine::Transform* parent = GetTransform().Parent();
    if (parentRect && parent) {
        engine::Vector2 local;
        if (ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parentRect, centre, nullptr, &local))
            GetTransform().SetPosition(parent->TransformPoint({local.x, local.y, 0.0f}));
    }
    // Stored after the move, because Direction and ScreenCentre measure from it. Despite the
    // field's name this is the menu's own anchored position.
    if (ui::RectTransform* rt = GetRectTransform()) initialMousePosition = rt->AnchoredPosition();
}

// Returns -1 without entries, for a direction that is not finite, or inside the dead zone, and
// then leaves angle untouched. Half a sector is added so that each entry sits in the middle of its
// own: with 4 entries, straight up gives 90 + 45 = 135, and 135 / 90 is entry 1. Entry 0 is taken
// to lie to the right.
int RadialMenu::EntryIndexFor(engine::Vector2 direction, int count, float deadZone, float* angle) {
    if (count <= 0 || !std::isfinite(direction.x) || !std::isfinite(direction.y)) return -1;
    if (direction.x * direction.x + direction.y * direction.y < deadZone * deadZone) return -1;
    const float sector = 360.0f / static_cast<float>(count);
    float a = std::atan2(direction.y, direction.x) * kRadToDeg + sector / 2.0f;
    // The sum can be negative: straight down with 4 entries gives -45, which becomes 315 and so
    // entry 3.
    a = std::fmod(a + 360.0f, 360.0f);
    if (angle) *angle = a;
    const int i = static_cast<int>(a / sector);
    // Rounding may lift the quotient to count, which then means the last entry.
    return i < count ? i : count - 1;
}

void RadialMenu::Direction(engine::Vector2 screen) {
    const auto& in = input::Input::Current();
    // Dividing by the canvas scale brings the pointer into the units of the stored centre: at
    // scale 2, screen x 800 becomes 400. A zero scale is passed over, as it cannot divide.
    engine::Vector2 scale{1.0f, 1.0f};
    if (ui::Canvas* c = canvasParent.Get()) {
        const auto s = c->GetTransform().LocalScale();
        if (s.x != 0.0f && s.y != 0.0f) scale = {s.x, s.y};
    }
    currentMouseDirection = engine::Vector2{screen.x / scale.x, screen.y / scale.y} - initialMousePosition;
    const float deadZone = static_cast<float>(in.ScreenHeight() / kDeadZoneDivisor);
    const int index = EntryIndexFor(currentMouseDirection, static_cast<int>(entries.size()), deadZone, &currentAngle);
    SetHighlight(index);
}

void RadialMenu::EvaluatePointer() {
    const auto& in = input::Input::Current();
    if (in.TouchCount() == 0) return;
    // Only the first touch steers.
    Direction(in.GetTouch(0).position);
}

// Reverses the conversion in Direction, so that the centre can be compared with the raw pointer
// position.
engine::Vector2 RadialMenu::ScreenCentre() const {
    engine::Vector2 scale{1.0f, 1.0f};
    if (ui::Canvas* c = canvasParent.Get()) {
        const auto s = c->GetTransform().LocalScale();
        if (s.x != 0.0f && s.y != 0.0f) scale = {s.x, s.y};
    }
    return {initialMousePosition.x * scale.x, initialMousePosition.y * scale.y};
}

// Half the x distance between two opposite corners. Without a rect it gives 0, which EvaluateMouse
// takes as no outer limit.
float RadialMenu::OuterRadius() const {
    ui::RectTransform* rt = GetRectTransform();
    if (!rt) return 0.0f;
    const auto c = rt->GetWorldCorners();
    return std::fabs(c[2].x - c[0].x) / 2.0f;
}

// The mouse: the pointer's direction highlights; a release after a press made while shown
// chooses, or closes the menu when it lies outside the menu's circle; Escape closes it.
void RadialMenu::EvaluateMouse() {
    const auto& in = input::Input::Current();
    if (in.GetKeyDown(input::KeyCode::Escape)) {
        Hide(false);
        return;
    }
    const engine::Vector2 pointer = in.MousePosition();
    // Runs before the release is handled, so a choice uses this frame's direction.
    Direction(pointer);
    // The press of the frame that showed the menu belongs to what opened it.
    if (in.GetMouseButtonDown(0) && GetEngine().GetTime().FrameCount() != shownInFrame_) mousePressed_ = true;
    // Ignores the release of a press that was not recorded, such as the one that opened the menu.
    if (!in.GetMouseButtonUp(0) || !mousePressed_) return;
    mousePressed_ = false;
    const engine::Vector2 fromCentre = pointer - ScreenCentre();
    const float outer = OuterRadius();
    if (outer > 0.0f && fromCentre.x * fromCentre.x + fromCentre.y * fromCentre.y > outer * outer) {
        Hide(false);
        return;
    }
    SelectEntry();
}

void RadialMenu::SetHighlight(int entryIndex) {
    currentEntryIndex = entryIndex;
    // Entries hear only about changes. An index of -1 matches none of them and so clears every
    // hover.
    if (currentEntryIndex == previousEntryIndex) return;
    for (auto& e : entries)
        if (RadialMenuEntry* entry = e.Get()) entry->SetHover(entry->Index() == currentEntryIndex);
    previousEntryIndex = currentEntryIndex;
}

// An index of -1, as in the dead zone, or an entry that no longer exists closes the menu without a
// choice.
void RadialMenu::SelectEntry() {
    const int n = static_cast<int>(entries.size());
    RadialMenuEntry* entry = currentEntryIndex >= 0 && currentEntryIndex < n
                                 ? entries[static_cast<size_t>(currentEntryIndex)].Get()
                                 : nullptr;
    if (!entry) {
        Hide(false);
        return;
    }
    entry->TriggerOnSelected();
}

void RadialMenu::OnUpdate() {
    if (!isVisible) return;
    UIComponent::OnUpdate();
    const auto& in = input::Input::Current();
    // Touches drive the menu while there are any (they also press mouse button 0).
    if (in.TouchCount() > 0) {
        // Forgets an earlier mouse press, so that a button release left over from the touch cannot
        // choose again.
        mousePressed_ = false;
        EvaluatePointer();
        // Only the lifting of the last finger chooses, with the highlight just updated from its
        // final position.
        if (in.TouchCount() == 1 && in.GetTouch(0).phase == input::TouchPhase::Ended) SelectEntry();
        return;
    }
    EvaluateMouse();
}
