/*
 * Checks how a tab group chooses a tab and what follows from it: the order of its children, page
 * visibility, sprites, scale and change events. A fixture template builds three tabs with three
 * pages, the tests step frames so that the default tab is selected, then click or call the group
 * and read the state back. Tabs and pages are matched by index, and the cases with an empty entry
 * or an index out of range depend on that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIComponent.h"
#include "ui/tabs/TabButton.h"
#include "ui/tabs/TabGroup.h"
#include "ui/tabs/TabGroupUIComponents.h"

using engine::GameObject;

namespace {

// The group type is a parameter so that one scene serves both TabGroup and TabGroupUIComponents.
// The listener added in Build captures this, so the fixture must not be moved or copied while the
// group can still raise events.
template <class Group>
struct Tabs {
    Group* group = nullptr;
    std::vector<TabButton*> tabs;
    std::vector<GameObject*> pages;
    std::vector<std::string> changes;
    // Two separate sprites: comparing shared pointers compares addresses, so a test can tell which
    // of the two a tab is showing.
    std::shared_ptr<render::Sprite> active = std::make_shared<render::Sprite>();
    std::shared_ptr<render::Sprite> inactive = std::make_shared<render::Sprite>();

    // Three tabs under the group; the middle entry of the array is empty when `gap` is set.
    void Build(engine::Engine& e, bool gap = false, bool uiPages = false) {
        e.Build([&] {
            GameObject* g = e.CreateObject("Group");
            group = g->AddComponent<Group>();
            for (int i = 0; i < 3; ++i) {
                GameObject* t = GameObject::Create("Tab" + std::to_string(i), &g->GetTransform());
                t->AddComponent<ui::RectTransform>();
                t->AddComponent<ui::Image>();
                t->AddComponent<ui::Button>();
                auto* tab = t->AddComponent<TabButton>();
                tab->activeSprite = active;
                tab->unactiveSprite = inactive;
                tabs.push_back(tab);
                // Pages are created outside the group, so Order() sees nothing but tabs.
                GameObject* p = e.CreateObject("Page" + std::to_string(i));
                if (uiPages) {
                    p->AddComponent<ui::RectTransform>();
                    p->AddComponent<ui::CanvasGroup>();
                    p->AddComponent<UIComponent>();
                }
                pages.push_back(p);
                // With a gap, tab 1 still exists and stays in `tabs`, but the group's array holds
                // null in its place. The page is added either way, so the indices of the two
                // arrays still match.
                group->tabButtons.emplace_back(gap && i == 1 ? nullptr : tab);
                group->tabsContent.emplace_back(p);
            }
            // Attached before any frame is stepped, so the selection of the default tab is
            // recorded as well.
            group->onTabChanged.AddListener([this](const std::string& name) { changes.push_back(name); });
        });
    }
    // Reads the names in sibling order, which the group changes on each new choice.
    std::vector<std::string> Order() const {
        std::vector<std::string> out;
        for (auto* t : group->GetTransform().Children()) out.push_back(t->GetGameObject().Name());
        return out;
    }
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (auto* p : pages) out.push_back(p->ActiveSelf());
        return out;
    }
    // Fires the button's own event instead of calling the group, so the way from button to group
    // is tested too.
    void Click(int i) { tabs[static_cast<size_t>(i)]->button->onClick.Invoke(); }
};

TEST(TabGroupTest, DefaultTabThenClicksReorderAndTellListeners) {
    engine::Engine e;
    Tabs<TabGroup> t;
    t.Build(e);
    // 0.6 s, enough for the chosen tab's scale to settle at 1.05.
    e.StepFrames(30, 0.02f);
    EXPECT_EQ(t.group->CurrentTab(), t.tabs[1]);
    EXPECT_EQ(t.Shown(), (std::vector<bool>{false, true, false}));
    // The chosen tab is moved to the end: 0, 1, 2 becomes 0, 2, 1 here, and the click on tab 2
    // below turns that into 0, 1, 2.
    EXPECT_EQ(t.Order(), (std::vector<std::string>{"Tab0", "Tab2", "Tab1"}));
    EXPECT_EQ(t.changes, (std::vector<std::string>{"Page1"}));
    EXPECT_EQ(t.tabs[1]->backgroundImage->sprite, t.active);
    EXPECT_EQ(t.tabs[0]->backgroundImage->sprite, t.inactive);
    EXPECT_NEAR(t.tabs[1]->GetTransform().LocalScale().y, 1.05f, 1e-4f);
    EXPECT_NEAR(t.tabs[0]->GetTransform().LocalScale().y, 1.0f, 1e-4f);

    t.Click(2);
    e.StepFrames(30, 0.02f);
    EXPECT_EQ(t.Shown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(t.Order(), (std::vector<std::string>{"Tab0", "Tab1", "Tab2"}));
    EXPECT_EQ(t.changes, (std::vector<std::string>{"Page1", "Page2"}));
    EXPECT_NEAR(t.tabs[1]->GetTransform().LocalScale().y, 1.0f, 1e-4f);
    EXPECT_NEAR(t.tabs[2]->GetTransform().LocalScale().y, 1.05f, 1e-4f);

    t.Click(2);  // the chosen tab again: nothing
    t.group->SelectDefaultTab();
    t.group->SelectDefaultTab();  // already the default: nothing more
    // Three calls add a single event: only the move from tab 2 back to tab 1 counts as a change.
    EXPECT_EQ(t.changes, (std::vector<std::string>{"Page1", "Page2", "Page1"}));
    EXPECT_EQ(t.Shown(), (std::vector<bool>{false, true, false}));
}

TEST(TabGroupTest, EmptyTabEntryIsSkippedAndBadDefaultIsRefused) {
    engine::Engine e;
    Tabs<TabGroup> t;
    t.group = nullptr;
    t.Build(e, /*gap=*/true);
    // Set after Build but before the first frame, which is early enough for the first selection to
    // use it.
    t.group->initialTab = 2;
    e.StepFrames(2, 0.02f);
    EXPECT_EQ(t.Shown(), (std::vector<bool>{false, true, true}));  // page 1 has no tab: left as is
    EXPECT_EQ(t.Order(), (std::vector<std::string>{"Tab0", "Tab1", "Tab2"}));
    t.group->OnTabClicked(t.tabs[1]);  // not in the array: chosen, but no page to show
    EXPECT_EQ(t.group->CurrentTab(), t.tabs[1]);
    // Page 2 goes off because its tab is no longer the chosen one. Page 1 is on only because its
    // empty entry is passed over, not because its tab was chosen.
    EXPECT_EQ(t.Shown(), (std::vector<bool>{false, true, false}));

    // The array has three entries, so 5 is out of range and the current tab must stay as it is.
    t.group->initialTab = 5;
    t.group->SelectDefaultTab();
    EXPECT_EQ(t.group->CurrentTab(), t.tabs[1]);
}

TEST(TabGroupTest, UiComponentPagesShowAndHideThroughTheirElements) {
    engine::Engine e;
    Tabs<TabGroupUIComponents> t;
    t.Build(e, false, /*uiPages=*/true);
    e.StepFrames(2, 0.02f);
    // The fixture fills only tabButtons and tabsContent, so the group has collected these
    // components from the pages by itself.
    ASSERT_EQ(t.group->tabsUIComponents.size(), 3u);
    std::vector<bool> visible;
    for (auto& c : t.group->tabsUIComponents) visible.push_back(c->IsVisible());
    EXPECT_EQ(visible, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(t.Shown(), (std::vector<bool>{false, true, false}));
    // The default page is shown without an event here, whereas TabGroup reported Page1 for its
    // first selection.
    EXPECT_TRUE(t.changes.empty());
}

}  // namespace
