#pragma once
// Templates of the waste disposal game, its pieces and their burn effect.
namespace engine {
class Engine;
}

namespace WasteDisposalTemplates {

inline constexpr const char* kWasteDisposal = "Prefabs/Tasks/WasteDisposalTaskWidget";

void Register(engine::Engine& engine);

}  // namespace WasteDisposalTemplates
