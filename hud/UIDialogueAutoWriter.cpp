/*
 * Hands a stored message to a typewriter routine that reveals it in the object's text. SetMessage
 * stores the text and starts writing at once if the object is active and no routine handle is set;
 * on an inactive object the message waits for OnEnable. When the routine finishes, it clears both
 * the message and the handle.
 */
#include "hud/UIDialogueAutoWriter.h"

#include <cmath>

#include "core/localization/LocalizedTextExtensions.h"
#include "hud/LetterTypewriter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

void UIDialogueAutoWriter::Init() {
    // Write and OnStart both come here, so the guard keeps the size and position changes from
    // being added twice.
    if (hasInitialize) return;
    hasInitialize = true;
    rect = GetGameObject().GetComponent<ui::RectTransform>();
    entry = GetGameObject().GetComponent<ui::Text>();
    if (ui::Text* t = entry.Get()) {
        t->SetText("");
        initFontSize = static_cast<float>(t->fontSize);
        // Rounded to a whole size: 24 plus a change of 1.5 gives 26.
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
    // The earlier routine is stopped first so that two never write into the same text.
    if (writeCoroutine) StopRoutine(writeCoroutine);
    if (!useCustomMaterial)
        LocalizedTextExtensions::UpdateLocalizedFontMaterial(*entry, FontTargetType::Custom2,
                                                             FontMaterialType::PrincipalColorNoStroke);
    writeCoroutine = StartRoutine(Typewrite(message));
}

engine::Routine UIDialogueAutoWriter::Typewrite(std::string text) {
    return hud::TypeLetters(
        std::move(text), kLetterSound, minRangeDelay, maxRangeDelay,
        [this](const std::string& shown) {
            if (ui::Text* t = entry.Get()) t->SetText(shown);
        },
        [this] {
            message.clear();
            writeCoroutine = {};
        });
}

void UIDialogueAutoWriter::OnEnable() {
    if (!message.empty()) Write();
}

void UIDialogueAutoWriter::OnDisable() {
    // The handle stays set: a message given while disabled is only stored.
    if (writeCoroutine) StopRoutine(writeCoroutine);
}
