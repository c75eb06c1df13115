#pragma once
// A tab group whose pages are animated UI elements: pages are shown and hidden through the
// element's own show and hide, so they fade, drop or pop as configured.
#include <vector>

#include "platform/engine/Ref.h"
#include "ui/UIComponent.h"
#include "ui/tabs/TabGroup.h"

class TabGroupUIComponents : public TabGroup {
public:
    std::vector<engine::Ref<UIComponent>> tabsUIComponents;

protected:
    void OnCreate() override;
    void ShowPage(int pageIndex) override;
    void HidePage(int pageIndex) override;
    void NotifyTabChanged(int) override {}

private:
    UIComponent* Element(int pageIndex) const;
};
