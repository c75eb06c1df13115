/*
 * Turns the component's own transform about z on each update and looks up its Image once at
 * initialisation.
 */
#include "ui/LoadingSpinner.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void LoadingSpinner::OnInit() {
    UIComponent::OnInit();
    mainImage = GetGameObject().GetComponent<ui::Image>();
}

void LoadingSpinner::OnUpdate() {
    UIComponent::OnUpdate();
    // Half a second at speed 1 gives -240 degrees.
    const float degrees = -480.0f * rotationSpeed * engine::Time::Current().GameTime();
    GetTransform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, degrees));
}
