#pragma once
// Click sounds of buttons and toggles: which one, and its resource path.
#include <cstdint>
#include <optional>
#include <string>

enum class ButtonSoundEffect : int32_t { None = 0, Default = 1, Back = 2, Custom = 3 };
enum class ToggleSoundEffect : int32_t { None = 0, Default = 1, Back = 2, Custom = 3 };

namespace uisound {

inline constexpr const char* kClick = "UISFX_Click";
inline constexpr const char* kClickBack = "UISFX_ClickBack";
inline constexpr float kVolumeScale = 0.25f;

// "Sounds/UI/<name>" for the effect, nothing for None (Custom without a name clicks).
std::optional<std::string> SoundPath(ButtonSoundEffect effect, const std::string& customSoundName);
std::optional<std::string> SoundPath(ToggleSoundEffect effect, const std::string& customSoundName);

// Plays the path as a UI effect; nothing during shutdown.
void PlayUISound(const std::optional<std::string>& path);

}  // namespace uisound
