/*
 * Types a message letter by letter into the text renderer on the same object. Enabling starts the
 * writing and disabling stops it, while the message is kept, so each enabling types it from the
 * beginning.
 */
#include "hud/DialogueAutoWirter.h"

#include "core/audio/AudioManager.h"
#include "hud/LetterTypewriter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

void DialogueAutoWirter::Init() {
    if (hasInitialize) return;
    hasInitialize = true;
    entry = GetGameObject().GetComponent<render::TextRenderer>();
    if (render::TextRenderer* t = entry.Get()) t->text.clear();
    if (Singleton<AudioManager>::HasInstance())
        if (auto* audio = AudioManager::Instance()) audio->Preload(kLetterSound);
}

// Stops a running writer first, since two routines would overwrite each other's text.
void DialogueAutoWirter::Write() {
    Init();
    if (!entry.Get() || message.empty()) return;
    if (writeCoroutine) StopRoutine(writeCoroutine);
    writeCoroutine = StartRoutine(Typewrite(message));
}

// Works on its own copy of the text, so changing message takes effect at the next Write.
engine::Routine DialogueAutoWirter::Typewrite(std::string text) {
    return hud::TypeLetters(
        std::move(text), kLetterSound, minRangeDelay, maxRangeDelay,
        [this](const std::string& shown) {
            // The renderer is looked up for each update because it may be gone by then.
            if (render::TextRenderer* t = entry.Get()) t->text = shown;
        },
        // The message stays: the next enabling writes it again.
        [this] { writeCoroutine = {}; });
}

void DialogueAutoWirter::OnEnable() {
    if (!message.empty()) Write();
}

void DialogueAutoWirter::OnDisable() {
    if (writeCoroutine) StopRoutine(writeCoroutine);
}
