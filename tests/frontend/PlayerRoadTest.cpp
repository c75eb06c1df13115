// The front end as a person meets it: clicks and keys through the window's event queue, names
// instead of data keys, screens that lead back home, and layouts that fit at both window sizes.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <utility>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/data/DataService.h"
#include "core/localization/LocalizationService.h"
#include "frontend/MainMenuWidget.h"
#include "meta/CosmeticRoomEntryInfo.h"
#include "meta/CosmeticRoomWidget.h"
#include "meta/QuestSection.h"
#include "meta/QuestsPopup.h"
#include "meta/ShopScreen.h"
#include "meta/ShopSectionEntry.h"
#include "meta/ShowRewardsPopup.h"
#include "core/SceneLoadedEvent.h"
#include "core/input/InputService.h"
#include "online/LiveService.h"
#include "online/ShopService.h"
#include "online/UserService.h"
#include "platform/render/Texture.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/PopupRequests.h"
#include "ui/UIPopup.h"
#include "tests/frontend/FrontendTestBed.h"
#include "tests/support/BuildScreenshots.h"
#include "tests/support/DrawCensus.h"
#include "tests/support/FrameRegions.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/NodeStandin.h"
#include "tests/support/WindowInput.h"

namespace {

constexpr const char* kUserKey = "uk-7f3c9a2e5b814d60a1c2";  // the stand-in's first user

// Brings up the front end with a gateway, loaded game and shop data and a window whose events the
// tests feed. The player starts as a guest on the home screen with the opening notice closed;
// tests that need an account call SignIn first. The helpers look objects up by name among those
// active at that moment, so a click depends on the right screen being shown already.
class PlayerRoadTest : public fetest::FrontendTestBed {
protected:
    void SetUp() override {
        InputService::Instance();  // as the application does: keys turn into menu actions
        gateway =
            std::make_unique<testsupport::NodeStandin>("server.js", std::vector<std::string>{"--match-port", "7777"});
        ASSERT_TRUE(gateway->Started());
        LiveService::Settings(e).gatewayOverride = gateway->HttpBase() + "/gateway/";
        FrontendTestBed::SetUp();
        SceneLoadedEvent loaded;  // as the scene transition announces it
        loaded.name = ClientSceneTemplates::kMainMenuScene;
        EventManager::Instance()->Trigger(loaded);
        ASSERT_TRUE(Pump([] { return LiveService::Instance()->IsConnected(); }));
        ApiService::Instance()->SetIsShopEnabled(true);
        // The size comes from `width` and `height` of the test bed. A derived fixture that wants
        // another size must set them before it calls this SetUp.
        window = std::make_unique<testsupport::WindowInput>(e, width, height);
        DataService::Instance()->FetchGameData();
        ShopService::Instance()->FetchShopData();
        // Both fetches finish later, through the pump. The tests read item names and shop cards,
        // so they must not start before both sets of data are in.
        ASSERT_TRUE(
            Pump([] { return DataService::Instance()->IsDataLoaded() && ShopService::Instance()->IsDataLoaded(); }));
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
        // One Escape is sent for each popup found, then frames for it to close. The limit of six
        // makes a popup that ignores Escape fail the check below instead of looping for ever.
        for (int i = 0; i < 6 && OpenPopup(); ++i) {
            window->Key(SDLK_ESCAPE);
            Frames(30);
        }
        // The streamed name is evaluated only when the assertion fails, and then OpenPopup() is
        // not null.
        ASSERT_EQ(OpenPopup(), nullptr) << OpenPopup()->GetGameObject().Name();
    }
    // Gives the first popup that is both active in the hierarchy and visible by its own account,
    // or null. With several open, it is the first in search order, which need not be the topmost.
    UIPopup* OpenPopup() {
        for (auto* p : e.FindObjectsOfType<UIPopup>())
            if (p->GetGameObject().ActiveInHierarchy() && p->IsVisible()) return p;
        return nullptr;
    }
    // Lets go of the window input, which was made with the engine `e`, while the rest of the
    // fixture is still there. The gateway stays until the fixture itself is destroyed.
    void TearDown() override { window.reset(); }

    // Fetches the user by key and hands the reply to UserService. Both callbacks set `done`, so an
    // error ends the wait as well, and the login check after it tells success from failure.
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
        // The search goes over rect transforms, so it finds interface objects only. Names such as
        // CloseButton and BackButton occur on more than one screen; the test for being active
        // picks the one on show, and null means that none is.
        for (auto* rt : e.FindObjectsOfType<ui::RectTransform>())
            if (rt->GetGameObject().Name() == name && rt->GetGameObject().ActiveInHierarchy())
                return &rt->GetGameObject();
        return nullptr;
    }
    // Clicks an object by name and lets the screens settle.
    void ClickOn(const std::string& name) {
        // A name that is not on show fails the test here. The assertion returns from this helper
        // only, and its caller carries on with the next statement.
        engine::GameObject* g = Named(name);
        ASSERT_NE(g, nullptr) << name;
        window->Click(*g);
        Frames(40);
    }
    // The current screen alone is not enough: the menu could name home as current while its
    // buttons are still hidden, so three of them must be active too.
    bool HomeShown() {
        return menu->GetCurrentScreen() == menu->screens.Find(MainMenuWidget::kMainScreen) && Named("ShopButton") &&
               Named("CosmeticsButton") && Named("PlayButton");
    }
    // Collects the texts below `root` in the order the component search gives them, empty ones
    // included. With `includeInactive` both the search and the filter let hidden labels through.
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

// Runs the same click twice, first as a guest and then signed in. The guest must get the blocker
// popup and stay on the home screen; the signed-in player must reach the rewards screen.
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
    // Quests are asked for explicitly and waited for, so the popup opened next has its data from
    // the start.
    LiveService::Instance()->UpdateAvailableQuests();
    ASSERT_TRUE(Pump([] { return LiveService::Instance()->GetQuests().has_value(); }));
    ClickOn("QuestsButton");
    auto* popup = Find<QuestsPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsVisible());
    std::vector<std::string> shown;
    // Sections hidden by the popup are passed over, so the names gathered are those a player can
    // see.
    for (auto* section : popup->GetGameObject().GetComponentsInChildren<QuestSection>())
        if (section->IsVisible())
            for (const auto& q : section->Quests()) shown.push_back(q.name);
    // The stand-in's two quests: one of any mode, one of fishing.
    EXPECT_EQ(shown.size(), 2u);
    // The order of the two quests is not fixed here, only that both are there.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Play three matches"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Catch five fish"), shown.end());
    testsupport::WriteScreenshot("quests_popup_signed_in");
}

