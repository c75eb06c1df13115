/*
 * Keeps one tab of a row chosen and switches pages to match, pairing tabButtons[i] with
 * tabsContent[i]. A click or SelectDefaultTab ends in OnTabClicked, which records the tab, shows
 * its page and look, has ResetTabs hide and lower the rest, and only then tells the listeners.
 */
#include "ui/tabs/TabGroup.h"

#include "core/Logger.h"
#include "platform/engine/Transform.h"
#include "ui/tabs/TabButton.h"

namespace {
constexpr float kRaisedScale = 1.05f;
constexpr float kScaleSeconds = 0.4f;
}  // namespace

void TabGroup::OnCreate() {
    for (auto& ref : tabButtons) {
        TabButton* tab = ref.Get();
        if (!tab) continue;
        tab->Initialize();
        tab->SetTabGroup(this);
    }
    initialized = true;
}

void TabGroup::SelectDefaultTab() {
    // Covers a call made before the engine has run OnCreate; being virtual, it also lets a
    // subclass build its page list first.
    if (!initialized) OnCreate();
    if (initialTab < 0 || initialTab >= static_cast<int>(tabButtons.size())) {
        Logger::Warning(this, "Default tab {0} is out of range of {1} tabs", initialTab, tabButtons.size());
        return;
    }
    OnTabClicked(tabButtons[static_cast<size_t>(initialTab)].Get());
}

int TabGroup::IndexOf(const TabButton* tab) const {
    for (size_t i = 0; i < tabButtons.size(); ++i)
        if (tab && tabButtons[i].Get() == tab) return static_cast<int>(i);
    return -1;
}

engine::GameObject* TabGroup::Page(int pageIndex) const {
    if (pageIndex < 0 || pageIndex >= static_cast<int>(tabsContent.size())) return nullptr;
    return tabsContent[static_cast<size_t>(pageIndex)].Get();
}

void TabGroup::ShowPage(int pageIndex) {
    if (engine::GameObject* page = Page(pageIndex)) page->SetActive(true);
}

void TabGroup::HidePage(int pageIndex) {
    if (engine::GameObject* page = Page(pageIndex)) page->SetActive(false);
}

void TabGroup::NotifyTabChanged(int pageIndex) {
    if (onTabChanged.ListenerCount() == 0) return;
    engine::GameObject* page = Page(pageIndex);
    if (!page) return;
    // A local copy, so the name stays valid if a listener destroys the page.
    const std::string name = page->Name();
    onTabChanged.Invoke(name);
}

void TabGroup::OnTabClicked(TabButton* tabClicked) {
    if (!tabClicked || tabClicked == currentTab.Get()) return;
    // Set before ResetTabs, which spares the current tab; if set later, the new page would be
    // hidden again.
    currentTab = engine::Ref<TabButton>(tabClicked);
    const int index = IndexOf(tabClicked);
    ShowPage(index);
    tabClicked->SetBackgroundSprite(true);
    tabClicked->AnimateScaleY(1.0f, kRaisedScale, kScaleSeconds);
    tabClicked->GetTransform().SetAsLastSibling();
    ResetTabs();
    NotifyTabChanged(index);
}

void TabGroup::ResetTabs() {
    int sibling = 0;
    for (size_t i = 0; i < tabButtons.size(); ++i) {
        TabButton* tab = tabButtons[i].Get();
        if (!tab || tab == currentTab.Get()) continue;
        HidePage(static_cast<int>(i));
        tab->AnimateScaleY(kRaisedScale, 1.0f, kScaleSeconds);
        tab->SetBackgroundSprite(false);
        // The others are numbered from 0 in list order: with three tabs and the middle one chosen,
        // tabs 0 and 2 take places 0 and 1, and the chosen one stays last.
        tab->GetTransform().SetSiblingIndex(sibling++);
    }
}
