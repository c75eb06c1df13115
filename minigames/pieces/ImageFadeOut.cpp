/*
 * Runs one fade per handle owned by the caller, finishing the old fade before a new one starts.
 */
#include "minigames/pieces/ImageFadeOut.h"

#include "platform/ui/UITweens.h"

namespace ImageFadeOut {

void Complete(tween::TweenPtr& fade) {
    if (!fade) return;
    // Emptied before the kill, so the kill callback finds nothing left to clear.
    tween::TweenPtr running = std::move(fade);
    fade.reset();
    if (running->IsActive()) running->Kill(true);
}

void Start(tween::TweenPtr& fade, ui::Image* image) {
    Complete(fade);
    if (!image) return;
    auto t = ui::FadeTo(image, 0, kDuration);
    tween::Tween* raw = t.get();
    // The callback refers to the caller's handle, which must outlive the tween; the pointer check
    // spares a newer fade stored there.
    t->OnKill([&fade, raw] {
        if (fade.get() == raw) fade.reset();
    });
    fade = t;
}

}  // namespace ImageFadeOut