// Top and bottom of an object's rect in world space (y grows upward).
std::pair<float, float> VerticalSpan(engine::GameObject& g) {
    // Corner 1 gives the top and corner 0 the bottom, returned in that order. An object without a
    // rect transform yields 0 for both.
    auto* rt = dynamic_cast<ui::RectTransform*>(&g.GetTransform());
    if (!rt) return {0, 0};
    auto c = rt->GetWorldCorners();
    return {c[1].y, c[0].y};
}

TEST_F(PlayerRoadTest, TheQuestsPopupStacksItsSectionsAndCountsDownToTheReset) {
    SignIn();
    LiveService::Instance()->UpdateAvailableQuests();
    ASSERT_TRUE(Pump([] { return LiveService::Instance()->GetQuests().has_value(); }));
    ClickOn("QuestsButton");
    Frames(10);
    auto* popup = Find<QuestsPopup>();
    ASSERT_TRUE(popup && popup->IsVisible());
    QuestSection* daily = popup->Section("dailyQuests");
    QuestSection* others = popup->Section("otherQuests");
    ASSERT_TRUE(daily && others && daily->IsVisible() && others->IsVisible());
    testsupport::WriteScreenshot("quests_popup_sections");

    // Each section holds its title and rows; the second starts below the first's last row.
    for (QuestSection* s : {daily, others}) {
        // The half unit in the comparisons below absorbs rounding in the layout. With the last
        // row's bottom at 100, a section bottom of 100.4 passes and one of 100.6 fails, because y
        // grows upward and the section must reach at least as low as its row.
        SCOPED_TRACE(s->GetGameObject().Name());
        const auto [top, bottom] = VerticalSpan(s->GetGameObject());
        ASSERT_FALSE(s->Entries().empty());
        const auto [titleTop, titleBottom] = VerticalSpan(s->headerText->GetGameObject());
        const auto [rowTop, rowBottom] = VerticalSpan(s->Entries().back()->GetGameObject());
        EXPECT_GE(top + 0.5f, titleTop);
        EXPECT_GE(titleBottom + 0.5f, rowTop) << "the title sits above the rows";
        EXPECT_LE(bottom, rowBottom + 0.5f) << "the section encloses its rows";
    }
    const auto dailySpan = VerticalSpan(daily->GetGameObject());
    const auto othersSpan = VerticalSpan(others->GetGameObject());
    const float dailyTop = VerticalSpan(daily->headerText->GetGameObject()).first;
    const float othersTop = VerticalSpan(others->headerText->GetGameObject()).first;
    // The order is judged by the titles and the overlap by the whole sections: the bottom of the
    // daily one must not lie below the top of the other.
    EXPECT_GT(dailyTop, othersTop) << "sections keep the request's order";
    EXPECT_GE(dailySpan.second + 0.5f, othersSpan.first) << "the sections do not overlap";
    EXPECT_EQ(daily->headerText->GetText(), "Daily quests");
    EXPECT_EQ(others->headerText->GetText(), "Quests");

    // "{0} until reset" reads with the time left to the first quest's end in place of {0}.
    for (QuestSection* s : {daily, others}) {
        ASSERT_TRUE(s->sectionTimerDescriptionText);
        const std::string line = s->sectionTimerDescriptionText->GetText();
        const std::string tail = " until reset";
        EXPECT_EQ(line.find("{0}"), std::string::npos) << line;
        // The length must be known to exceed the tail before the substr below, since the unsigned
        // subtraction would otherwise wrap. It also makes sure that something stands in front of "
        // until reset".
        ASSERT_GT(line.size(), tail.size()) << line;
        EXPECT_EQ(line.substr(line.size() - tail.size()), tail);
        // The time left starts with a number, so a first character that is a digit shows that a
        // value was filled in and not just the placeholder removed.
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(line[0]))) << line;
        EXPECT_TRUE(s->sectionTimerDescriptionText->GetGameObject().ActiveInHierarchy());
    }
}

// Screen pixels of an object's rect.
testsupport::ScreenRegion RegionOf(engine::GameObject& g) {
    // World corners are taken as window pixels directly. An object without a rect transform gives
    // an empty region, over which the loops of the callers count nothing.
    auto* rt = dynamic_cast<ui::RectTransform*>(&g.GetTransform());
    if (!rt) return {0, 0, 0, 0};
    auto c = rt->GetWorldCorners();
    // One pixel is taken off on each side, so that edges shared with the surroundings are not
    // counted. Corners at 10.7 and 50.2 give the range from 11 to 49, and the loops treat the
    // upper end as exclusive.
    return {int(c[0].x) + 1, int(c[0].y) + 1, int(c[2].x) - 1, int(c[2].y) - 1};
}

