/*
 * Reads keys and mouse on each update and passes them to the context of the loaded scene; HUD
 * buttons reach the same handlers through the Trigger methods. A SceneLoadedEvent selects the
 * context by scene name, so input goes nowhere until one arrives with a registered name. Open UI
 * is recorded in flags that Poll and ShouldBlockKeyBoardInputs read. GetMovementDelta depends on
 * the hold flag that the context updates during Poll, and stores its result for the contexts'
 * walking test.
 */
#include "core/input/InputService.h"

#include "core/EventManager.h"
#include "core/input/InputGameActions.h"
#include "core/input/InputMenuActions.h"
#include "core/input/PointerOverUi.h"
#include "platform/console/DeveloperConsole.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"

using input::KeyCode;

void InputService::OnInit() {
    input::InputSystem::Install(GetEngine());
    inputActions.clear();
    inputActions["GameScene"] = std::make_unique<InputGameActions>();
    inputActions["MainMenuScene"] = std::make_unique<InputMenuActions>();
    // Sets bit 8 alone, 1 << 8 = 256, so the click raycast is limited to that one layer.
    inputMask = 1 << kInteractuableLayer;
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(this, &InputService::OnSceneLoaded);
    useJoystic = true;
}

void InputService::OnDestroy() {
    Singleton<InputService>::OnDestroy();
    if (Singleton<EventManager>::HasInstance())
        if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(this, &InputService::OnSceneLoaded);
}

void InputService::SetContext(const std::string& sceneName, std::unique_ptr<InputContextActions> context) {
    auto it = inputActions.find(sceneName);
    // Replacing the context in use moves the raw pointer at once, since the assignment below
    // destroys the old object. The pointer is taken before the move, which empties context.
    if (it != inputActions.end() && it->second.get() == currentInputAction) currentInputAction = context.get();
    inputActions[sceneName] = std::move(context);
}

InputContextActions* InputService::GetContext(const std::string& sceneName) const {
    auto it = inputActions.find(sceneName);
    return it == inputActions.end() ? nullptr : it->second.get();
}

void InputService::OnSceneLoaded(const SceneLoadedEvent& e) {
    // These six flags start closed in each scene; the others, such as isInVent and isMinimapOpen,
    // keep their values.
    isGameWidgetOpen = false;
    isPopupOpen = false;
    isChatOpen = false;
    isTaskOpen = false;
    isGameSettingsOpen = false;
    isCosmeticRoomOpen = false;
    // An unregistered name gives null, which turns Poll and the Trigger methods into no-ops.
    currentInputAction = GetContext(e.name);
}

void InputService::OnUpdate() {
    Singleton<InputService>::OnUpdate();
    Poll();
}

void InputService::Poll() {
    InputContextActions* ctx = currentInputAction;
    if (!ctx) return;
    const input::Input& in = input::Input::Current();
    const engine::Vector2 mouse = in.MousePosition();
    // Press comes before hold, so the press has already set currentAction when the hold step of
    // the same frame reads it.
    if (in.GetMouseButtonDown(0)) ctx->OnMouseClickPressed(mouse, inputMask);
    if (in.GetMouseButton(0)) ctx->OnMouseClickHolding(mouse, inputMask);
    if (in.GetMouseButtonUp(0)) ctx->OnMouseClickUp(mouse, inputMask);
    // Enter and Escape come before the text check below, so an open chat can still be submitted or
    // closed.
    if (in.GetKeyDown(KeyCode::Return) || in.GetKeyDown(KeyCode::KeypadEnter)) ctx->OnEnterKeyPressed();
    if (in.GetKeyDown(KeyCode::Escape)) ctx->OnBackKeyPressed();
    // While a text field or the console takes the typing, letter keys are text, not actions.
    if (isChatOpen || isTaskOpen || isGameWidgetOpen || in.IsTextInputActive()) {
        if (in.GetMouseButtonDown(1)) ctx->OnMouseRightClickPressedAtInputBlocked(mouse, inputMask);
        return;
    }
    if (in.GetKeyDown(KeyCode::E) || in.GetKeyDown(KeyCode::Space)) ctx->OnActionKeyPressed();
    if (in.GetKey(KeyCode::E) || in.GetKey(KeyCode::Space)) ctx->OnActionKeyHolding();
    if (in.GetKeyUp(KeyCode::E) || in.GetKeyUp(KeyCode::Space)) ctx->OnActionKeyUp();
    if (in.GetKeyDown(KeyCode::Q) && !isInVent) ctx->OnKillKeyPressed();
    if (in.GetKeyDown(KeyCode::R)) ctx->OnReportKeyPressed();
    if (in.GetKeyDown(KeyCode::Tab) || in.GetKeyDown(KeyCode::M)) ctx->OnMapKeyPressed();
    if (in.GetKeyDown(KeyCode::T)) ctx->OnBlindKeyPressed();
    if (in.GetKeyDown(KeyCode::I)) ctx->OnInventoryKeyPressed();
}

