/*
 * Counts taps up to tapsToDestroy, showing the sprite for each count, and raises the destroyed
 * event on the last one. Init must come first, as it finds the image and derives the number of
 * taps from the sprites. ResetGargoyle starts the count again but leaves canDestroy as it was.
 */
#include "minigames/pieces/HUDGargoyle.h"

#include "core/CompositeFormat.h"
#include "core/HapticsService.h"
#include "platform/engine/Engine.h"
#include "tasks/TaskSound.h"
#include "tasks/pieces/UIOutline.h"

void HUDGargoyle::Init() {
    image = engine::Ref<ui::Image>(GetGameObject().GetComponent<ui::Image>());
    // The intact picture needs no tap, so 4 sprites mean 3 taps. With no sprites this is -1, and
    // OnClick returns at once.
    tapsToDestroy = static_cast<int>(sprites.size()) - 1;
    ShowSprite(0);
    // The image gets its own material, so SetOutline does not alter the shared reference.
    auto copy =
        outlineReference ? std::make_shared<render::Material>(*outlineReference) : std::make_shared<render::Material>();
    if (!outlineReference) copy->SetName(UIOutline::kMaterial);
    if (auto* img = image.Get()) img->SetMaterial(copy);
    SetOutline(true);
}

void HUDGargoyle::SetOutline(bool value) {
    ui::Image* img = image.Get();
    if (img && img->Material()) UIOutline::SetBorder(*img->Material(), value, 2.25f, highlightColor);
}

void HUDGargoyle::ShowSprite(int index) {
    ui::Image* img = image.Get();
    if (img && index >= 0 && index < static_cast<int>(sprites.size()))
        img->sprite = sprites[static_cast<size_t>(index)];
}

void HUDGargoyle::OnClick() {
    // The second test keeps a destroyed gargoyle from raising its event again before a reset.
    if (!canDestroy || taps >= tapsToDestroy) return;
    ++taps;
    if (auto* vfx = destroyVFX.Get()) {
        // Switching off and on restarts the effect when an earlier tap left it active.
        vfx->SetActive(false);
        vfx->SetActive(true);
    }
    TaskSound::Play(StringFormat(PICK_SFX, GetEngine().GetRandom().Range(1, 5)));
    PlayHaptic(haptics::HapticType::MediumImpact);
    ShowSprite(taps);
    if (taps >= tapsToDestroy) onGargoyleDestroyed_.Raise(GetTransform().GetSiblingIndex());
}

void HUDGargoyle::ResetGargoyle() {
    taps = 0;
    ShowSprite(0);
    TurnGargoyle(false);
    if (auto* vfx = destroyVFX.Get()) vfx->SetActive(false);
}

void HUDGargoyle::TurnGargoyle(bool on) {
    if (auto* img = image.Get()) img->SetEnabled(!on);
    if (auto* g = onImage.Get()) g->SetActive(on);
    if (auto* g = turnedEyesVFX.Get()) g->SetActive(on);
}
