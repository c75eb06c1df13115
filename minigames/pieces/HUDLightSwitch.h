/*
 * Holds the state, art and listeners of a clickable light switch. An owner runs Init, sets the
 * starting state with Switch, then opens it to clicks with SetSwitchable.
 */
#pragma once
// A light switch: clicked while switchable it turns on or off; an off switch breathes with an
// outline; turning it on by hand tells OnSwitchOn.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "minigames/pieces/ListenerList.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"

class HUDLightSwitch : public engine::Component, public ui::IPointerClickHandler {
public:
    static constexpr const char* SWITCH_SFX = "Sounds/SFX/Minigames/Mansion/SFX_LightSwitch";

    // Gates clicks alone; a direct call to Switch works while this is false.
    bool switchable = false;
    engine::Ref<ui::Image> image;
    bool isOn = false;
    std::shared_ptr<render::Sprite> onImage;
    std::shared_ptr<render::Sprite> offImage;
    engine::Ref<engine::GameObject> onText;
    engine::Ref<engine::GameObject> offText;
    // Copied by Init, so assigning another material later has no effect on the image until Init
    // runs again.
    std::shared_ptr<render::Material> highlightReference;
    engine::Color highlightColor = engine::Color::White();
    std::string secondarySFX = "Sounds/SFX/Minigames/Mansion/";

    // Keep the returned id: RemoveOnSwitchOn needs it to detach the listener.
    int AddOnSwitchOn(std::function<void()> l) { return onSwitchOn_.Add(std::move(l)); }
    void RemoveOnSwitchOn(int id) { onSwitchOn_.Remove(id); }
    void Init();
    void Switch(bool on, bool feedback);
    void SetHighlight(bool value);
    bool GetIsOn() const { return isOn; }
    void SetSwitchable(bool value) { switchable = value; }

    void OnPointerClick(ui::PointerEventData& e) override;

private:
    ListenerList<> onSwitchOn_;
};
