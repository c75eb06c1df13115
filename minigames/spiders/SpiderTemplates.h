#pragma once
// Templates of the spider slashing mini-game: the widget, its pooled spiders, thread and
// floating score, and the two slash effects.
namespace engine {
class Engine;
}

namespace SpiderTemplates {

inline constexpr const char* kName = "KillSpidersWidget";
// Spider kinds, each a pool resource under "Prefabs/Tasks/KillSpiders/".
inline constexpr const char* kBlackSpider = "HUDSpider";
inline constexpr const char* kGoldenSpider = "HUDSpiderGolden";
inline constexpr const char* kPoisonSpider = "HUDSpiderPoison";

void Register(engine::Engine& engine);

}  // namespace SpiderTemplates
