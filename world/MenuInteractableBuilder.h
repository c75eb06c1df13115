#pragma once
// Builds a menu interactable on an object: its highlighter, the interactable and the floating
// prompt above it. Used by the menu room and by the lobby's settings object.
#include <string>

namespace engine {
class GameObject;
}
class MenuInteractableObject;

namespace MenuInteractableBuilder {

constexpr float kPromptHeight = 2.6f;
inline constexpr const char* kPromptName = "Prompt";

// The interactable sits on go, beside its trigger volume; the highlighter lights the renderer
// of look (go itself or a child).
MenuInteractableObject& Build(engine::GameObject& go, engine::GameObject& look, const std::string& message);

}  // namespace MenuInteractableBuilder
