#pragma once
// Test bed of the shop, rewards, daily-reward and quest screens: the online test bed (REST
// stand-in) with an off-screen 1920 x 1080 UI, the packaged game data, the stand-in's shop
// catalogue, a signed-in stand-in user, and a popup manager holding the meta popups.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/EventManager.h"
#include "core/data/DataService.h"
#include "meta/MetaPopupTemplates.h"
#include "online/ShopService.h"
#include "online/UserService.h"
#include "platform/render/RenderSystem.h"
#include "tests/online/OnlineTestBed.h"
#include "tests/support/UiTestKit.h"
#include "ui/UIPopupsManager.h"

namespace metatest {

// The stand-in's first sample user.
inline const char* kUserKey = "uk-7f3c9a2e5b814d60a1c2";

// build folder/screenshots/<name>.png (the test programs live in the build folder).
inline std::string ScreenshotPath(const std::string& name) {
    std::error_code ec;
    auto dir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "screenshots";
    std::filesystem::create_directories(dir, ec);
    return (dir / (name + ".png")).string();
}

inline void Screenshot(const std::string& name) {
    std::string error;
    EXPECT_TRUE(render::RenderSystem::Screenshot(ScreenshotPath(name), &error)) << error;
}

class MetaShopBed : public onlinetest::OnlineTestBed {
protected:
    void SetUp() override {
        OnlineTestBed::SetUp();
        testsupport::InstallUi(e, 1920, 1080);
        MetaPopupTemplates::Register(e);
        DataService::Instance()->FetchGameData();
        e.Build([&] {
            canvas = testsupport::MakeCanvas(e);
            auto* g = engine::GameObject::Create("Popups", &canvas->GetTransform());
            auto* rt = g->AddComponent<ui::RectTransform>();
            rt->SetAnchors({0, 0}, {1, 1});
            rt->SetSizeDelta({0, 0});
            manager = g->AddComponent<UIPopupsManager>();
            MetaPopupTemplates::AddTo(manager->popupData);
        });
        nlohmann::json shop;
        std::ifstream(standin::BackendStandIn::DefaultDataDir() + "/shop.json") >> shop;
        EditCatalogue(shop);
        backend.Script("/api/shop/available", {200, shop.dump(), "application/json", {}});
        ShopService::Instance()->FetchShopData();
        ASSERT_TRUE(Pump([] { return ShopService::Instance()->IsDataLoaded(); }));
    }
    // Changes the stand-in's sample catalogue before the shop takes it in.
    virtual void EditCatalogue(nlohmann::json&) {}
    // Reads the stand-in user from the backend and signs it in.
    void SignIn() {
        bool done = false;
        Api().GetUser(
            kUserKey,
            [&](const ApiGetUserResponse& r) {
                if (r.user) UserService::Instance()->SetUser(*r.user, true);
                done = true;
            },
            [&](const ApiError&) { done = true; });
        ASSERT_TRUE(Pump([&] { return done; }));
        ASSERT_TRUE(UserService::Instance()->IsLoggedIn());
    }
    template <class P>
    P* Popup(PopupType type) {
        auto it = manager->popupsList.find(type);
        return it == manager->popupsList.end() ? nullptr : dynamic_cast<P*>(it->second.Get());
    }
    void Frames(int n) { e.StepFrames(n, 1.0f / 60); }

    ui::Canvas* canvas = nullptr;
    UIPopupsManager* manager = nullptr;
};

}  // namespace metatest
