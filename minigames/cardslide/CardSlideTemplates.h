#pragma once
// The template "Prefabs/Tasks/CardSlideTaskWidget".
namespace engine {
class Engine;
}

namespace CardSlideTemplates {

inline constexpr const char* kCardSlide = "Prefabs/Tasks/CardSlideTaskWidget";

void Register(engine::Engine& e);

}  // namespace CardSlideTemplates
