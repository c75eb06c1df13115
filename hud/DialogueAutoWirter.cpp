#include "hud/DialogueAutoWirter.h"

#include "core/audio/AudioManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Utf8.h"

void DialogueAutoWirter::Init() {
    if (hasInitialize) return;
    hasInitialize = true;
    entry = GetGameObject().GetComponent<render::TextRenderer>();
    if (render::TextRenderer* t = entry.Get()) t->text.clear();
    if (Singleton<AudioManager>::HasInstance())
        if (auto* audio = AudioManager::Instance()) audio->Preload(kLetterSound);
}

void DialogueAutoWirter::Write() {
    Init();
    if (!entry.Get() || message.empty()) return;
    if (writeCoroutine) StopRoutine(writeCoroutine);
    writeCoroutine = StartRoutine(Typewrite(message));
}

engine::Routine DialogueAutoWirter::Typewrite(std::string text) {
    auto& random = engine::Engine::Current().GetRandom();
    std::string shown;
    size_t i = 0;
    while (i < text.size()) {
        const size_t n = render::Utf8::SequenceLength(text, i);
        shown.append(text, i, n);
        i += n;
        if (render::TextRenderer* t = entry.Get()) t->text = shown;
        if (Singleton<AudioManager>::HasInstance())
            if (auto* audio = AudioManager::Instance()) audio->Play(kLetterSound, AudioType::Effect);
        co_await engine::Seconds{random.Range(minRangeDelay, maxRangeDelay)};
    }
    // The message stays: the next enabling writes it again.
    writeCoroutine = {};
}

void DialogueAutoWirter::OnEnable() {
    if (!message.empty()) Write();
}

void DialogueAutoWirter::OnDisable() {
    if (writeCoroutine) StopRoutine(writeCoroutine);
}
