/*
 * Puts a three-tab group inside an inventory widget and checks that a click on a tab reaches the
 * widget's currentTab, and that hiding and showing the widget puts both back on the default tab.
 * The name the widget reports is that of the page object, not of the tab button.
 */
#include <gtest/gtest.h>

#include <string>

#include "fishing/FishingInventoryWidget.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/tabs/TabButton.h"
#include "ui/tabs/TabGroup.h"

using engine::GameObject;

// The inventory follows its tab group and returns to the default tab when opened again.
TEST(FishingInventoryTabsTest, FollowsTheChosenTabAndReopensOnTheDefault) {
    engine::Engine e;
    FishingInventoryWidget* widget = nullptr;
    TabGroup* group = nullptr;
    e.Build([&] {
        GameObject* w = e.CreateObject("Inventory");
        w->AddComponent<ui::RectTransform>();
        widget = w->AddComponent<FishingInventoryWidget>();
        GameObject* g = GameObject::Create("Tabs", &w->GetTransform());
        group = g->AddComponent<TabGroup>();
        for (const char* name : {"Rods", "Fishes", "Backpacks"}) {
            GameObject* t = GameObject::Create(std::string(name) + "Tab", &g->GetTransform());
            t->AddComponent<ui::Image>();
            t->AddComponent<ui::Button>();
            // Both lists are filled in step because tabs and pages are paired by index: 1 is
            // Fishes, expected on opening, and 2 is Backpacks, clicked below.
            group->tabButtons.emplace_back(t->AddComponent<TabButton>());
            group->tabsContent.emplace_back(GameObject::Create(name, &w->GetTransform()));
        }
    });
    e.StepFrames(2, 0.02f);  // the widget starts hidden
    widget->Show(true);
    EXPECT_EQ(widget->currentTab, "Fishes");
    e.StepFrames(2, 0.02f);
    group->tabButtons[2]->button->onClick.Invoke();
    EXPECT_EQ(widget->currentTab, "Backpacks");
    widget->Hide(true);
    widget->Show(true);
    EXPECT_EQ(widget->currentTab, "Fishes");
    // The group has to agree with the widget, not just the name that the widget keeps.
    EXPECT_EQ(group->CurrentTab(), group->tabButtons[1].Get());
}
