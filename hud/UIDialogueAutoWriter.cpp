#include "hud/UIDialogueAutoWriter.h"

#include <cmath>

#include "core/audio/AudioManager.h"
#include "core/localization/LocalizedTextExtensions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Utf8.h"

void UIDialogueAutoWriter::Init() {
    if (hasInitialize) return;
    hasInitialize = true;
    rect = GetGameObject().GetComponent<ui::RectTransform>();
    entry = GetGameObject().GetComponent<ui::Text>();
    if (ui::Text* t = entry.Get()) {
        t->SetText("");
        initFontSize = static_cast<float>(t->fontSize);
        t->fontSize = static_cast<int>(std::lround(initFontSize + fontSizeChange));
    }
    if (ui::RectTransform* r = rect.Get()) {
        initPosition = r->AnchoredPosition();
        r->SetAnchoredPosition(initPosition + anchorPositionChange);
    }
}

void UIDialogueAutoWriter::SetMessage(const std::string& text) {
    message = text;
    if (GetGameObject().ActiveInHierarchy() && !writeCoroutine) Write();
}

void UIDialogueAutoWriter::Write() {
    Init();
    if (!entry.Get() || message.empty()) return;
    if (writeCoroutine) StopRoutine(writeCoroutine);
    if (!useCustomMaterial)
        LocalizedTextExtensions::UpdateLocalizedFontMaterial(*entry, FontTargetType::Custom2,
                                                             FontMaterialType::PrincipalColorNoStroke);
    writeCoroutine = StartRoutine(Typewrite(message));
}

engine::Routine UIDialogueAutoWriter::Typewrite(std::string text) {
    auto& random = engine::Engine::Current().GetRandom();
    std::string shown;
    size_t i = 0;
    while (i < text.size()) {
        const size_t n = render::Utf8::SequenceLength(text, i);
        shown.append(text, i, n);
        i += n;
        if (ui::Text* t = entry.Get()) t->SetText(shown);
        if (Singleton<AudioManager>::HasInstance())
            if (auto* audio = AudioManager::Instance()) audio->Play(kLetterSound, AudioType::Effect);
        co_await engine::Seconds{random.Range(minRangeDelay, maxRangeDelay)};
    }
    message.clear();
    writeCoroutine = {};
}

void UIDialogueAutoWriter::OnEnable() {
    if (!message.empty()) Write();
}

void UIDialogueAutoWriter::OnDisable() {
    // The handle stays set: a message given while disabled is only stored.
    if (writeCoroutine) StopRoutine(writeCoroutine);
}
