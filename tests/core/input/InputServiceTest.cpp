/*
 * Runs InputService against scripted keys and mouse and checks what reaches the current context,
 * what the UI flags hold back and which movement delta results. A recording context stands in for
 * the GameScene one and logs each handler call as a tag. Tests change the scripted input, step the
 * engine one frame and read the tags of that frame. A scene-loaded event selects the context, so
 * the fixture registers the recorder before it triggers that event.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/SceneLoadedEvent.h"
#include "core/input/InputEvents.h"
#include "core/input/InputService.h"
#include "platform/console/DeveloperConsole.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"

using engine::Vector2;
using engine::Vector3;
using input::KeyCode;

namespace {

// Replaces the handlers with ones that only log, so no game state is needed. The tags keep call
// order, which the holding test compares exactly.
class Recorder : public InputContextActions {
public:
    std::vector<std::string> calls;
    // Empty until a test sets it, which means the player has no screen position; the click-to-move
    // test fills it in.
    std::optional<Vector3> playerOnScreen;

    void OnActionKeyPressed() override { calls.push_back("action"); }
    void OnActionKeyHolding() override { calls.push_back("hold"); }
    void OnActionKeyUp() override { calls.push_back("actionUp"); }
    void OnMouseClickPressed(Vector2, int32_t) override { calls.push_back("click"); }
    void OnMouseClickHolding(Vector2, int32_t) override { calls.push_back("clickHold"); }
    void OnMouseClickUp(Vector2, int32_t) override { calls.push_back("clickUp"); }
    void OnMouseRightClickPressedAtInputBlocked(Vector2, int32_t) override { calls.push_back("rightBlocked"); }
    void OnKillKeyPressed() override { calls.push_back("kill"); }
    void OnReportKeyPressed() override { calls.push_back("report"); }
    void OnMapKeyPressed() override { calls.push_back("map"); }
    void OnEnterKeyPressed() override { calls.push_back("enter"); }
    void OnBackKeyPressed() override { calls.push_back("back"); }
    void OnEmoteKeyPressed(int i) override { calls.push_back("emote" + std::to_string(i)); }
    void OnBlindKeyPressed() override { calls.push_back("blind"); }
    void OnInventoryKeyPressed() override { calls.push_back("inventory"); }
    std::optional<Vector3> WorldToScreenPoint(Vector3) override { return playerOnScreen; }
    // Dividing by ten gives a result that can be told from both the input and zero: (100, 50)
    // becomes (10, 5, 0).
    std::optional<Vector3> ScreenToWorldPoint(Vector3 s) override { return Vector3{s.x / 10, s.y / 10, 0}; }
};

class StubJoystick : public MovementJoystick {
public:
    bool held = false;
    Vector2 delta;
    bool IsHeld() const override { return held; }
    Vector2 GetDelta() const override { return delta; }
};

struct InputServiceTest : ::testing::Test {
    engine::Engine engine;
    InputService* service = nullptr;
    // Not owned: SetContext takes the unique_ptr, so the raw pointer is read before the move and
    // is valid only while the service keeps the context.
    Recorder* recorder = nullptr;

    void SetUp() override {
        service = InputService::Instance();
        auto r = std::make_unique<Recorder>();
        recorder = r.get();
        service->SetContext("GameScene", std::move(r));
        Load("GameScene");
    }
    void Load(const std::string& name) {
        SceneLoadedEvent e;
        e.name = name;
        EventManager::Instance()->Trigger(e);
    }
    void Frame() {
        // Clearing before the step leaves just the calls of this one frame in the list.
        recorder->calls.clear();
        engine.Step(1.0f / 60);
    }
};

// What each key (or button) reaches under each flag.
TEST_F(InputServiceTest, FlagByKeyTable) {
    // A button of -1 marks a keyboard row; rows with a button of 0 or more go through the mouse
    // and ignore the key.
    struct Key {
        const char* name;
        KeyCode key;
        int button;
        const char* call;
    };
    const Key keys[] = {
        {"Return", KeyCode::Return, -1, "enter"},
        {"KeypadEnter", KeyCode::KeypadEnter, -1, "enter"},
        {"Escape", KeyCode::Escape, -1, "back"},
        {"E", KeyCode::E, -1, "action"},
        {"Space", KeyCode::Space, -1, "action"},
        {"Q", KeyCode::Q, -1, "kill"},
        {"R", KeyCode::R, -1, "report"},
        {"Tab", KeyCode::Tab, -1, "map"},
        {"M", KeyCode::M, -1, "map"},
        {"T", KeyCode::T, -1, "blind"},
        {"I", KeyCode::I, -1, "inventory"},
        {"left click", KeyCode::None, 0, "click"},
        {"right click", KeyCode::None, 1, "rightBlocked"},
    };
    using Set = std::vector<std::string>;
    const Set always = {"Return", "KeypadEnter", "Escape", "left click"};
    // Right click is in neither set, because its tag "rightBlocked" is expected only while chat, a
    // task or a game widget is open.
    const Set keysActions = {"E", "Space", "Q", "R", "Tab", "M", "T", "I"};
    // The first set is taken by value, so the shared lists stay unchanged from row to row.
    auto plus = [](Set a, const Set& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Row {
        const char* flag;
        // Pointer to the flag the row raises; null in the "none" row, hence the checks before it
        // is used.
        bool InputService::*field;
        Set acting;
        bool blocksMovement;
    };
    // Acting keys and blocked movement are separate results. An open popup stops movement yet lets
    // the keys act, while a vent drops only Q and leaves movement free.
    const Row rows[] = {
        {"none", nullptr, plus(always, keysActions), false},
        {"isChatOpen", &InputService::isChatOpen, plus(always, {"right click"}), true},
        {"isTaskOpen", &InputService::isTaskOpen, plus(always, {"right click"}), true},
        {"isGameWidgetOpen", &InputService::isGameWidgetOpen, plus(always, {"right click"}), true},
        {"isPopupOpen", &InputService::isPopupOpen, plus(always, keysActions), true},
        {"isCosmeticRoomOpen", &InputService::isCosmeticRoomOpen, plus(always, keysActions), true},
        {"isGameSettingsOpen", &InputService::isGameSettingsOpen, plus(always, keysActions), true},
        {"isPerformingBlockingAction", &InputService::isPerformingBlockingAction, plus(always, keysActions), true},
        {"isInVent", &InputService::isInVent, plus(always, {"E", "Space", "R", "Tab", "M", "T", "I"}), false},
        {"isMinimapOpen", &InputService::isMinimapOpen, plus(always, keysActions), false},
    };
    input::ScriptedInput script;
    for (const auto& row : rows) {
        // One flag is up at a time: it is lowered again after the key loop, so the rows don't add
        // up.
        if (row.field) service->*row.field = true;
        EXPECT_EQ(service->ShouldBlockKeyBoardInputs(), row.blocksMovement) << row.flag;
        for (const auto& k : keys) {
            if (k.button >= 0)
                script.MouseDown(k.button, {10, 10});
            else
                script.KeyDown(k.key);
            Frame();
            const auto& calls = recorder->calls;
            // Searches for the tag instead of comparing the whole list, since one press can log
            // more than one call: E gives "action" and "hold" in the same frame.
            bool acted = std::find(calls.begin(), calls.end(), k.call) != calls.end();
            bool expected = std::find(row.acting.begin(), row.acting.end(), k.name) != row.acting.end();
            EXPECT_EQ(acted, expected) << row.flag << " x " << k.name;
            if (k.button >= 0)
                script.MouseUp(k.button, {10, 10});
            else
                script.KeyUp(k.key);
            // This frame lets the release through, so the next key starts with nothing held.
            Frame();
        }
        if (row.field) service->*row.field = false;
    }
    // The open developer console stops movement too.
    console::DeveloperConsole::Of(engine).SetOpen(true);
    EXPECT_TRUE(service->ShouldBlockKeyBoardInputs());
    console::DeveloperConsole::Of(engine).SetOpen(false);
    EXPECT_FALSE(service->ShouldBlockKeyBoardInputs());
}

TEST_F(InputServiceTest, HoldingAKeyAndTheMouse) {
    input::ScriptedInput script;
    script.KeyDown(KeyCode::E).MouseDown(0, {5, 5});
    Frame();
    // The first frame reports both the press and the hold. Mouse calls come before key calls,
    // although the script pressed the key first.
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"click", "clickHold", "action", "hold"}));
    Frame();
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"clickHold", "hold"}));
    script.KeyUp(KeyCode::E).MouseUp(0, {5, 5});
    Frame();
    // The release frame has no hold calls, only the two ups, again with the mouse first.
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"clickUp", "actionUp"}));

    // The on-screen buttons reach the same context; the kill button not from a vent.
    recorder->calls.clear();
    // These calls log at once, without a frame. The second TriggerKillKey adds nothing because of
    // the vent flag, while back still passes, so "kill" appears once.
    service->TriggerEmote(2);
    service->TriggerKillKey();
    service->isInVent = true;
    service->TriggerKillKey();
    service->TriggerBackKey();
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"emote2", "kill", "back"}));
}

TEST_F(InputServiceTest, ScenesSwitchContextAndClearTheUiFlags) {
    service->isChatOpen = service->isTaskOpen = service->isGameWidgetOpen = service->isPopupOpen = true;
    service->isGameSettingsOpen = service->isCosmeticRoomOpen = true;
    service->isInVent = service->isMinimapOpen = service->isPerformingBlockingAction = service->blockDanceWheel = true;
    // A scene with no context leaves none current, but the service must keep the recorder: Frame()
    // still clears its list, and GameScene gets it back at the end.
    Load("SplashScene");
    EXPECT_EQ(service->CurrentContext(), nullptr);
    EXPECT_FALSE(service->isChatOpen || service->isTaskOpen || service->isGameWidgetOpen || service->isPopupOpen ||
                 service->isGameSettingsOpen || service->isCosmeticRoomOpen);
    // These four are not UI flags that a scene change resets; they keep the values set above.
    EXPECT_TRUE(service->isInVent && service->isMinimapOpen && service->isPerformingBlockingAction &&
                service->blockDanceWheel);
    // No context: keys do nothing and the world point is zero.
    int backs = 0;
    // The handle is kept for the Unsubscribe below, as the lambda refers to the local counter.
    auto sub = EventManager::Instance()->Subscribe<InputBackEvent>([&](const InputBackEvent&) { ++backs; });
    input::ScriptedInput script;
    script.KeyDown(KeyCode::Escape);
    Frame();
    EXPECT_EQ(backs, 0);
    EXPECT_EQ(service->ScreenPointToWorldPosition({100, 100}), Vector3::Zero());
    // Released and stepped before the menu loads, so the second KeyDown counts as a new press.
    script.KeyUp(KeyCode::Escape);
    Frame();
    // The menu's own context raises the back event.
    Load("MainMenuScene");
    script.KeyDown(KeyCode::Escape);
    Frame();
    EXPECT_EQ(backs, 1);
    EventManager::Instance()->Unsubscribe<InputBackEvent>(sub);
    Load("GameScene");
    EXPECT_EQ(service->ScreenPointToWorldPosition({100, 50}), (Vector3{10, 5, 0}));
}

TEST_F(InputServiceTest, MovementDeltaForTheThreeSchemes) {
    // The threshold depends on the screen height and comes out whole: 1079 and 1080 both give 43,
    // 1100 gives 44.
    EXPECT_FLOAT_EQ(InputService::ClickToMoveThreshold(1080), 43.0f);
    EXPECT_FLOAT_EQ(InputService::ClickToMoveThreshold(1079), 43.0f);
    EXPECT_FLOAT_EQ(InputService::ClickToMoveThreshold(1100), 44.0f);
    // Height 1080 fixes the threshold at 43 for the cases below.
    input::Input::Current().SetScreenSize(1920, 1080);
    input::ScriptedInput script;
    service->clickToMove = true;
    // The recorder returns this point for whatever world position is asked, so the {1, 2, 3}
    // passed below has no influence.
    recorder->playerOnScreen = Vector3{500, 500, 10};
    struct Case {
        Vector2 mouse;
        bool holdAvailable;
        Vector2 expected;
    };
    // With the player at (500, 500), a mouse at x 543 is exactly 43 away and gives no movement; y
    // 456 is 44 away and gives (0, -1). The offset (300, 400) has length 500 and becomes (0.6,
    // 0.8).
    const Case cases[] = {
        {{543, 500}, true, {0, 0}},   // on the threshold: stands
        {{500, 456}, true, {0, -1}},  // just outside: a unit vector
        {{800, 900}, true, Vector2{300, 400}.Normalized()},
        {{800, 900}, false, {0, 0}},  // over UI or using an object
    };
    for (const auto& c : cases) {
        script.MoveMouse(c.mouse);
        Frame();
        recorder->isHoldMouseAvailable = c.holdAvailable;
        Vector2 d = service->GetMovementDelta({1, 2, 3});
        EXPECT_NEAR(d.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(d.y, c.expected.y, 1e-5f);
        // The service remembers the delta it last returned, zero included.
        EXPECT_EQ(service->LastMovementDelta(), d);
    }
    EXPECT_FALSE(service->IsClickToMoveAvailable());

    // Keyboard axes while no joystick was handed over, then the joystick.
    service->clickToMove = false;
    EXPECT_TRUE(service->UseJoystic());
    script.KeyDown(KeyCode::D).KeyDown(KeyCode::W);
    Frame();
    // The axes are not normalised: D and W together give (1, 1), unlike the unit vector of
    // click-to-move.
    EXPECT_EQ(service->GetMovementDelta({}), (Vector2{1, 1}));
    auto* stick = engine.CreateObject("stick")->AddComponent<StubJoystick>();
    service->SetMovementJoystick(stick);
    // Once a joystick is set it replaces the keys. D and W are still down, but an unheld stick
    // gives zero.
    EXPECT_EQ(service->GetMovementDelta({}), Vector2::Zero());
    stick->held = true;
    stick->delta = {0.3f, -0.4f};
    EXPECT_EQ(service->GetMovementDelta({}), (Vector2{0.3f, -0.4f}));
    // After the object is destroyed the service must drop the joystick and read the keys again;
    // stick may not be used past this point.
    engine.Destroy(&stick->GetGameObject());
    EXPECT_EQ(service->GetMovementDelta({}), (Vector2{1, 1}));
}

}  // namespace
