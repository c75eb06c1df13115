#pragma once
// The male, female and monster body templates.
namespace engine {
class Engine;
}

namespace CharacterBodyTemplates {

void Register(engine::Engine& engine);

}  // namespace CharacterBodyTemplates