// The settings, profile and friends cards hide the menu room behind them: a frame with the room
// and one without it read the same inside each card.
TEST_F(PlayerRoadTest, TheSettingsProfileAndFriendsCardsHideTheRoomBehindThem) {
    SignIn();
    struct Case {
        const char* button;
        const char* screen;
        std::vector<const char*> cards;
    };
    const Case cases[] = {
        {"SettingsButton", "SettingsScreen", {"Card"}},
        {"ProfileButton", "ProfileScreen", {"Card"}},
        {"FriendsButton", "FriendsScreen", {"Friends", "Requests"}},
    };
    engine::GameObject* room = e.Find("MenuRoom");
    ASSERT_NE(room, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        // Each round starts from home, since the opening buttons are there; the click on
        // BackButton at the end of the round before has to lead back to it.
        ASSERT_TRUE(HomeShown());
        ClickOn(c.button);
        ASSERT_EQ(menu->GetCurrentScreen(), menu->screens.Find(c.screen));
        engine::GameObject* screen = Named(c.screen);
        ASSERT_NE(screen, nullptr);
        std::vector<testsupport::ScreenRegion> regions;
        for (const char* name : c.cards) {
            // The search starts at the screen found above, because two of the screens use the same
            // card name.
            engine::Transform* card = screen->GetTransform().FindBreadthFirst(name);
            ASSERT_NE(card, nullptr) << name;
            regions.push_back(RegionOf(card->GetGameObject()));
        }
        // Both frames are held as values, since the first is still needed after the second has
        // been drawn. Nothing but the room is switched between them, so a differing pixel can be
        // put down to the room.
        const render::Texture withRoom = testsupport::Frame(e);
        room->SetActive(false);
        const render::Texture withoutRoom = testsupport::Frame(e);
        // The room is switched on again before the comparison, so the next case starts with it
        // present.
        room->SetActive(true);
        for (const auto& r : regions) {
            int differing = 0;
            for (int y = r.y0; y < r.y1; ++y)
                for (int x = r.x0; x < r.x1; ++x)
                    differing += withRoom.AtScreen(x, y) == withoutRoom.AtScreen(x, y) ? 0 : 1;
            EXPECT_EQ(differing, 0) << "pixels of the room seen through the card";
        }
        testsupport::WriteScreenshot(std::string("opaque_card_") + c.screen);
        ClickOn("BackButton");
    }
}

// Weighs the channels in whole numbers that add up to 1000, so grey keeps its value and channels
// from 0 to 255 give a result in the same range. Pure green gives 149, pure red 76 and pure blue
// 29.
int Luminance(render::Pixel p) { return (p.r * 299 + p.g * 587 + p.b * 114) / 1000; }

// The settings' drop-down captions stand out from their fields, closed and open.
TEST_F(PlayerRoadTest, TheSettingsDropDownCaptionsReadAgainstTheirFields) {
    SignIn();
    ClickOn("SettingsButton");
    ASSERT_EQ(menu->GetCurrentScreen(), menu->screens.Find(MainMenuWidget::kSettingsScreen));
    // Pixels of a text far in brightness from the field around it: the strokes of its letters.
    auto contrast = [&](const render::Texture& frame, ui::Text& text, engine::GameObject& field) {
        const auto box = RegionOf(field);
        // The field's own colour is read two pixels inside its region, near a corner, where the
        // caption's letters are not expected.
        const int back = Luminance(frame.AtScreen(box.x0 + 2, box.y0 + 2));
        const auto r = RegionOf(text.GetGameObject());
        int far = 0;
        // A pixel counts as part of a letter when its brightness is at least 90 away from the
        // field's. On a field of 40, a pixel of 130 counts and one of 129 does not.
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x) far += std::abs(Luminance(frame.AtScreen(x, y)) - back) >= 90 ? 1 : 0;
        return far;
    };
    for (const char* name : {"TranslationDropdown", "QualityDropdown", "RegionDropdown", "LanguageDropdown"}) {
        SCOPED_TRACE(name);
        engine::GameObject* g = Named(name);
        ASSERT_NE(g, nullptr);
        auto* dropdown = g->GetComponent<ui::Dropdown>();
        ASSERT_TRUE(dropdown && dropdown->captionText);
        ASSERT_FALSE(dropdown->captionText->GetText().empty());
        const render::Texture& closed = testsupport::Frame(e);
        // An empty caption would give no strokes at all, hence the check for text before it. More
        // than 150 such pixels must be found for the caption to pass.
        EXPECT_GT(contrast(closed, *dropdown->captionText, *g), 150)
            << "caption \"" << dropdown->captionText->GetText() << "\"";
    }
    ClickOn("QualityDropdown");
    auto* quality = Named("QualityDropdown")->GetComponent<ui::Dropdown>();
    auto rows = quality->Items();
    ASSERT_FALSE(rows.empty());
    const render::Texture& open = testsupport::Frame(e, testsupport::BuildScreenshotPath("settings_dropdown_open.png"));
    for (auto* row : rows) {
        // Each row serves as the field for its own label, so a label is measured against the
        // background of its row and not against that of the closed drop-down.
        auto* label = row->GetComponentInChildren<ui::Text>();
        ASSERT_NE(label, nullptr);
        EXPECT_GT(contrast(open, *label, *row), 150) << "row \"" << label->GetText() << "\"";
    }
}

// The settings screen's bottom line names the application's version.
TEST_F(PlayerRoadTest, TheSettingsScreenShowsTheVersionLine) {
    // There is no sign-in here, so the version line must be readable for a guest as well.
    ClickOn("SettingsButton");
    ASSERT_EQ(menu->GetCurrentScreen(), menu->screens.Find(MainMenuWidget::kSettingsScreen));
    engine::GameObject* screen = Named("SettingsScreen");
    ASSERT_NE(screen, nullptr);
    engine::Transform* version = screen->GetTransform().FindBreadthFirst("Version");
    ASSERT_NE(version, nullptr);
    ASSERT_TRUE(version->GetGameObject().ActiveInHierarchy());
    auto* label = version->GetGameObject().GetComponentInChildren<ui::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "Version " + ApiService::Instance()->GetAppVersion());
    // Without this the comparison above would also pass for a bare "Version " with nothing behind
    // it.
    EXPECT_FALSE(ApiService::Instance()->GetAppVersion().empty());
    // Drawn: the frame differs where the line stands once the line is gone.
    const auto r = RegionOf(label->GetGameObject());
    // The frame with the label is kept as a value and reused below for the brightness check, after
    // the label has been off and on again.
    const render::Texture with = testsupport::Frame(e, testsupport::BuildScreenshotPath("settings_version_line.png"));
    label->GetGameObject().SetActive(false);
    const render::Texture without = testsupport::Frame(e);
    label->GetGameObject().SetActive(true);
    int differing = 0;
    // Only the label was switched off between the frames, so each pixel that differs inside its
    // region was drawn by the label.
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) differing += with.AtScreen(x, y) == without.AtScreen(x, y) ? 0 : 1;
    EXPECT_GT(differing, 50) << "the letters of the line";
    // Readable: its letters stand far in brightness from what is around them.
    const int back = Luminance(with.AtScreen(r.x0 + 1, r.y0 + 1));
    // The background is the pixel just inside the label's region, and letters are those at least
    // 90 away from it in brightness. The first count proves that something is drawn, this one that
    // it can be told from what lies behind.
    int far = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) far += std::abs(Luminance(with.AtScreen(x, y)) - back) >= 90 ? 1 : 0;
    EXPECT_GT(far, 50) << "the line reads against its background";
}

