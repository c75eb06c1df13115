/*
 * Declares the widget that owns the progress of the step, with refs to the scene objects it
 * drives. Its public handlers are hooked to the buttons and the jar in OnInit, and currentState
 * ties them to the lifecycle overrides.
 */
#pragma once
// Lava jar filling: place the jar, hold the fill button until it is full, start the scan, come
// back when the step's wait has run out, and take the scanned jar.
#include <cstdint>
#include <vector>

#include "minigames/pieces/HUDLavaContainer.h"
#include "minigames/pieces/HUDLavaScaner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tasks/LocalTaskWidget.h"
#include "ui/buttons/ButtonHoldHelper.h"

class FillLavaContainerTaskWidget : public LocalTaskWidget {
public:
    static constexpr const char* kPressSound = "Sounds/SFX/Minigames/Spaceship/SFX_LavaPressButton";
    static constexpr const char* kScanDoneSound = "Sounds/SFX/Minigames/Spaceship/SFX_LavaScanDone";
    static constexpr const char* kSuctionSound = "Sounds/SFX/Minigames/Spaceship/SFX_LavaJarSuction";

    // OnDisable leaves this value alone, which is what lets OnOpen resume a scan or an untaken
    // jar.
    enum class TaskState : uint8_t { PlacingContainer = 0, Scanning = 1, PickingContainer = 2 };
    // A background jar paired with its own LED, so both are switched together.
    struct PropLavaContainer {
        engine::Ref<HUDLavaContainer> propContainer;
        engine::Ref<engine::GameObject> ledOn;
    };

    TaskState currentState = TaskState::PlacingContainer;
    // Filled by the template builder, unlike the refs below, which OnInit looks up by child name.
    std::vector<PropLavaContainer> propContainers;
    engine::Ref<ButtonHoldHelper> fillButton;
    engine::Ref<ui::Button> scanButton, selectButton;
    engine::Ref<HUDLavaContainer> containerToFill;
    engine::Ref<engine::GameObject> containerLedOnObject;
    engine::Ref<engine::GameObject> comeBackObject;
    engine::Ref<HUDLavaScaner> scaner;
    engine::Ref<ui::Text> timer;
    // Empty unless the jar is sliding out. The completion callback compares against it to tell
    // whether it is still current.
    tween::TweenPtr movingOut;
    // Not read: the fill time is the jar's.
    float timeToFill = 3;

    void TriggerScan();
    void OnScanFinished();
    void MoveOut();
    void FinishScan();
    void FinishTask();

    void OnFillButtonStartHold();
    void OnFillButtonHold();
    void OnFillButtonReleaseHold();
    void OnScanTriggered();
    void OnSelectTriggered();
    void OnContainerPlaced();
    void OnContainerFilled();

protected:
    void OnInit() override;
    void OnOpen() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void TryKillMoveOut();
    void ShowFillAndScan(bool shown);
    // Listener ids from OnInit, needed for removal in OnDestroy. They stay -1 for a button that
    // was not found.
    int startHold_ = -1, hold_ = -1, release_ = -1, scan_ = -1, select_ = -1;
    // True between binding the jar's events in OnInit and clearing them in OnDestroy.
    bool bound_ = false;
};
