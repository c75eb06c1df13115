#pragma once
// The fishing developer benches a map carries outside production, each with the figures,
// fish and lines wired into its fields, under "FishingBenches". Development builds get console
// commands that run them (FishingBenchCommands).
namespace engine {
class Transform;
}

namespace FishingBenches {
inline constexpr const char* kName = "FishingBenches";
void Build(engine::Transform& parent);
}  // namespace FishingBenches