// Walks three ways home in one run: the shop's close button, Escape in the cosmetics room and that
// room's close button. Each click relies on the step before having brought the home buttons back.
TEST_F(PlayerRoadTest, ClosingTheShopOrTheCosmeticsRoomLeadsBackHome) {
    SignIn();
    ASSERT_TRUE(HomeShown());
    ClickOn("ShopButton");
    EXPECT_EQ(menu->GetCurrentScreen(), menu->screens.Find("ShopScreen"));
    ClickOn("CloseButton");
    EXPECT_TRUE(HomeShown()) << "closing the shop shows the home screen's buttons again";
    // Named sees active objects only, so this says that no back button is on show at home; one may
    // still exist on a hidden screen.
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
    // These are searched for as parts of the shown texts, so a key inside a longer label fails
    // too. Finding "Crown" first makes sure that the shop's cards were really filled.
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
    // The panel is given its item directly instead of through a click on an entry, so only the way
    // it turns data into text is tested.
    info->SetData(DataService::Instance()->GetCosmeticBySku("hat_crown"));
    Frames(2);
    // Hidden labels are included, because nothing in this test opens the panel, and its texts may
    // lie under an inactive object.
    auto infoTexts = ShownTexts(info->GetGameObject(), true);
    EXPECT_NE(std::find(infoTexts.begin(), infoTexts.end(), "Crown"), infoTexts.end());
}

// Buys the item through the service, not through the popup, and waits for the shop's own catalogue
// to change. Only then is the card clicked, as a player would click it.
TEST_F(PlayerRoadTest, AnItemOnceBoughtCannotBeBoughtAgain) {
    SignIn();
    ClickOn("ShopButton");
    Frames(60);
    // The card is looked up anew on each call, because the catalogue fetched after the purchase
    // may bring new entries. It gives null when no active card has that sku.
    auto crownCard = [&]() -> ShopSectionEntry* {
        for (auto* entry : Find<ShopScreen>()->GetGameObject().GetComponentsInChildren<ShopSectionEntry>())
            if (entry->sku == "hat_crown" && entry->GetGameObject().ActiveInHierarchy()) return entry;
        return nullptr;
    };
    // The crown bought (item 14 of the stand-in's catalogue), the user update refetches the catalogue.
    bool bought = false;
    // `bought` means that an answer has come, not that the purchase went through: an error sets it
    // as well. The wait for `can_purchase` further down is what tells the two apart. An answer
    // without a user leaves it false, and the first wait fails.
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
        // The item is tested before its flag, as the lookup may give nothing.
        auto item = ShopService::Instance()->GetItemBySku("hat_crown");
        return item && !item->can_purchase;
    })) << "the catalogue fetched after the purchase marks the crown as owned";
    Frames(30);
    ASSERT_NE(crownCard(), nullptr);
    // Requests made earlier in the test are dropped, so `popups` can hold only what the click on
    // the owned card causes.
    popups.clear();
    window->Click(crownCard()->GetGameObject());
    Frames(30);
    // The two checks look at different things: the popups that were requested, and a popup that
    // stands open however it got there.
    EXPECT_TRUE(popups.empty()) << "no buy popup for an owned item";
    EXPECT_EQ(OpenPopup(), nullptr) << "no buy popup for an owned item, through the timed deal either";
    testsupport::WriteScreenshot("shop_owned_crown");
}

// The stand-in user's one pack is offered, opened by a click on it, and then never offered again:
// not after the user update the opening brings, nor after a daily reward is claimed.
TEST_F(PlayerRoadTest, AnOpenedPackIsNotOfferedAgainAfterAClaim) {
    // Counts single rewards of the type "pack" over all such events. The subscription comes before
    // the user is set, since setting a user with a pack is what brings the first offer.
    int packOffers = 0;
    EventManager::Instance()->Subscribe<ShowRewardsEvent>([&](const ShowRewardsEvent& e) {
        for (const auto& r : e.rewardsToShow) packOffers += r.type == "pack" ? 1 : 0;
    });
    bool done = false;
    // SignIn is not used here because it empties the pack list. This test needs the pack, so the
    // user is set just as the service returned it.
    ApiService::Instance()->GetUser(
        kUserKey,
        [&](const ApiGetUserResponse& r) {
            if (r.user) UserService::Instance()->SetUser(*r.user, true);
            done = true;
        },
        [&](const ApiError&) { done = true; });
    ASSERT_TRUE(Pump([&] { return done; }));
    ASSERT_TRUE(Pump([&] { return Named("ChestButton") != nullptr; })) << "the owned pack is offered";
    EXPECT_EQ(packOffers, 1);
    ClickOn("ChestButton");
    ASSERT_TRUE(Pump([] {
        auto user = UserService::Instance()->GetUser();
        if (!user) return false;
        // An entry may stay in the list with a quantity of 0 after the opening, so the packs count
        // as used up when none has a quantity above 0, whether the list is empty or not.
        for (const auto& p : user->packs)
            if (p.quantity > 0) return false;
        return true;
    })) << "the opening reaches the user record";
    // What the pack held is shown after the opening; each reward confirmed with its OK button.
    auto confirmRewards = [&] {
        // Each pass gives the popup 120 frames to reach its OK button and clicks it if it is
        // there; a pass without the button just waits longer. Twenty passes bound the loop, and it
        // ends early once no popup is open.
        for (int i = 0; i < 20 && OpenPopup(); ++i) {
            Frames(120);
            if (Named("OKButton")) ClickOn("OKButton");
        }
    };
    confirmRewards();
    // The count must stay at 1 and not go back to 0: the first offer was right, and a second one
    // would make it 2.
    EXPECT_EQ(packOffers, 1) << "the opened pack came back after the opening";
    EXPECT_EQ(OpenPopup(), nullptr);
    DismissPopups();
    // Noted before the claim, so that the claim can be recognised as paid by a higher balance,
    // whatever the reward's size.
    const int coins = UserService::Instance()->GetUser()->coins;
    UserService::Instance()->FetchClaimableRewards();
    ClickOn("DailyRewardsHeaderButton");
    ASSERT_EQ(menu->GetCurrentScreen(), menu->screens.Find("DailyRewardsScreen"));
    ASSERT_TRUE(Pump([&] { return Named("ClaimButton") != nullptr; }));
    ClickOn("ClaimButton");
    ASSERT_TRUE(Pump([&] { return UserService::Instance()->GetUser()->coins > coins; })) << "the claim is paid";
    Frames(60);
    confirmRewards();
    // These frames come after the last popup was confirmed, so that an offer that arrives late is
    // still counted.
    Frames(120);
    EXPECT_EQ(packOffers, 1) << "the opened pack came back after the claim";
    EXPECT_EQ(Named("ChestButton"), nullptr);
}

