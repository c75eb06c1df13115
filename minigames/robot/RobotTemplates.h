#pragma once
// The template "Prefabs/Tasks/FillRobotTaskWidget".
namespace engine {
class Engine;
}

namespace RobotTemplates {

inline constexpr const char* kFillRobot = "Prefabs/Tasks/FillRobotTaskWidget";

void Register(engine::Engine& e);

}  // namespace RobotTemplates
