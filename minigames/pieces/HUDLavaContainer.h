#pragma once
// The lava jar: pressed to be placed, filled step by step while the owner's fill button is held
// (the fill time adds up over holds), and shown in its holder lit or unlit.
#include <functional>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tasks/pieces/ImageHighligter.h"

class HUDLavaContainer : public engine::Component {
public:
    static constexpr const char* PLACE_CONTAINER = "Sounds/SFX/Minigames/Spaceship/SFX_LavaPutJar";
    static constexpr const char* FILLING = "Sounds/SFX/Minigames/Spaceship/SFX_LavaFill";
    static constexpr const char* FILL_DONE = "Sounds/SFX/Minigames/Spaceship/SFX_LavaFillDone";

    std::vector<std::function<void()>> onContainerFilled;
    std::vector<std::function<void()>> onContainerPlaced;
    float minImageFill = 0.235f;
    float maxImageFill = 0.765f;
    float timeToFill = 3;
    engine::Vector2 initialAnchoredPosition{};
    bool isInitialized = false;
    float currentFillTime = 0;
    engine::Ref<audio::AudioSource> fillingLoop;
    engine::Ref<ui::Button> placeFlaskButton;
    engine::Ref<ui::Image> containerFill;
    engine::Ref<ImageHighligter> placeFlaskHighlight;
    engine::Ref<engine::GameObject> emptyContainer;
    engine::Ref<engine::GameObject> containerOff;
    engine::Ref<engine::GameObject> containerOn;
    engine::Ref<ui::RectTransform> rectTransform;

    void Initialize();
    void TryKillFillLoop();
    void OnFillStarted();
    // One step; the owner calls it every frame while its fill button is held.
    void FillContainer();
    void OnFillEnded() { TryKillFillLoop(); }
    void ResetLavaContainer();
    void ToggleContainerPlacement(bool active);
    void SetToEmptyContainer();
    void SetToContainerOn();
    void SetToContainerOff();
    void OnPlaceFlaskTriggered();
    ui::RectTransform* GetRectransform() const { return rectTransform.Get(); }
    engine::Vector2 GetInitialAnchoredPosition() const { return initialAnchoredPosition; }

protected:
    void OnCreate() override { Initialize(); }
    void OnDisable() override { TryKillFillLoop(); }
    void OnDestroy() override;

private:
    void ShowJar(bool empty, bool on, bool off);
    int clickId_ = -1;
};