// Integer division drops the fraction: 1080 / 25 gives 43, not 43.2.
float InputService::ClickToMoveThreshold(int screenHeight) { return static_cast<float>(screenHeight / 25); }

engine::Vector2 InputService::GetMovementDelta(engine::Vector3 playerPosition) {
    const input::Input& in = input::Input::Current();
    engine::Vector2 delta;
    if (clickToMove) {
        InputContextActions* ctx = currentInputAction;
        if (ctx && ctx->isHoldMouseAvailable && !ctx->HasCurrentAction()) {
            if (auto screen = ctx->WorldToScreenPoint(playerPosition)) {
                engine::Vector2 toMouse = in.MousePosition() - screen->XY();
                float threshold = ClickToMoveThreshold(in.ScreenHeight());
                // Comparing squared lengths avoids a square root. With height 1080 the limit is 43
                // * 43 = 1849: an offset of (30, 40) has 2500 and gives the direction (0.6, 0.8),
                // while (30, 30) has 1800 and leaves delta at its default.
                if (toMouse.SqrMagnitude() > threshold * threshold) delta = toMouse.Normalized();
            }
        }
    } else if (useJoystic && joystick) {
        // With a joystick set and enabled, the keyboard axes are not read even while the stick is
        // released.
        if (joystick->IsHeld()) delta = joystick->GetDelta();
    } else {
        delta = {in.GetAxisRaw("Horizontal"), in.GetAxisRaw("Vertical")};
    }
    // Stored on every path, because IsWalkingToPointer decides from it whether a click may pick an
    // object.
    lastMovementDelta = delta;
    return delta;
}

// Converts at depth 0. Without a context or a camera the result is a default vector, which a
// caller cannot tell from a converted position.
engine::Vector3 InputService::ScreenPointToWorldPosition(engine::Vector2 screenPoint) {
    if (!currentInputAction) return {};
    auto world = currentInputAction->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
    return world ? *world : engine::Vector3{};
}

bool InputService::ShouldBlockKeyBoardInputs() const {
    if (console::DeveloperConsole::Of(GetEngine()).IsOpen()) return true;
    if (input::Input::Current().IsTextInputActive()) return true;
    return isChatOpen || isTaskOpen || isGameSettingsOpen || isCosmeticRoomOpen || isGameWidgetOpen || isPopupOpen ||
           isPerformingBlockingAction;
}

bool InputService::IsPointerOverUI() const { return IsPointerOverUiAt(input::Input::Current().MousePosition()); }

bool InputService::HasCurrentAction() const { return currentInputAction && currentInputAction->HasCurrentAction(); }

bool InputService::IsClickToMoveAvailable() const {
    // The same test as in GetMovementDelta, except that the clickToMove setting is not checked
    // here.
    return currentInputAction && currentInputAction->isHoldMouseAvailable && !currentInputAction->HasCurrentAction();
}

void InputService::TriggerActionKey() {
    if (currentInputAction) currentInputAction->OnActionKeyPressed();
}
void InputService::TriggerActionKeyHold() {
    if (currentInputAction) currentInputAction->OnActionKeyHolding();
}
void InputService::TriggerActionKeyUp() {
    if (currentInputAction) currentInputAction->OnActionKeyUp();
}
void InputService::TriggerKillKey() {
    // Repeats the vent rule of Poll, since this call does not pass through Poll.
    if (currentInputAction && !isInVent) currentInputAction->OnKillKeyPressed();
}
void InputService::TriggerReportKey() {
    if (currentInputAction) currentInputAction->OnReportKeyPressed();
}
void InputService::TriggerMapKey() {
    if (currentInputAction) currentInputAction->OnMapKeyPressed();
}
void InputService::TriggerInventoryKey() {
    if (currentInputAction) currentInputAction->OnInventoryKeyPressed();
}
void InputService::TriggerEnterKey() {
    if (currentInputAction) currentInputAction->OnEnterKeyPressed();
}
void InputService::TriggerBlindKey() {
    if (currentInputAction) currentInputAction->OnBlindKeyPressed();
}
void InputService::TriggerEmote(int index) {
    if (currentInputAction) currentInputAction->OnEmoteKeyPressed(index);
}
void InputService::TriggerBackKey() {
    if (currentInputAction) currentInputAction->OnBackKeyPressed();
}