// Once claimed, the daily reward counts down to the next one, less than a day away.
TEST_F(PlayerRoadTest, AClaimedDailyRewardCountsDownLessThanADay) {
    SignIn();
    UserService::Instance()->FetchClaimableRewards();
    ClickOn("DailyRewardsHeaderButton");
    ASSERT_TRUE(Pump([&] { return Named("ClaimButton") != nullptr; }));
    ClickOn("ClaimButton");
    ui::Text* label = nullptr;
    // The label is looked up on each pass, as it may not be active until the claim has been
    // answered. `label` keeps the last result, which is not null once the wait has succeeded.
    ASSERT_TRUE(Pump([&] {
        engine::GameObject* g = Named("ClaimTimerLabel");
        label = g ? g->GetComponent<ui::Text>() : nullptr;
        return label && !label->GetText().empty();
    })) << "the timer shows after the claim";
    const std::string text = label->GetText();
    // A text with days in it, such as "1d 0h", contains "d " and would mean a day or more. Below
    // one hour there is no "h " either, and the check on the hours is then skipped.
    EXPECT_EQ(text.find("d "), std::string::npos) << text;
    const size_t h = text.find("h ");
    if (h != std::string::npos) {
        // Walks back over the digits in front of the "h". In "23h 59m" the h is at 2 and start
        // reaches 0, so 23 is read and passes; 24 would fail.
        size_t start = h;
        while (start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1]))) --start;
        EXPECT_LT(std::stoi(text.substr(start, h - start)), 24) << text;
    }
    testsupport::WriteScreenshot("daily_rewards_claimed");
}

// In every translation the settings offer, no screen or popup of the menu shows a data key in
// place of its text, nor an English text the chosen language has its own words for.
TEST_F(PlayerRoadTest, EveryTextOfEveryScreenIsInTheChosenLanguage) {
    SignIn();
    LiveService::Instance()->UpdateAvailableQuests();
    ASSERT_TRUE(Pump([] { return LiveService::Instance()->GetQuests().has_value(); }));
    LocalizationService* words = LocalizationService::Instance();
    ASSERT_TRUE(words->defaultLanguage);
    // Maps data keys to English texts. It serves as the measure for both faults: a key that is
    // shown and an English text that is shown.
    const auto& english = words->defaultLanguage->translations;
    menu->ChangeScreen(MainMenuWidget::kSettingsScreen);
    Frames(45);
    auto* translations = Named("TranslationDropdown")->GetComponent<ui::Dropdown>();
    const size_t count = translations->Options().size();
    ASSERT_GE(count, 4u) << "English and three others";
    // Each opened place: the screen to show first, then the button that opens it (none: the screen).
    struct Place {
        // The order of the two is also the order of opening: the screen is changed first, and the
        // button is then looked for on it.
        const char* screen;
        const char* button;
    };
    const Place places[] = {
        {MainMenuWidget::kMainScreen, nullptr},
        {"ShopScreen", nullptr},
        {"CosmeticRoom", nullptr},
        {"DailyRewardsScreen", nullptr},
        {MainMenuWidget::kSettingsScreen, nullptr},
        {MainMenuWidget::kProfileScreen, nullptr},
        {"FriendsScreen", nullptr},
        {MainMenuWidget::kPartyScreen, nullptr},
        {MainMenuWidget::kMainScreen, "QuestsButton"},
        {MainMenuWidget::kMainScreen, "HowToPlayButton"},
        {MainMenuWidget::kMainScreen, "PlayButton"},
        {"ShopScreen", "TimedDeal<0>"},
    };
    // Option 0 is left out, as the English texts are what the others are measured against. The
    // check on the language code below makes sure that no other option leads back to English.
    for (size_t i = 1; i < count; ++i) {
        menu->ChangeScreen(MainMenuWidget::kSettingsScreen);
        Frames(45);
        ClickOn("TranslationDropdown");
        auto rows = translations->Items();
        // With as many rows as options, row i stands for option i, and the click chooses the
        // language meant.
        ASSERT_EQ(rows.size(), count);
        window->Click(*rows[i]);
        Frames(30);
        ASSERT_TRUE(words->currentLanguage);
        const std::string language = words->currentLanguage->code;
        ASSERT_NE(language, "EN");
        const auto& own = words->currentLanguage->translations;
        // The set of texts the chosen language uses anywhere. Some words are the same in both
        // languages, and a text found in this set is not held against the screen.
        std::set<std::string> ownTexts;
        for (const auto& [key, text] : own) ownTexts.insert(text);
        // Names what is wrong with a text, or gives an empty string. Say a key "play" has the
        // English "Play" and the translation "Jouer": "play" on the screen is reported as the key
        // itself and "Play" as English for that key. "Play" passes if the language uses it for
        // some other key, and a key the language has no text for is not reported at all.
        auto fault = [&](const std::string& text) -> std::string {
            if (text.empty()) return "";
            if (auto it = english.find(text); it != english.end() && it->second != text) return "the key itself";
            for (const auto& [key, value] : english) {
                if (value != text || ownTexts.count(text)) continue;
                if (auto it = own.find(key); it != own.end() && it->second != value) return "English for " + key;
            }
            return "";
        };
        for (const Place& place : places) {
            const std::string where = std::string(place.screen) + (place.button ? std::string(" ") + place.button : "");
            SCOPED_TRACE(language + " " + where);
            menu->ChangeScreen(place.screen);
            Frames(45);
            // For a plain screen its own object is searched. With a button, the popup it opens
            // takes over as root, so the screen behind is not checked a second time.
            engine::GameObject* root = &menu->screens.Find(place.screen)->GetGameObject();
            if (place.button) {
                ClickOn(place.button);
                Frames(20);
                UIPopup* popup = OpenPopup();
                ASSERT_NE(popup, nullptr) << where << " opens nothing";
                root = &popup->GetGameObject();
            }
            for (const std::string& text : ShownTexts(*root)) {
                const std::string why = fault(text);
                EXPECT_EQ(why, "") << "\"" << text << "\" in " << where << " (" << language << ")";
            }
            // The popup is closed before the next place is opened; otherwise it could be mistaken
            // for the one the next button opens.
            if (place.button) DismissPopups();
        }
    }
}

