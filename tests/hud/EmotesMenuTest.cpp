/*
 * Drives the emote wheel as the game does, through events and touches, and checks the slots and
 * the chosen index. An update event fills the slots, the open event shows or hides the wheel, and
 * a touch away from the wheel's starting point chooses a slot. The choice comes out through the
 * input context of the game scene, where a recorder writes it down. That context is registered
 * before the scene-loaded event that names the same scene, and an engine step follows each action
 * so that its effect can be read.
 */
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
#include "match/LocalPlayerCosmeticEvents.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"

using engine::GameObject;
using engine::Vector2;

namespace {

// Writes into a vector owned by the fixture, because the input service takes ownership of the
// recorder itself. The pointer is used without a check, so it must be set before the recorder is
// handed over.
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
    // Shared by all four icons and compared by pointer, so the test can tell that a slot kept this
    // very sprite and not just some empty one.
    std::shared_ptr<render::Sprite> defaultIcon = std::make_shared<render::Sprite>();

    void SetUp() override {
        input::InputSystem::Install(e);
        input::Input::Current().SetScreenSize(1280, 720);
        GameDataDocument doc;
        // Only 5 and 7 exist, and neither gets an internal name, so no slot here can find a
        // picture.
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
                icon->AddComponent<ui::Image>()->sprite = defaultIcon;
                slots.push_back(s->AddComponent<EmoteMenuEntry>());
            }
        });
        e.Step(0.02f);
        // Covers the three kinds of slot at once: known emotes in 0 and 2, an empty slot 1, and in
        // slot 3 an id that the game data lacks.
        Equip({5, -1, 7, 99});
    }
    void Equip(std::vector<int32_t> ids) {
        LocalPlayerEmotesUpdatedEvent equipped;
        equipped.emotesIds = std::move(ids);
        EventManager::Instance()->Trigger(equipped);
        e.Step(0.02f);
    }
    // The same event opens a closed wheel and closes an open one, so a test must know the wheel's
    // state before calling this.
    void Open() {
        EventManager::Instance()->Trigger(InputOpenEmoteMenuEvent{});
        e.Step(0.02f);
    }
    // The direction is an offset in pixels from the point the wheel remembers as its start, so the
    // wheel must have been opened first. Touch and release each get their own step; within a
    // single step the wheel could not see them one after the other.
    void Choose(Vector2 direction) {
        const Vector2 at = menu->initialMousePosition + direction;
        touch.TouchDown(0, at);
        e.Step(0.02f);
        touch.TouchUp(0, at);
        e.Step(0.02f);
    }
};

TEST_F(EmotesMenuTest, SlotsFollowTheEquippedEmotesAndShowTheDefaultIconWithoutAPicture) {
    EXPECT_FALSE(menu->IsVisible());
    EXPECT_NEAR(menu->GetTransform().LocalScale().x, 1.2f, 1e-5f);
    Open();
    ASSERT_TRUE(menu->IsVisible());
    auto shown = [&] {
        std::vector<int> out;
        // An unknown id leaves the slot without an emote, so 99 reads as -1, just like a slot that
        // was empty from the start.
        for (auto* s : slots) out.push_back(s->EmoteDance() ? s->EmoteDance()->id : -1);
        return out;
    };
    EXPECT_EQ(shown(), (std::vector<int>{5, -1, 7, -1}));  // 99 is no known emote
    for (auto* s : slots) {
        EXPECT_EQ(s->icon->sprite, defaultIcon) << "no picture is packaged: the default icon";
        EXPECT_TRUE(s->icon->GetGameObject().ActiveSelf());
    }
    // Equipping in the cosmetics room updates the open wheel at once; ids past the slots are ignored.
    Equip({7, 5, -1, -1, 5, 7});
    EXPECT_EQ(shown(), (std::vector<int>{7, 5, -1, -1}));
    // Four slots take the first four ids, yet the menu keeps the whole list of six and does not
    // cut it to fit.
    EXPECT_EQ(menu->EmotesEquipped().size(), 6u);
}

TEST_F(EmotesMenuTest, ASecondOpenEventClosesTheWheel) {
    Open();
    ASSERT_TRUE(menu->IsVisible());
    Open();
    EXPECT_FALSE(menu->IsVisible());
    // Closing with the event is not a choice: no index may reach the input context.
    EXPECT_TRUE(pressed.empty());
}

TEST_F(EmotesMenuTest, ChoosingASlotPlaysItsEmoteAndEmptyOrDeadZoneOnlyClose) {
    struct Case {
        Vector2 direction;
        std::vector<int> pressed;
    };
    // Slot 0 lies to the right and slot 2 to the left of the starting point. The value expected is
    // the slot's index, not the emote's id, so choosing emote 7 records 2. An offset of (5, 5) is
    // only about 7 pixels long and falls in the dead zone.
    const Case cases[] = {
        {{-100, 0}, {2}},  // slot 2 holds emote 7
        {{0, 100}, {}},    // slot 1 is empty
        {{5, 5}, {}},      // dead zone
        {{100, 0}, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction.x << "," << c.direction.y);
        // The recorder only appends, so the list is emptied before each case. The wheel has to be
        // closed by then too, or Open would hide it; the last check of each round makes sure of
        // that.
        pressed.clear();
        Open();
        Choose(c.direction);
        EXPECT_EQ(pressed, c.pressed);
        EXPECT_FALSE(menu->IsVisible());
    }
}

}  // namespace
