#pragma once
// The developer tools a map carries outside production: one object each, under "DeveloperTools".
namespace engine {
class Transform;
}

namespace DeveloperTools {

inline constexpr const char* kName = "DeveloperTools";

void Build(engine::Transform& parent);

}  // namespace DeveloperTools
