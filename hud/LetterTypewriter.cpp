/*
 * Grows the shown text by one UTF-8 sequence per pass, reports it, plays the sound and waits.
 */
#include "hud/LetterTypewriter.h"

#include "core/audio/AudioManager.h"
#include "platform/engine/Engine.h"
#include "platform/render/Utf8.h"

namespace hud {

// text is held by value across the pauses, but letterSound and the two delay references must
// outlive the routine. Empty text goes straight to done.
engine::Routine TypeLetters(std::string text, const char* letterSound, const float& minDelay, const float& maxDelay,
                            std::function<void(const std::string&)> show, std::function<void()> done) {
    auto& random = engine::Engine::Current().GetRandom();
    std::string shown;
    size_t i = 0;
    while (i < text.size()) {
        // For "né!" the lengths are 1, 2 and 1 bytes, so show gets "n", "né" and "né!".
        const size_t n = render::Utf8::SequenceLength(text, i);
        shown.append(text, i, n);
        i += n;
        show(shown);
        if (Singleton<AudioManager>::HasInstance())
            if (auto* audio = AudioManager::Instance()) audio->Play(letterSound, AudioType::Effect);
        co_await engine::Seconds{random.Range(minDelay, maxDelay)};
    }
    done();
}

}  // namespace hud
