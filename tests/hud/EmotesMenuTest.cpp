#include <gtest/gtest.h>

#include <vector>

#include "core/EventManager.h"
#include "core/data/DataService.h"
#include "core/input/InputEvents.h"
#include "core/input/InputService.h"
#include "hud/EmoteMenuEntry.h"
#include "hud/EmotesMenu.h"
#include "online/UserService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/radial/RadialLayoutGroup.h"
#include "core/SceneLoadedEvent.h"
#include "core/data/GameDataDocument.h"
#include "core/input/InputContextActions.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"

using engine::GameObject;
using engine::Vector2;

namespace {

struct EmoteRecorder : InputContextActions {
    std::vector<int>* pressed = nullptr;
    void OnEmoteKeyPressed(int index) override { pressed->push_back(index); }
};

struct EmotesMenuTest : ::testing::Test {
    engine::Engine e;
    input::ScriptedInput touch{input::Input::Current()};
    EmotesMenu* menu = nullptr;
    std::vector<EmoteMenuEntry*> slots;
    std::vector<int> pressed;

    void SetUp() override {
        input::InputSystem::Install(e);
        input::Input::Current().SetScreenSize(1280, 720);
        GameDataDocument doc;
        for (int id : {5, 7}) {
            auto emote = std::make_shared<DataEmoteDance>();
            emote->id = id;
            emote->sku = "emote" + std::to_string(id);
            doc.emoteDances.push_back(emote);
        }
        DataService::Instance()->TakeIn(doc);

        auto* runner = e.CreateObject("Runner")->AddComponent<GameRunner>();
        e.Step(0.02f);
        runner->NetworkStart();
        auto* local = e.CreateObject("Local")->AddComponent<GamePlayer>();
        local->emotesIds = {5, -1, 7, 99};
        runner->localPlayer = local;

        auto recorder = std::make_unique<EmoteRecorder>();
        recorder->pressed = &pressed;
        InputService::Instance()->SetContext("GameScene", std::move(recorder));
        SceneLoadedEvent loaded;
        loaded.name = "GameScene";
        EventManager::Instance()->Trigger(loaded);

        e.Build([&] {
            GameObject* root = e.CreateObject("Canvas");
            root->AddComponent<ui::RectTransform>();
            root->AddComponent<ui::Canvas>();
            GameObject* m = GameObject::Create("EmotesMenu", &root->GetTransform());
            m->AddComponent<ui::RectTransform>();
            m->AddComponent<ui::CanvasGroup>();
            m->AddComponent<RadialLayoutGroup>();
            menu = m->AddComponent<EmotesMenu>();
            for (int i = 0; i < 4; ++i) {
                GameObject* s = GameObject::Create("Slot", &m->GetTransform());
                s->AddComponent<ui::RectTransform>();
                s->AddComponent<ui::Image>();
                GameObject* icon = GameObject::Create("Icon", &s->GetTransform());
                icon->AddComponent<ui::RectTransform>();
                icon->AddComponent<ui::Image>();
                slots.push_back(s->AddComponent<EmoteMenuEntry>());
            }
        });
        e.Step(0.02f);
    }
    void Open() {
        EventManager::Instance()->Trigger(InputOpenEmoteMenuEvent{});
        e.Step(0.02f);
    }
    void Choose(Vector2 direction) {
        const Vector2 at = menu->initialMousePosition + direction;
        touch.TouchDown(0, at);
        e.Step(0.02f);
        touch.TouchUp(0, at);
        e.Step(0.02f);
    }
};

TEST_F(EmotesMenuTest, OpensOnItsEventWithTheLocalPlayersSlots) {
    EXPECT_FALSE(menu->IsVisible());
    Open();
    ASSERT_TRUE(menu->IsVisible());
    std::vector<int> shown;
    std::vector<bool> icons;
    for (auto* s : slots) {
        shown.push_back(s->EmoteDance() ? s->EmoteDance()->id : -1);
        icons.push_back(s->icon->GetGameObject().ActiveSelf());
    }
    EXPECT_EQ(shown, (std::vector<int>{5, -1, 7, -1}));  // 99 is no known emote
    EXPECT_EQ(icons, (std::vector<bool>{true, false, true, false}));
}

TEST_F(EmotesMenuTest, ChoosingASlotPlaysItsEmoteAndEmptyOrDeadZoneOnlyClose) {
    struct Case { Vector2 direction; std::vector<int> pressed; };
    const Case cases[] = {
        {{-100, 0}, {2}},  // slot 2 holds emote 7
        {{0, 100}, {}},    // slot 1 is empty
        {{5, 5}, {}},      // dead zone
        {{100, 0}, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction.x << "," << c.direction.y);
        pressed.clear();
        Open();
        Choose(c.direction);
        EXPECT_EQ(pressed, c.pressed);
        EXPECT_FALSE(menu->IsVisible());
    }
}

}  // namespace
