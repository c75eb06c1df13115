/*
 * Switches its object off at the end of initialization, after the base class has run, and forwards
 * a press to Fullscreen.
 */
#include "ui/utilities/HUDFullScreenButton.h"

#include "platform/engine/GameObject.h"
#include "ui/utilities/Fullscreen.h"

void HUDFullScreenButton::OnInit() {
    UIComponent::OnInit();
    GetGameObject().SetActive(false);
}

void HUDFullScreenButton::OnPointerDown(ui::PointerEventData&) { Fullscreen::ToggleFullscreenTrigger(); }
