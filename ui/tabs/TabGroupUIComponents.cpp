/*
 * Routes page changes through each page's UIComponent, looked up in OnCreate, instead of switching
 * the page object active.
 */
#include "ui/tabs/TabGroupUIComponents.h"

void TabGroupUIComponents::OnCreate() {
    TabGroup::OnCreate();
    tabsUIComponents.clear();
    for (auto& page : tabsContent) {
        engine::GameObject* g = page.Get();
        // A page with no such component still gets a null entry, so the indexes keep matching
        // tabsContent.
        tabsUIComponents.emplace_back(g ? g->GetComponent<UIComponent>() : nullptr);
    }
}

UIComponent* TabGroupUIComponents::Element(int pageIndex) const {
    if (pageIndex < 0 || pageIndex >= static_cast<int>(tabsUIComponents.size())) return nullptr;
    return tabsUIComponents[static_cast<size_t>(pageIndex)].Get();
}

void TabGroupUIComponents::ShowPage(int pageIndex) {
    if (UIComponent* e = Element(pageIndex)) e->Show(false);
}

void TabGroupUIComponents::HidePage(int pageIndex) {
    if (UIComponent* e = Element(pageIndex)) e->Hide(false);
}
