#pragma once
// The developer tools a map carries outside production: one object each, under "DeveloperTools".
namespace engine {
class Transform;
}

namespace DeveloperTools {

inline constexpr const char* kName = "DeveloperTools";

// The fishing benches only with `fishingBenches` (the fishing map).
void Build(engine::Transform& parent, bool fishingBenches = true);

}  // namespace DeveloperTools
