/*
 * Declares two layers: pieces that handle pointer input, and steps derived from HUDSabotageSubTask
 * that switch those pieces on and off. Each piece has a flag that decides whether it accepts
 * input, and reports back through a std::function, so it needs no knowledge of its step. The steps
 * share one pattern of Init, enable, disable and reset, and the screen is reached only through its
 * event.
 */
#pragma once
// The pieces of the alien-abduction repair: the small screen that shows what to do, the key to
// insert, the switches to flip and the big button to hold, and the three steps that drive them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameEvent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Sprite.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tasks/sabotage/HUDSabotageSubTask.h"

struct AlienSabotageScreenEvent : GameEvent {
    std::string text;  // already translated
};

// Shows the text of the latest AlienSabotageScreenEvent. It receives events from Init until it is
// destroyed.
class HUDAlienSabotageScreenController : public engine::Component {
public:
    engine::Ref<ui::Text> screenText;
    void Init();
    void ChangeScreenText(const AlienSabotageScreenEvent& e);

protected:
    void OnDestroy() override;

private:
    // True while registered with the event manager; it prevents a second registration and tells
    // OnDestroy whether there is one to remove.
    bool listening_ = false;
};

// A button that is held rather than clicked: press and release are reported separately, and both
// are ignored while canPush is false.
class HUDAlienSabotageButton : public engine::Component, public ui::IPointerDownHandler, public ui::IPointerUpHandler {
public:
    static constexpr const char* PRESSED_SFX = "Sounds/SFX/SFX_SuitcaseButton";
    bool canPush = false;
    // Called with true on press and false on release. It is a list, so several parties can follow
    // the same button.
    std::vector<std::function<void(bool)>> OnButtonHolding;
    engine::Ref<ui::Image> buttonImage;
    engine::Color highlightColor = engine::Color::White();
    std::shared_ptr<render::Sprite> normalButton, pressedButton;

    void Init();
    void SetCanPush(bool value);
    void ResetButton();
    void OnPointerDown(ui::PointerEventData& e) override;
    void OnPointerUp(ui::PointerEventData& e) override;
};

// A key dragged down from maxY to minY. Reaching the lower mark locks it and calls
// OnKeyMinYReached.
class HUDAlienSabotageKey : public engine::Component, public ui::IBeginDragHandler, public ui::IDragHandler {
public:
    static constexpr const char* GRAB_SFX = "Sounds/SFX/SFX_PickKey";
    static constexpr const char* INSERT_SFX = "Sounds/SFX/SFX_InsertKey";
    engine::Ref<ui::RectTransform> minY, maxY;  // the inserted and the start marks
    engine::Ref<ui::RectTransform> rectTransform;
    bool canDrag = false;
    engine::Vector3 targetPosition;
    std::shared_ptr<render::Material> highlightReference;
    engine::Ref<ui::Image> keyImage;
    // The key's own outlined material, created by Init; before that it is null and
    // SetCanDrag(true) shows no outline.
    std::shared_ptr<render::Material> highlightMaterialClone;
    std::function<void()> OnKeyMinYReached;

    void Init();
    void SetCanDrag(bool value);
    void ResetKeyPosition();
    void OnBeginDrag(ui::PointerEventData& e) override;
    void OnDrag(ui::PointerEventData& e) override;
};

// A one-way switch: a click turns it on and locks it, and turning it off again takes ResetSwitch.
class HUDAlienSabotageSwitch : public engine::Component, public ui::IPointerClickHandler {
public:
    static constexpr const char* SWITCH_SFX = "Sounds/SFX/SFX_Switch{0}";
    bool canBeSwitched = false;
    std::function<void()> OnSwitchEnabled;
    engine::Ref<engine::Transform> switchTransform;
    // The lever's angles as found by Init, of which x and y are reused whenever the lever turns.
    engine::Vector3 targetRotation;
    engine::Color highlightColor = engine::Color::White();
    engine::Ref<ui::Image> switchImage;
    engine::Ref<engine::GameObject> greenLight, redLight;

    void Init();
    void OnTriggerSwitch();
    void SetCanBeSwitched(bool value);
    void ResetSwitch();
    void OnPointerClick(ui::PointerEventData&) override { OnTriggerSwitch(); }
};

class HUDInsertKeySubTask : public HUDSabotageSubTask {
public:
    engine::Ref<HUDAlienSabotageKey> key;
    void Init() override;
    void EnableSubTask() override;
    void DisableSubTask() override;
    void ResetSubTask() override;
};

// Done when every switch found below it has been flipped.
class HUDSwitchesSubTask : public HUDSabotageSubTask {
public:
    std::vector<engine::Ref<HUDAlienSabotageSwitch>> switches;
    // Flips since the last ResetSubTask. Being 8 bits wide, it can count up to 255 switches.
    uint8_t currentSwitchesEnabled = 0;
    void Init() override;
    void EnableSubTask() override;
    void DisableSubTask() override;
    void ResetSubTask() override;
};

// Uncovers the button and lets it be held. Holding it switches the screen to the waiting text and
// releasing it brings the press text back.
class HUDPressButtonSubTask : public HUDSabotageSubTask {
public:
    engine::Ref<engine::GameObject> buttonCover;
    engine::Ref<HUDAlienSabotageButton> button;
    void Init() override;
    void EnableSubTask() override;
    void DisableSubTask() override;
    void ResetSubTask() override;

private:
    // Remembers that the listener is already in the button's list, where a repeated Init would add
    // another.
    bool subscribed_ = false;
};

// Raises the screen text: the translation of the key.
void SetAlienScreenText(const char* key);
