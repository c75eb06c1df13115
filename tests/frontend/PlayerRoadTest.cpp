// The front end as a person meets it: clicks and keys through the window's event queue, names
// instead of data keys, screens that lead back home, and layouts that fit at both window sizes.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/data/DataService.h"
#include "frontend/MainMenuWidget.h"
#include "meta/CosmeticRoomEntryInfo.h"
#include "meta/CosmeticRoomWidget.h"
#include "meta/QuestSection.h"
#include "meta/QuestsPopup.h"
#include "meta/ShopScreen.h"
#include "meta/ShopSectionEntry.h"
#include "core/SceneLoadedEvent.h"
#include "core/input/InputService.h"
#include "online/LiveService.h"
#include "online/ShopService.h"
#include "online/UserService.h"
#include "platform/render/Texture.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "ui/UIPopup.h"
#include "tests/frontend/FrontendTestBed.h"
#include "tests/support/BuildScreenshots.h"
#include "tests/support/FrameRegions.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/NodeStandin.h"
#include "tests/support/WindowInput.h"

namespace {

constexpr const char* kUserKey = "uk-7f3c9a2e5b814d60a1c2";  // the stand-in's first user

class PlayerRoadTest : public fetest::FrontendTestBed {
protected:
    void SetUp() override {
        InputService::Instance();  // as the application does: keys turn into menu actions
        gateway = std::make_unique<testsupport::NodeStandin>("server.js", std::vector<std::string>{"--match-port", "7777"});
        ASSERT_TRUE(gateway->Started());
        LiveService::Settings(e).gatewayOverride = gateway->HttpBase() + "/gateway/";
        FrontendTestBed::SetUp();
        SceneLoadedEvent loaded;  // as the scene transition announces it
        loaded.name = ClientSceneTemplates::kMainMenuScene;
        EventManager::Instance()->Trigger(loaded);
        ASSERT_TRUE(Pump([] { return LiveService::Instance()->IsConnected(); }));
        ApiService::Instance()->SetIsShopEnabled(true);
        window = std::make_unique<testsupport::WindowInput>(e, width, height);
        DataService::Instance()->FetchGameData();
        ShopService::Instance()->FetchShopData();
        ASSERT_TRUE(Pump([] { return DataService::Instance()->IsDataLoaded() && ShopService::Instance()->IsDataLoaded(); }));
        menu = Find<MainMenuWidget>();
        ASSERT_NE(menu, nullptr);
        // The notice every run opens with.
        Frames(30);
        if (Named("AlphaTestPopup")) {
            ClickOn("CloseButton");
            ASSERT_FALSE(Named("AlphaTestPopup")) << "the notice closes";
        }
    }
    // Closes the popups that are open with Escape, as a player would.
    void DismissPopups() {
        for (int i = 0; i < 6 && OpenPopup(); ++i) {
            window->Key(SDLK_ESCAPE);
            Frames(30);
        }
        ASSERT_EQ(OpenPopup(), nullptr) << OpenPopup()->GetGameObject().Name();
    }
    UIPopup* OpenPopup() {
        for (auto* p : e.FindObjectsOfType<UIPopup>())
            if (p->GetGameObject().ActiveInHierarchy() && p->IsVisible()) return p;
        return nullptr;
    }
    void TearDown() override { window.reset(); }

    void SignIn() {
        bool done = false;
        ApiService::Instance()->GetUser(
            kUserKey,
            [&](const ApiGetUserResponse& r) {
                if (r.user) {
                    ApiUser user = *r.user;
                    user.packs.clear();  // an unopened pack would be offered at once, over every screen
                    UserService::Instance()->SetUser(user, true);
                }
                done = true;
            },
            [&](const ApiError&) { done = true; });
        ASSERT_TRUE(Pump([&] { return done; }));
        ASSERT_TRUE(UserService::Instance()->IsLoggedIn());
        Frames(30);
        DismissPopups();  // the pack the stand-in user holds is offered at once
    }
    // The active object of that name anywhere in the scene.
    engine::GameObject* Named(const std::string& name) {
        for (auto* rt : e.FindObjectsOfType<ui::RectTransform>())
            if (rt->GetGameObject().Name() == name && rt->GetGameObject().ActiveInHierarchy()) return &rt->GetGameObject();
        return nullptr;
    }
    // Clicks an object by name and lets the screens settle.
    void ClickOn(const std::string& name) {
        engine::GameObject* g = Named(name);
        ASSERT_NE(g, nullptr) << name;
        window->Click(*g);
        Frames(40);
    }
    bool HomeShown() {
        return menu->GetCurrentScreen() == menu->screens.Find(MainMenuWidget::kMainScreen) && Named("ShopButton") &&
               Named("CosmeticsButton") && Named("PlayButton");
    }
    std::vector<std::string> ShownTexts(engine::GameObject& root, bool includeInactive = false) {
        std::vector<std::string> out;
        for (auto* t : root.GetComponentsInChildren<ui::Text>(includeInactive))
            if (includeInactive || t->GetGameObject().ActiveInHierarchy()) out.push_back(t->GetText());
        return out;
    }