// With the frame-rate read-out switched on in the settings, no menu screen has a button under it.
TEST_F(PlayerRoadTest, TheFrameRateReadoutCoversNoButtonOfTheMenu) {
    SignIn();
    ClickOn("SettingsButton");
    ClickOn("FpsToggle");
    engine::GameObject* readout = Named("FPSTxt");
    ASSERT_NE(readout, nullptr) << "the toggle shows the read-out";
    // Measured once, before the screens change, and then compared with the buttons of each screen.
    const auto box = RegionOf(*readout);
    for (const auto& [name, screen] : menu->screens.Entries()) {
        SCOPED_TRACE(name);
        menu->ChangeScreen(name);
        Frames(45);
        for (auto* b : e.FindObjectsOfType<ui::Button>()) {
            if (!b->GetGameObject().ActiveInHierarchy()) continue;
            const auto r = RegionOf(b->GetGameObject());
            // Two rectangles are apart when they are separate along at least one axis. Edges that
            // touch count as apart: a read-out that ends at x 50 is clear of a button that starts
            // at 50.
            const bool apart = r.x1 <= box.x0 || box.x1 <= r.x0 || r.y1 <= box.y0 || box.y1 <= r.y0;
            EXPECT_TRUE(apart) << "the read-out lies over " << b->GetGameObject().Name();
        }
    }
    testsupport::WriteScreenshot("menu_fps_readout");
}

// Every way out of every menu screen and popup leaves a whole menu: the screen the menu names as
// current is shown, home shows its buttons, and no popup is left open.
TEST_F(PlayerRoadTest, EveryWayOutOfEveryScreenAndPopupLeavesTheMenuWhole) {
    SignIn();
    LiveService::Instance()->UpdateAvailableQuests();
    ASSERT_TRUE(Pump([] { return LiveService::Instance()->GetQuests().has_value(); }));
    struct Opener {
        const char* button;
        const char* screen;  // none: the button opens a popup
    };
    const Opener openers[] = {
        {"PartyButton", "PartyScreen"},
        {"FriendsButton", "FriendsScreen"},
        {"ShopButton", "ShopScreen"},
        {"CosmeticsButton", "CosmeticRoom"},
        {"DailyRewardsHeaderButton", "DailyRewardsScreen"},
        {"SettingsButton", MainMenuWidget::kSettingsScreen},
        {"ProfileButton", MainMenuWidget::kProfileScreen},
        {"QuestsButton", nullptr},
        {"HowToPlayButton", nullptr},
        {"PlayButton", nullptr},
    };
    UIWidget* home = menu->screens.Find(MainMenuWidget::kMainScreen);
    // Gives the first thing wrong with the menu as text, or an empty string. The order matters:
    // the null check has to come before the screen is asked whether it is visible, and the home
    // buttons are asked for only when home is the current screen.
    auto whole = [&]() -> std::string {
        UIWidget* current = menu->GetCurrentScreen();
        if (!current) return "no current screen";
        if (!current->IsVisible() || !current->GetGameObject().ActiveInHierarchy())
            return "the current screen " + current->GetGameObject().Name() + " is hidden";
        if (current == home && !HomeShown()) return "home without its buttons";
        if (UIPopup* p = OpenPopup()) return "the popup " + p->GetGameObject().Name() + " is left open";
        return "";
    };
    auto isCloser = [](const std::string& name) {
        return name == "CloseButton" || name == "BackButton" || name == "ExitButton" || name == "CancelButton";
    };
    // The closing buttons of what is open: by name, in child order.
    auto closers = [&](engine::GameObject& root) {
        // Only active buttons are taken, so the number of entries is the number of closing buttons
        // a player could press at that moment.
        std::vector<ui::Button*> out;
        for (auto* b : root.GetComponentsInChildren<ui::Button>())
            if (b->GetGameObject().ActiveInHierarchy() && isCloser(b->GetGameObject().Name())) out.push_back(b);
        return out;
    };
    // Goes home first, so that each way out is tried from the same start. It gives the object that
    // opened, or null when the expected screen is not the current one or no popup came up.
    auto open = [&](const Opener& o) -> engine::GameObject* {
        menu->ChangeScreen(MainMenuWidget::kMainScreen);
        Frames(40);
        ClickOn(o.button);
        Frames(20);
        if (!o.screen) {
            UIPopup* p = OpenPopup();
            return p ? &p->GetGameObject() : nullptr;
        }
        UIWidget* w = menu->screens.Find(o.screen);
        return w && menu->GetCurrentScreen() == w ? &w->GetGameObject() : nullptr;
    };
    int ways = 0;
    for (const Opener& o : openers) {
        SCOPED_TRACE(o.button);
        engine::GameObject* root = open(o);
        ASSERT_NE(root, nullptr) << o.button << " opens nothing";
        // Copied, because `root` is set again for each way out and the messages below still need
        // the name.
        const std::string what = root->Name();
        const size_t buttons = closers(*root).size();
        // Its own buttons, the header's back button for screens, and Escape.
        for (size_t i = 0; i <= buttons + 1; ++i) {
            // The index covers the own buttons first, then the header's button, then Escape. For a
            // screen with 2 closing buttons, 0 and 1 are those, 2 is the header and 3 is Escape. A
            // popup skips the header's turn.
            const bool header = i == buttons, escape = i == buttons + 1;
            if (header && !o.screen) continue;
            // The way tried before has closed it, so the screen or popup is opened again for each
            // one.
            root = open(o);
            ASSERT_NE(root, nullptr);
            std::string way;
            if (escape) {
                way = "Escape";
                window->Key(SDLK_ESCAPE);
            } else if (header) {
                way = "the header's back button";
                engine::GameObject* back = nullptr;
                // Only the header is searched, as the screen itself may have a button of the same
                // name, which is already among its own closing buttons.
                for (auto* b : menu->header->GetGameObject().GetComponentsInChildren<ui::Button>())
                    if (b->GetGameObject().Name() == "BackButton" && b->GetGameObject().ActiveInHierarchy())
                        back = &b->GetGameObject();
                ASSERT_NE(back, nullptr) << what << ": no back button in the header";
                window->Click(*back);
            } else {
                // Collected again after the reopening, not kept from the first time. The index
                // holds only as long as each opening shows the same closing buttons in the same
                // order.
                ui::Button* b = closers(*root)[i];
                way = b->GetGameObject().Name() + " #" + std::to_string(i);
                window->Click(b->GetGameObject());
            }
            Frames(40);
            ++ways;
            EXPECT_EQ(whole(), "") << what << " closed by " << way;
            // A button must lead away from its screen, whereas Escape on a screen is only asked to
            // leave the menu whole. A popup that stays open is caught by `whole` already.
            if (o.screen && !escape) {
                EXPECT_NE(menu->GetCurrentScreen(), menu->screens.Find(o.screen))
                    << what << ": " << way << " left it open";
            }
        }
    }
    // Guards against a search that finds too few buttons. Seven screens with the header and Escape
    // make 14 ways and three popups with Escape make 3, so passing 20 takes at least four closing
    // buttons of their own among them.
    EXPECT_GT(ways, 20);
}

