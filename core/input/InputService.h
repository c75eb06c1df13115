#pragma once
// The one place that reads the keyboard and mouse: polls them every frame into the current
// scene's input context, computes the local player's movement direction, and holds the flags
// through which open UI stops input and movement.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/SceneLoadedEvent.h"
#include "core/Singleton.h"
#include "core/input/InputContextActions.h"
#include "core/input/MovementJoystick.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

class InputService : public Singleton<InputService> {
public:
    // Physics layer of clickable map objects ("Interactuable").
    static constexpr int kInteractuableLayer = 8;

    void OnInit() override;

    // Registers (or replaces) the context of a scene; the current one follows at the next
    // scene load.
    void SetContext(const std::string& sceneName, std::unique_ptr<InputContextActions> context);
    InputContextActions* GetContext(const std::string& sceneName) const;
    InputContextActions* CurrentContext() const { return currentInputAction; }

    engine::Vector2 GetMovementDelta(engine::Vector3 playerPosition);
    engine::Vector3 ScreenPointToWorldPosition(engine::Vector2 screenPoint);
    bool ShouldBlockKeyBoardInputs() const;
    bool IsPointerOverUI() const;
    bool HasCurrentAction() const;
    bool IsClickToMoveAvailable() const;
    // Screen height / 25 in whole pixels.
    static float ClickToMoveThreshold(int screenHeight);

    bool ClickToMove() const { return clickToMove; }
    bool UseJoystic() const { return useJoystic; }
    engine::Vector2 LastMovementDelta() const { return lastMovementDelta; }
    bool GetIsMinimapOpen() const { return isMinimapOpen; }
    bool GetBlockDanceWheel() const { return blockDanceWheel; }
    void SetClickToMove(bool v) { clickToMove = v; }
    void SetUseJoystic(bool v) { useJoystic = v; }
    void SetMovementJoystick(MovementJoystick* j) { joystick = j; }
    void SetIsChatOpen(bool v) { isChatOpen = v; }
    void SetIsTaskOpen(bool v) { isTaskOpen = v; }
    void SetIsCosmeticRoomOpen(bool v) { isCosmeticRoomOpen = v; }
    void SetIsGameSettingsOpen(bool v) { isGameSettingsOpen = v; }
    void SetIsGameWidgetOpen(bool v) { isGameWidgetOpen = v; }
    void SetIsPopupOpen(bool v) { isPopupOpen = v; }
    void SetIsInVent(bool v) { isInVent = v; }
    void SetIsMinimapOpen(bool v) { isMinimapOpen = v; }
    void SetIsPerformingBlockingAction(bool v) { isPerformingBlockingAction = v; }
    void SetBlockDanceWheel(bool v) { blockDanceWheel = v; }

    // The HUD's on-screen buttons.
    void TriggerActionKey();
    void TriggerActionKeyHold();
    void TriggerActionKeyUp();
    void TriggerKillKey();
    void TriggerReportKey();
    void TriggerMapKey();
    void TriggerInventoryKey();
    void TriggerEnterKey();
    void TriggerBlindKey();
    void TriggerEmote(int index);
    void TriggerBackKey();

    // Scene name -> context; filled at initialisation.
    std::map<std::string, std::unique_ptr<InputContextActions>> inputActions;
    InputContextActions* currentInputAction = nullptr;
    int32_t inputMask = 0;
    engine::Ref<MovementJoystick> joystick;
    bool isChatOpen = false;
    bool isTaskOpen = false;
    bool isGameSettingsOpen = false;
    bool isCosmeticRoomOpen = false;
    bool isGameWidgetOpen = false;
    bool isPopupOpen = false;
    bool isInVent = false;
    bool isMinimapOpen = false;
    bool isPerformingBlockingAction = false;
    bool blockDanceWheel = false;
    bool clickToMove = false;
    bool useJoystic = false;
    engine::Vector2 lastMovementDelta;

    void OnSceneLoaded(const SceneLoadedEvent& e);

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Poll();
};