    std::unique_ptr<testsupport::NodeStandin> gateway;
    std::unique_ptr<testsupport::WindowInput> window;
    MainMenuWidget* menu = nullptr;
};

TEST_F(PlayerRoadTest, AGuestPressingDailyRewardsIsAskedToLogIn) {
    popups.clear();
    ClickOn("DailyRewardsHeaderButton");
    EXPECT_EQ(popups, std::vector<PopupType>{PopupType::GuestBlocker});
    EXPECT_EQ(menu->GetCurrentScreen(), menu->screens.Find(MainMenuWidget::kMainScreen)) << "no empty screen";

    DismissPopups();
    SignIn();
    ClickOn("DailyRewardsHeaderButton");
    EXPECT_EQ(menu->GetCurrentScreen(), menu->screens.Find("DailyRewardsScreen"));
}

TEST_F(PlayerRoadTest, TheQuestsButtonListsTheSignedInPlayersQuests) {
    SignIn();
    LiveService::Instance()->UpdateAvailableQuests();
    ASSERT_TRUE(Pump([] { return LiveService::Instance()->GetQuests().has_value(); }));
    ClickOn("QuestsButton");
    auto* popup = Find<QuestsPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsVisible());
    std::vector<std::string> shown;
    for (auto* section : popup->GetGameObject().GetComponentsInChildren<QuestSection>())
        if (section->IsVisible())
            for (const auto& q : section->Quests()) shown.push_back(q.name);
    // The stand-in's two quests: one of any mode, one of fishing.
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Play three matches"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Catch five fish"), shown.end());
    testsupport::WriteScreenshot("quests_popup_signed_in");
}

TEST_F(PlayerRoadTest, ClosingTheShopOrTheCosmeticsRoomLeadsBackHome) {
    SignIn();
    ASSERT_TRUE(HomeShown());
    ClickOn("ShopButton");
    EXPECT_EQ(menu->GetCurrentScreen(), menu->screens.Find("ShopScreen"));
    ClickOn("CloseButton");
    EXPECT_TRUE(HomeShown()) << "closing the shop shows the home screen's buttons again";
    EXPECT_FALSE(Named("BackButton"));

    ClickOn("CosmeticsButton");
    EXPECT_EQ(menu->GetCurrentScreen(), menu->screens.Find("CosmeticRoom"));
    window->Key(SDLK_ESCAPE);
    Frames(40);
    EXPECT_TRUE(HomeShown()) << "Escape in the cosmetics room goes home";

    ClickOn("CosmeticsButton");
    ClickOn("CloseButton");
    EXPECT_TRUE(HomeShown());
}

TEST_F(PlayerRoadTest, ShopCardsAndTheCosmeticsRoomShowItemNamesNotDataKeys) {
    SignIn();
    ClickOn("ShopButton");
    Frames(60);
    auto* shop = Find<ShopScreen>();
    ASSERT_NE(shop, nullptr);
    const std::vector<std::string> keys = {"hat_crown", "hair_long", "skin_dark", "pet_dog", "emote_moonwalk"};
    std::vector<std::string> texts = ShownTexts(shop->GetGameObject());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Crown"), texts.end()) << "the crown's card";
    for (const auto& t : texts)
        for (const auto& k : keys) EXPECT_EQ(t.find(k), std::string::npos) << t;
    testsupport::WriteScreenshot("shop_names");
    ClickOn("CloseButton");

    ClickOn("CosmeticsButton");
    auto* room = Find<CosmeticRoomWidget>();
    ASSERT_NE(room, nullptr);
    for (const auto& t : ShownTexts(room->GetGameObject()))
        for (const auto& k : keys) EXPECT_EQ(t.find(k), std::string::npos) << t;
    auto* info = Find<CosmeticRoomEntryInfo>();
    ASSERT_NE(info, nullptr);
    info->SetData(DataService::Instance()->GetCosmeticBySku("hat_crown"));
    Frames(2);
    auto infoTexts = ShownTexts(info->GetGameObject(), true);
    EXPECT_NE(std::find(infoTexts.begin(), infoTexts.end(), "Crown"), infoTexts.end());
}

