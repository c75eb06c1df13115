#pragma once
// The main-menu scene in a test's engine, the REST stand-in behind the REST client and the login
// SDK configured as the application configures it.
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/EventManager.h"
#include "frontend/FrontendTemplates.h"
#include "online/ApiService.h"
#include "online/ZeltLoginSdk/BaseProvider.h"
#include "online/ZeltLoginSdk/DiscordProvider.h"
#include "online/ZeltLoginSdk/LoginService.h"
#include "platform/engine/Engine.h"
#include "tests/support/BuildScreenshots.h"
#include "tests/support/SignInForm.h"
#include "tests/support/UiTestKit.h"
#include "tools/standin/backend/BackendStandIn.h"
#include "app/ClientSceneTemplates.h"
#include "ui/PopupEvents.h"
#include "ui/utilities/OpenURL.h"

namespace fetest {

inline engine::EngineConfig Config() {
    engine::EngineConfig config;
    config.preferencesPath = "";
    return config;
}

class FrontendTestBed : public ::testing::Test {
protected:
    FrontendTestBed() : e(Config()) {}

    void SetUp() override {
        ASSERT_TRUE(backend.Start());
        ApiSettings& settings = ApiService::Settings(e);
        settings.scheme = "http";
        settings.domainOverride = backend.Domain();
        settings.platform = "linux";
        testsupport::InstallUi(e, width, height);
        FrontendTemplates::Register(e);
        ClientSceneTemplates::Register(e);
        auto* login = ZeltLoginSdk::LoginService::Instance();
        login->SetBaseUri("http://" + backend.Domain());
        login->SetPlatform("linux");
        login->InitProviders(
            {std::make_shared<ZeltLoginSdk::DiscordProvider>(), std::make_shared<ZeltLoginSdk::ZeltProvider>(),
             std::make_shared<ZeltLoginSdk::FacebookProvider>(), std::make_shared<ZeltLoginSdk::GoogleProvider>()});
        OpenURL::SetOpener(e, [this](const std::string& url) { opened.push_back(url); });
        EventManager::Instance()->Subscribe<ShowPopupEvent>(
            [this](const ShowPopupEvent& p) { popups.push_back(p.popupType); });
        e.LoadScene(ClientSceneTemplates::kMainMenuScene);
        Frames(2);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) e.Step(1.0f / 60);
    }
    // Steps frames until pred holds (network answers arrive in real time).
    bool Pump(const std::function<bool()>& pred, std::chrono::milliseconds limit = std::chrono::seconds(15)) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (!pred()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            e.Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // The system browser: submits the stand-in sign-in page, which sends it back to the client.
    int Browse(const std::string& url) { return testsupport::SubmitSignInPage(url); }
    template <class T>
    T* Find() {
        return e.FindObjectOfType<T>(true);
    }
    void Open(PopupType type) {
        ShowPopupEvent ev;
        ev.popupType = type;
        EventManager::Instance()->Trigger(ev);
    }

    // The window size; a fixture may change it before SetUp.
    int width = 1920;
    int height = 1080;
    engine::Engine e;
    standin::BackendStandIn backend;
    std::vector<std::string> opened;
    std::vector<PopupType> popups;
};

}  // namespace fetest
