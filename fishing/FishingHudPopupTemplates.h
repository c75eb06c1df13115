#pragma once
// Templates the fishing HUD makes at run time: the experience popup, the how-to-fish and
// leaderboard popups, and the rows of the leaderboard and quest panels.
namespace engine {
class Engine;
}
struct PopupDataAsset;

namespace FishingHudPopupTemplates {
inline constexpr const char* kHowToFishPopup = "Prefabs/UI/Fishing/HowToFishPopup";
inline constexpr const char* kLeaderboardPopup = "Prefabs/UI/Fishing/Leaderboard/FishingLeaderboardPopup";
void Register(engine::Engine& e);
void AddTo(PopupDataAsset& registry);
}  // namespace FishingHudPopupTemplates
