/*
 * Declares the widget that stands between buttons and rocket. Each button handler turns its flag
 * into a unit direction and sends it through one shared event, so the rocket needs no knowledge of
 * single buttons; the rocket answers through OnRocketLanded.
 */
#pragma once
// Steer a rocket with four arrow buttons onto the pad "Target"; staying landed for timeToLand
// seconds completes the step.
#include <vector>

#include "minigames/landrocket/LandRocket.h"
#include "minigames/landrocket/LandRocketButton.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEvent.h"
#include "tasks/LocalTaskWidget.h"

class LandRocketTaskWidget : public LocalTaskWidget {
public:
    static constexpr const char* LAND_SFX = "Sounds/SFX/SFX_FlappyShipLand";

    engine::Ref<LandRocketButton> upButton, downButton, rightButton, leftButton;
    engine::Ref<LandRocket> rocket;
    std::vector<engine::Ref<ui::RectTransform>> rocketPositions;
    float timeToLand = 1.5f;
    // True while the landing timer runs; completion clears it too.
    bool landed = false;
    // Stays true until ResetTask, so a round completes the step at most once.
    bool completed = false;
    float elapsedLandedTime = 0;
    engine::Ref<audio::AudioSource> landSFXSource;
    ui::UIEvent<engine::Vector3, bool> OnButtonPressed;

    void UpButton(bool pressed) { OnButtonPressed.Invoke({0, 1, 0}, pressed); }
    void DownButton(bool pressed) { OnButtonPressed.Invoke({0, -1, 0}, pressed); }
    void RightButton(bool pressed) { OnButtonPressed.Invoke({1, 0, 0}, pressed); }
    void LeftButton(bool pressed) { OnButtonPressed.Invoke({-1, 0, 0}, pressed); }
    void EnableMovement(bool enable);
    void PlaceRocketRandom();
    void ResetTask();
    void OnRocketLanded(bool value);

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void LandCompleted();
    std::vector<LandRocketButton*> Buttons() const;
    // Slots 0 to 3 follow the order of Buttons() and slot 4 belongs to the rocket; -1 means not
    // subscribed.
    int listeners_[5] = {-1, -1, -1, -1, -1};
};
