/*
 * Wires three components across two or three objects: the highlighter on the look, the
 * interactable and its message on go, and the text on a new child of go.
 */
#include "world/MenuInteractableBuilder.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/TextRenderer.h"
#include "world/Highlighter.h"
#include "world/MenuInteractableMessage.h"
#include "world/MenuInteractableObject.h"

namespace MenuInteractableBuilder {

MenuInteractableObject& Build(engine::GameObject& go, engine::GameObject& look, const std::string& message) {
    auto* highlighter = look.AddComponent<Highlighter>();
    highlighter->highlightColor = {1, 0.9f, 0.47f, 1};
    auto* interactable = go.AddComponent<MenuInteractableObject>();
    interactable->highlightObject = highlighter;
    auto* promptGo = engine::GameObject::Create(kPromptName, &go.GetTransform());
    promptGo->GetTransform().SetLocalPosition({0, kPromptHeight, 0});
    auto* prompt = promptGo->AddComponent<render::TextRenderer>();
    prompt->lineHeight = 0.6f;
    prompt->color = engine::Color::White();
    auto* text = go.AddComponent<MenuInteractableMessage>();
    text->message = message;
    text->promptText = prompt;
    text->interactableObject = interactable;
    // Runs after the fields are set because it works once per message: it subscribes to the
    // interactable, translates the message and records the prompt's scale for later animations.
    text->Initialize();
    text->HideText();
    return *interactable;
}

}  // namespace MenuInteractableBuilder
