#pragma once
// The template "Prefabs/Tasks/FillInkTaskWidget".
namespace engine {
class Engine;
}

namespace InkTemplates {

inline constexpr const char* kFillInk = "Prefabs/Tasks/FillInkTaskWidget";

void Register(engine::Engine& e);

}  // namespace InkTemplates
