#pragma once
// Switches between the pages of a panel with a row of tabs: the chosen tab's page is shown and
// the others hidden; the chosen tab takes the active look and is drawn above the others.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UIEvent.h"

class TabButton;

class TabGroup : public engine::Component {
public:
    // Wires the tabs now when that has not happened yet, then chooses tab `initialTab`.
    void SelectDefaultTab();
    virtual void OnTabClicked(TabButton* tabClicked);
    virtual void ResetTabs();

    TabButton* CurrentTab() const { return currentTab.Get(); }
    // The place of a tab in tabButtons, -1 when it is not there.
    int IndexOf(const TabButton* tab) const;

    std::vector<engine::Ref<engine::GameObject>> tabsContent;
    std::vector<engine::Ref<TabButton>> tabButtons;
    int initialTab = 1;
    engine::Ref<TabButton> currentTab;
    // Told the name of the chosen page's object after each change.
    ui::UIEvent<const std::string&> onTabChanged;
    bool initialized = false;

protected:
    void OnCreate() override;
    void OnStart() override { SelectDefaultTab(); }

    // The chosen tab's page appears; the default makes its object active.
    virtual void ShowPage(int pageIndex);
    virtual void HidePage(int pageIndex);
    virtual void NotifyTabChanged(int pageIndex);
    engine::GameObject* Page(int pageIndex) const;
};
