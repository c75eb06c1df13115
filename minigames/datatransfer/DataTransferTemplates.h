#pragma once
// Template of the data transfer game.
namespace engine {
class Engine;
}

namespace DataTransferTemplates {

inline constexpr const char* kDataTransfer = "Prefabs/Tasks/DataTransferTaskWidget";

void Register(engine::Engine& engine);

}  // namespace DataTransferTemplates
