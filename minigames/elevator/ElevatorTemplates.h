/*
 * Gives the names under which the two elevator mini-games are registered, and the call that
 * registers them with an engine.
 */
#pragma once
// The templates "Prefabs/Tasks/ElevatorSendTaskWidget" and "Prefabs/Tasks/ElevatorRetreiveTaskWidget".
namespace engine {
class Engine;
}

namespace ElevatorTemplates {

inline constexpr const char* kSend = "Prefabs/Tasks/ElevatorSendTaskWidget";
inline constexpr const char* kRetrieve = "Prefabs/Tasks/ElevatorRetreiveTaskWidget";

void Register(engine::Engine& e);

}  // namespace ElevatorTemplates
