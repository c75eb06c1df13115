/*
 * Runs on/off controls and the groups that keep at most one of them on. State changes asked of a
 * toggle go through Set, which may refuse, then updates the graphic, lets the group turn the
 * others off and calls the listeners last. Both sides hold Refs to each other, and SetGroup keeps
 * the two in step.
 */
#include "platform/ui/Toggle.h"

namespace ui {

void Toggle::OnCreate() {
    Selectable::OnCreate();
    UpdateGraphic();
}

void Toggle::OnDestroy() {
    if (auto* g = group_.Get()) g->Unregister(this);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (auto* old = group_.Get()) old->Unregister(this);
    group_ = engine::Ref<ToggleGroup>(group);
    if (group) {
        group->Register(this);
        // A toggle that joins while on wins: the members already on go off, and their listeners
        // are told.
        if (isOn_) group->NotifyToggleOn(this, true);
    }
}

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    ToggleGroup* group = group_.Get();
    // The last toggle of a group that needs one on stays on.
    if (!on && group && !group->allowSwitchOff && !group->AnyTogglesOnExcept(this)) return;
    // Stored before any listener runs, so a listener that reads IsOn sees the new value. The
    // others' off events come before this toggle's on event.
    isOn_ = on;
    UpdateGraphic();
    if (on && group) group->NotifyToggleOn(this, notify);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::UpdateGraphic() {
    if (auto* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

bool ToggleGroup::AnyTogglesOn() const {
    for (const auto& t : toggles_)
        if (t && t->IsOn()) return true;
    return false;
}

bool ToggleGroup::AnyTogglesOnExcept(const Toggle* except) const {
    for (const auto& t : toggles_)
        if (t && t.Get() != except && t->IsOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& t : toggles_)
        if (t && t->IsOn()) out.push_back(t.Get());
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool old = allowSwitchOff;
    // Without this, Set would refuse to turn off the last toggle that is on.
    allowSwitchOff = true;
    for (const auto& t : toggles_)
        if (t) t->Set(false, notify);
    allowSwitchOff = old;
}

void ToggleGroup::Register(Toggle* t) {
    for (const auto& r : toggles_)
        if (r.Get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    // Also drops entries whose toggle is gone.
    std::erase_if(toggles_, [&](const engine::Ref<Toggle>& r) { return !r || r.Get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    for (const auto& t : toggles_) {
        Toggle* other = t.Get();
        if (!other || other == on || !other->IsOn()) continue;
        other->isOn_ = false;
        other->UpdateGraphic();
        if (notify) other->onValueChanged.Invoke(false);
    }
}

}  // namespace ui
