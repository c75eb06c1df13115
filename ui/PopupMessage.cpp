/*
 * Runs the whole life of a toast from one SetMessage call. The text and colour are set at once,
 * then a sequence of fade in, move or wait, fade out and destruction is put together from the
 * parts that are present. SetImage is separate and may follow SetMessage, as it touches only the
 * image.
 */
#include "ui/PopupMessage.h"

#include "core/assets/AssetManager.h"
#include "platform/engine/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UITweens.h"
#include "ui/LocalizedFont.h"

using engine::Vector3;

namespace {

std::shared_ptr<tween::ValueTween<float>> Fade(ui::CanvasGroup* g, float to, float duration) {
    return ui::FadeTo(g, to, duration);
}

std::shared_ptr<tween::ValueTween<Vector3>> Move(ui::RectTransform* r, Vector3 to, float duration) {
    return ui::AnchorPos3DTo(r, to, duration);
}

}  // namespace

// The duration covers the middle step only: with a canvas group, 2.0 seconds become 2.4 with the
// two fades of 0.2. Without a group the fades are left out.
void PopupMessage::SetMessage(const std::string& messageType, const std::string& messageText, float messageDuration,
                              engine::Color color, bool animate) {
    type = messageType;
    message = messageText;
    duration = messageDuration;
    if (ui::Text* label = messageLabel.Get()) {
        ApplyLocalizedFont(*label, LocalizedFontMaterial::PrincipalColorStroke);
        label->SetText(message);
        // Fully transparent black means "keep the template's colour".
        if (!(color == engine::Color(0, 0, 0, 0))) label->SetColor(color);
    }

    auto seq = tween::NewSequence();
    if (ui::CanvasGroup* g = messageGroup.Get()) {
        auto in = Fade(g, 1.0f, 0.2f);
        in->From(0.0f);
        seq->Append(in);
    }
    ui::RectTransform* rect = messageRect.Get();
    // Only "console" has its own motion, from y 100 to 170 at 0.8 scale; other types move from
    // where they stand to y 120.
    if (animate && rect && type == "console") {
        rect->SetLocalScale({0.8f, 0.8f, 0.8f});
        auto rise = Move(rect, {0.0f, 170.0f, 0.0f}, duration);
        rise->From({0.0f, 100.0f, 0.0f});
        seq->Append(rise);
    } else if (animate && rect) {
        seq->Append(Move(rect, {0.0f, 120.0f, 0.0f}, duration));
    } else {
        seq->AppendInterval(duration);
    }
    if (ui::CanvasGroup* g = messageGroup.Get()) seq->Append(Fade(g, 0.0f, 0.2f));
    // The callback holds a Ref, not a bare pointer, because the toast may be gone before the
    // sequence ends.
    engine::Ref<PopupMessage> self(this);
    seq->AppendCallback([self] {
        if (PopupMessage* m = self.Get()) m->GetEngine().Destroy(&m->GetGameObject());
    });
    sequence_ = seq;
}

// An empty path, no asset manager or a failed load all disable the image, so no blank square is
// left.
void PopupMessage::SetImage(const std::string& imagePath) {
    ui::Image* image = messageImage.Get();
    if (!image) return;
    std::shared_ptr<render::Sprite> sprite;
    if (!imagePath.empty() && Singleton<AssetManager>::HasInstance())
        if (AssetManager* assets = AssetManager::Instance()) sprite = assets->GetAsset<render::Sprite>(imagePath);
    if (sprite) {
        image->sprite = sprite;
        image->SetEnabled(true);
    } else {
        image->SetEnabled(false);
    }
}
