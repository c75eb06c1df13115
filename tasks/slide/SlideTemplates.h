#pragma once
// Template of the slide mini-game base.
namespace engine {
class Engine;
}

namespace SlideTemplates {

inline constexpr const char* kSlide = "Prefabs/Tasks/SlideTaskWidget";

void Register(engine::Engine& engine);

}  // namespace SlideTemplates
