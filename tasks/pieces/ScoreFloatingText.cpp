/*
 * Writes a score into the text and fades it out, handing the object back to its pool from the
 * fade's kill callback. Call SetPointsEntry before AnimateScore, which animates whatever text is
 * there.
 */
#include "tasks/pieces/ScoreFloatingText.h"

#include "platform/tween/Ease.h"
#include "platform/ui/UITweens.h"

void ScoreFloatingText::SetPointsEntry(int points) {
    ui::Text* text = pointsEntry.Get();
    if (!text) return;
    text->color = points < 0 ? negativeScore : positiveScore;
    // Negative numbers bring their own minus sign; zero counts as positive and shows "+0".
    text->SetText(points < 0 ? std::to_string(points) : "+" + std::to_string(points));
}

void ScoreFloatingText::AnimateScore() {
    if (fadeTween && fadeTween->IsActive()) fadeTween->Kill(true);
    fadeTween.reset();
    ui::Text* text = pointsEntry.Get();
    if (!text) return;
    // An earlier fade leaves the alpha at 0, so without this a repeated run would be invisible.
    text->color.a = 1;
    auto fade = ui::FadeTo(text, 0.0f, 1.0f);
    fade->SetEase(tween::Ease::InQuart);
    engine::Ref<ScoreFloatingText> self(this);
    fade->OnKill([self] {
        if (auto* s = self.Get()) {
            s->fadeTween.reset();
            s->Release();
        }
    });
    fadeTween = fade;
}

void ScoreFloatingText::OnDisable() {
    if (fadeTween && fadeTween->IsActive()) fadeTween->Kill(true);
    fadeTween.reset();
}