// Every front-end screen at both window sizes: a screenshot each, and the layout check.
class FrontEndLayoutTest : public PlayerRoadTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The size has to be set before the call, because PlayerRoadTest::SetUp creates the window
    // with it and lays out the first screens.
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
    // The check is told the same size that the window was made with; a different one would judge
    // the layout against the wrong edges.
    options.width = width;
    options.height = height;
    // Goes through the menu's own table of screens, so a screen added there is covered without a
    // change to this test.
    for (const auto& [name, screen] : menu->screens.Entries()) {
        SCOPED_TRACE(name);
        menu->ChangeScreen(name);
        Frames(45);
        testsupport::WriteScreenshot("frontend_" + name + "_" + size);
        auto faults = testsupport::CheckLayout(e, options);
        EXPECT_TRUE(faults.empty()) << name << " at " << size << testsupport::Describe(faults);
        // A second look besides the layout check: the census has a fault list of its own, and both
        // lists must be empty.
        const auto census = testsupport::TakeDrawCensus(e);
        EXPECT_TRUE(census.faults.empty()) << name << " at " << size << testsupport::Describe(census.faults);
    }
}

// The popups a player opens from the menu's screens, at both window sizes.
TEST_P(FrontEndLayoutTest, EveryPopupOpenedFromTheMenuFitsTheWindow) {
    SignIn();
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    testsupport::LayoutCheckOptions options;
    options.width = width;
    options.height = height;
    struct Case {
        const char* screen;
        const char* button;
    };
    const Case cases[] = {
        {MainMenuWidget::kMainScreen, "PlayButton"},   {MainMenuWidget::kMainScreen, "HowToPlayButton"},
        {MainMenuWidget::kMainScreen, "QuestsButton"}, {"ProfileScreen", "AvatarButton"},
        {"FriendsScreen", "AddFriendButton"},
    };
    // Asked for and waited for ahead of the loop, so that the quests popup is measured with its
    // rows in it.
    LiveService::Instance()->UpdateAvailableQuests();
    ASSERT_TRUE(Pump([] { return LiveService::Instance()->GetQuests().has_value(); }));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        menu->ChangeScreen(c.screen);
        Frames(45);
        ClickOn(c.button);
        Frames(20);
        // The stand-in user's unopened pack may be offered over the screens meanwhile.
        UIPopup* popup = nullptr;
        // OpenPopup is not used here because it would also return a rewards popup. That type is
        // skipped, so what remains is the popup opened by the button.
        for (auto* p : e.FindObjectsOfType<UIPopup>())
            if (p->GetGameObject().ActiveInHierarchy() && p->IsVisible() && !dynamic_cast<ShowRewardsPopup*>(p))
                popup = p;
        ASSERT_NE(popup, nullptr) << c.button << " opens a popup";
        const std::string shot = std::string("popup_") + popup->GetGameObject().Name() + "_" + size;
        testsupport::WriteScreenshot(shot);
        auto faults = testsupport::CheckLayout(e, options);
        EXPECT_TRUE(faults.empty()) << popup->GetGameObject().Name() << " at " << size << testsupport::Describe(faults);
        const auto census = testsupport::TakeDrawCensus(e);
        EXPECT_TRUE(census.faults.empty())
            << popup->GetGameObject().Name() << " at " << size << testsupport::Describe(census.faults);
        // Closes the popup before the next case and is itself tested: this popup has to be hidden
        // after a single Escape.
        window->Key(SDLK_ESCAPE);
        Frames(30);
        EXPECT_FALSE(popup->IsVisible()) << popup->GetGameObject().Name() << " closes with Escape";
    }
}

