#pragma once

#include <vector>

#include "platform/engine/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace ui {

class ToggleGroup;

// An on/off control: a click flips it (within a group, turning one on turns the others off,
// and the last one stays on unless the group allows all off). Its graphic is shown while on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    engine::Ref<Graphic> graphic;
    UIEvent<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnCreate() override;
    void OnStart() override { UpdateGraphic(); }
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void UpdateGraphic();
    bool isOn_ = false;
    engine::Ref<ToggleGroup> group_;
};

class ToggleGroup : public engine::Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    bool AnyTogglesOnExcept(const Toggle* except) const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    const std::vector<engine::Ref<Toggle>>& Toggles() const { return toggles_; }

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyToggleOn(Toggle* t, bool notify);
    std::vector<engine::Ref<Toggle>> toggles_;
};

}  // namespace ui
