/*
 * Turns a sound choice into a resource path and plays it through the AudioManager. A choice
 * without a sound gives an empty optional, which PlayUISound ignores, so callers can chain the two
 * without a check.
 */
#include "ui/buttons/UISoundEffect.h"

#include "core/CompositeFormat.h"
#include "core/audio/AudioManager.h"

namespace uisound {

std::optional<std::string> SoundPath(ButtonSoundEffect effect, const std::string& customSoundName) {
    std::string name;
    switch (effect) {
        case ButtonSoundEffect::Default:
            name = kClick;
            break;
        case ButtonSoundEffect::Back:
            name = kClickBack;
            break;
        case ButtonSoundEffect::Custom:
            name = customSoundName.empty() ? kClick : customSoundName;
            break;
        default:
            return std::nullopt;
    }
    // Back, for example, gives "Sounds/UI/UISFX_ClickBack".
    return StringFormat("Sounds/UI/{0}", name);
}

std::optional<std::string> SoundPath(ToggleSoundEffect effect, const std::string& customSoundName) {
    // The cast relies on both enumerations using the same numbers for the same names, so they must
    // change together.
    return SoundPath(static_cast<ButtonSoundEffect>(effect), customSoundName);
}

void PlayUISound(const std::optional<std::string>& path) {
    if (!path || !Singleton<AudioManager>::HasInstance()) return;
    if (AudioManager* a = AudioManager::Instance()) a->Play(*path, AudioType::Effect, kVolumeScale, false);
}

}  // namespace uisound