// The same screens in each translation the settings offer, chosen there by a click.
TEST_P(FrontEndLayoutTest, EveryScreenFitsTheWindowInEveryTranslation) {
    SignIn();
    // A daily reward is due, so the header shows its badge beside every translated caption.
    UserService::Instance()->FetchClaimableRewards();
    ASSERT_TRUE(Pump([&] {
        engine::GameObject* badge = Named("DailyRewardsNotifications");
        // The badge object being active does not suffice, since the mark itself sits in its
        // Container child; that child has to be on show as well.
        engine::Transform* box = badge ? badge->GetTransform().Find("Container") : nullptr;
        return box && box->GetGameObject().ActiveInHierarchy();
    })) << "the daily rewards badge";
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    testsupport::LayoutCheckOptions options;
    options.width = width;
    options.height = height;
    menu->ChangeScreen(MainMenuWidget::kSettingsScreen);
    Frames(45);
    auto* translations = Named("TranslationDropdown")->GetComponent<ui::Dropdown>();
    const size_t count = translations->Options().size();
    ASSERT_GE(count, 2u);
    // Starts at 1, as option 0 is the language the menu starts with, and the test of every screen
    // above has covered that one.
    for (size_t i = 1; i < count; ++i) {
        menu->ChangeScreen(MainMenuWidget::kSettingsScreen);
        Frames(45);
        ClickOn("TranslationDropdown");
        auto rows = translations->Items();
        ASSERT_EQ(rows.size(), count);
        window->Click(*rows[i]);
        Frames(30);
        // Confirms that the click landed on the intended row; otherwise the screens would be
        // checked in a wrong language under the right name.
        ASSERT_EQ(translations->Value(), static_cast<int>(i));
        const std::string language = translations->Options()[i].text;
        for (const auto& [name, screen] : menu->screens.Entries()) {
            SCOPED_TRACE(language + " " + name);
            menu->ChangeScreen(name);
            Frames(45);
            testsupport::Frame(e);  // drawn, so the canvas has its size for this window
            auto faults = testsupport::CheckLayout(e, options);
            // A picture is written only when something is wrong, as there is one round for each
            // language, screen and window size. The index stands in the file name in place of the
            // language's displayed name.
            if (!faults.empty())
                testsupport::WriteScreenshot("frontend_" + name + "_" + size + "_" + std::to_string(i));
            EXPECT_TRUE(faults.empty()) << name << " in " << language << " at " << size
                                        << testsupport::Describe(faults);
        }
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
    for (const char* name : {"TranslationDropdown", "QualityDropdown", "RegionDropdown", "LanguageDropdown"}) {
        SCOPED_TRACE(name);
        engine::GameObject* field = Named(name);
        ASSERT_NE(field, nullptr);
        auto* dropdown = field->GetComponent<ui::Dropdown>();
        ASSERT_NE(dropdown, nullptr);
        ClickOn(name);
        ASSERT_TRUE(dropdown->IsExpanded()) << "a click opens the list";
        const auto rows = dropdown->Items();
        ASSERT_GE(rows.size(), 2u);
        const auto& frame = testsupport::Frame(
            e, testsupport::BuildScreenshotPath(std::string("dropdown_") + name + "_" + size + ".png"));
        for (engine::GameObject* row : rows) {
            auto c = row->GetComponent<ui::RectTransform>()->GetWorldCorners();
            const engine::Vector2 centre{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
            // Asks for what lies under the centre of the row. The first hit is taken as the
            // topmost one, the object that would receive a click there.
            auto hits = ui::EventSystem::Current()->RaycastAll(centre);
            ASSERT_FALSE(hits.empty());
            // The row's label may lie over its centre, so a direct child of the row is accepted as
            // well as the row itself.
            EXPECT_TRUE(hits.front().gameObject.Get() == row ||
                        hits.front().gameObject.Get()->GetTransform().Parent() == &row->GetTransform())
                << row->Name() << " is not the topmost at its centre";
            // The row's left margin, clear of its label, shows the row's own colour.
            const engine::Color colour = row->GetComponent<ui::Image>()->color;
            // The alpha is put at 1, so the pixel wanted is the row's full colour. A row drawn
            // half transparent would mix with the field beneath and miss it.
            const render::Pixel want = render::ToPixel({colour.r, colour.g, colour.b, 1});
            // A strip four pixels wide, from 2 to 6 inside the left edge and 4 away from the top
            // and bottom. More than nine tenths of it must be within 4 of the row's colour.
            const testsupport::ScreenRegion margin{int(c[0].x) + 2, int(c[0].y) + 4, int(c[0].x) + 6, int(c[2].y) - 4};
            EXPECT_GT(testsupport::ShareOf(frame, margin, want, 4), 0.9f)
                << row->Name() << " shows what lies behind it";
        }
        // Just under the list, whatever lies there is told apart from a row: no extra row appears.
        {
            // Reads a band from 12 to 4 pixels below the last row, 10 in from its sides. The
            // tolerance is wider here, 12 instead of 4, so that colours merely close to the row's
            // count against it too; they must fill less than half of the band.
            const auto c = rows.back()->GetComponent<ui::RectTransform>()->GetWorldCorners();
            const engine::Color colour = rows.back()->GetComponent<ui::Image>()->color;
            const render::Pixel row = render::ToPixel({colour.r, colour.g, colour.b, 1});
            const testsupport::ScreenRegion below{int(c[0].x) + 10, int(c[0].y) - 12, int(c[2].x) - 10,
                                                  int(c[0].y) - 4};
            EXPECT_LT(testsupport::ShareOf(frame, below, row, 12), 0.5f)
                << name << ": the field under the list reads as a row";
        }
        auto faults = testsupport::CheckLayout(e, options);
        EXPECT_TRUE(faults.empty()) << name << " open at " << size << testsupport::Describe(faults);
        // This list is closed with a second click and no row is chosen, so it leaves the loop
        // round before the part that changes the value.
        if (std::string(name) == "TranslationDropdown") {  // the texts stay in English
            ClickOn(name);
            EXPECT_FALSE(dropdown->IsExpanded()) << "a second click closes the list";
            continue;
        }
        // Picks a row other than the current one, so that the change can be seen: a value of 0
        // leads to row 1, and any other, such as 3, leads to row 0. The check for at least two
        // rows above makes both valid.
        const int chosen = dropdown->Value() == 0 ? 1 : 0;
        window->Click(*rows[chosen]);
        Frames(10);
        EXPECT_FALSE(dropdown->IsExpanded()) << "choosing closes the list";
        EXPECT_EQ(dropdown->Value(), chosen);
    }
}

// Runs each TEST_P above once for each size. The lambda builds the suffix of the test's name from
// the pair, such as 1280x720, and may use only letters, digits and underscores, as GoogleTest
// requires.
INSTANTIATE_TEST_SUITE_P(WindowSizes, FrontEndLayoutTest,
                         ::testing::Values(std::pair{1920, 1080}, std::pair{1280, 720}), [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