TEST_F(PlayerRoadTest, AnItemOnceBoughtCannotBeBoughtAgain) {
    SignIn();
    ClickOn("ShopButton");
    Frames(60);
    auto crownCard = [&]() -> ShopSectionEntry* {
        for (auto* entry : Find<ShopScreen>()->GetGameObject().GetComponentsInChildren<ShopSectionEntry>())
            if (entry->sku == "hat_crown" && entry->GetGameObject().ActiveInHierarchy()) return entry;
        return nullptr;
    };
    // The crown bought (item 14 of the stand-in's catalogue), the user update refetches the catalogue.
    bool bought = false;
    ApiService::Instance()->BuyItem(
        14, 1,
        [&](const ApiBuyResponse& r) {
            if (!r.user) return;
            ApiUser user = *r.user;
            user.packs.clear();
            UserService::Instance()->SetUser(user, true);
            bought = true;
        },
        [&](const ApiError&) { bought = true; });
    ASSERT_TRUE(Pump([&] { return bought; }));
    ASSERT_TRUE(Pump([&] {
        auto item = ShopService::Instance()->GetItemBySku("hat_crown");
        return item && !item->can_purchase;
    })) << "the catalogue fetched after the purchase marks the crown as owned";
    Frames(30);
    ASSERT_NE(crownCard(), nullptr);
    popups.clear();
    window->Click(crownCard()->GetGameObject());
    Frames(30);
    EXPECT_TRUE(popups.empty()) << "no buy popup for an owned item";
    testsupport::WriteScreenshot("shop_owned_crown");
}

// Every front-end screen at both window sizes: a screenshot each, and the layout check.
class FrontEndLayoutTest : public PlayerRoadTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        width = GetParam().first;
        height = GetParam().second;
        PlayerRoadTest::SetUp();
    }
};

TEST_P(FrontEndLayoutTest, EveryScreenFitsTheWindow) {
    SignIn();
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    testsupport::LayoutCheckOptions options;
    options.width = width;
    options.height = height;
    for (const auto& [name, screen] : menu->screens.Entries()) {
        SCOPED_TRACE(name);
        menu->ChangeScreen(name);
        Frames(45);
        testsupport::WriteScreenshot("frontend_" + name + "_" + size);
        auto faults = testsupport::CheckLayout(e, options);
        EXPECT_TRUE(faults.empty()) << name << " at " << size << testsupport::Describe(faults);
    }
}

// Each settings list opened by a click covers the fields under it: its rows show their own colour
// and take the clicks there, and a click on a row chooses it.
TEST_P(FrontEndLayoutTest, AnOpenDropdownListIsDrawnOverTheFieldsBelowIt) {
    SignIn();
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    menu->ChangeScreen(MainMenuWidget::kSettingsScreen);
    Frames(45);
    testsupport::LayoutCheckOptions options;
    options.width = width;
    options.height = height;
    for (const char* name : {"TranslationDropdown", "QualityDropdown", "RegionDropdown"}) {
        SCOPED_TRACE(name);
        engine::GameObject* field = Named(name);
        ASSERT_NE(field, nullptr);
        auto* dropdown = field->GetComponent<ui::Dropdown>();
        ASSERT_NE(dropdown, nullptr);
        ClickOn(name);
        ASSERT_TRUE(dropdown->IsExpanded()) << "a click opens the list";
        const auto rows = dropdown->Items();
        ASSERT_GE(rows.size(), 2u);
        const auto& frame = testsupport::Frame(e, testsupport::BuildScreenshotPath(std::string("dropdown_") + name + "_" + size + ".png"));
        for (engine::GameObject* row : rows) {
            auto c = row->GetComponent<ui::RectTransform>()->GetWorldCorners();
            const engine::Vector2 centre{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
            auto hits = ui::EventSystem::Current()->RaycastAll(centre);
            ASSERT_FALSE(hits.empty());
            EXPECT_TRUE(hits.front().gameObject.Get() == row ||
                        hits.front().gameObject.Get()->GetTransform().Parent() == &row->GetTransform())
                << row->Name() << " is not the topmost at its centre";
            // The row's left margin, clear of its label, shows the row's own colour.
            const engine::Color colour = row->GetComponent<ui::Image>()->color;
            const render::Pixel want = render::ToPixel({colour.r, colour.g, colour.b, 1});
            const testsupport::ScreenRegion margin{int(c[0].x) + 2, int(c[0].y) + 4, int(c[0].x) + 6, int(c[2].y) - 4};
            EXPECT_GT(testsupport::ShareOf(frame, margin, want, 4), 0.9f) << row->Name() << " shows what lies behind it";
        }
        auto faults = testsupport::CheckLayout(e, options);
        EXPECT_TRUE(faults.empty()) << name << " open at " << size << testsupport::Describe(faults);
        if (std::string(name) == "TranslationDropdown") {  // the texts stay in English
            ClickOn(name);
            EXPECT_FALSE(dropdown->IsExpanded()) << "a second click closes the list";
            continue;
        }
        const int chosen = dropdown->Value() == 0 ? 1 : 0;
        window->Click(*rows[chosen]);
        Frames(10);
        EXPECT_FALSE(dropdown->IsExpanded()) << "choosing closes the list";
        EXPECT_EQ(dropdown->Value(), chosen);
    }
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, FrontEndLayoutTest,
                         ::testing::Values(std::pair{1920, 1080}, std::pair{1280, 720}),
                         [](const auto& info) { return std::to_string(info.param.first) + "x" + std::to_string(info.param.second); });

}  // namespace
