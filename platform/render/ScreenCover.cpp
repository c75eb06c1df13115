/*
 * Keeps an engine's list of covers and answers whether, and by what, the screen is hidden, asking
 * the covers anew on each call. The list does not own its pointers, so a cover must be removed
 * before it is destroyed.
 */
#include "platform/render/ScreenCover.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace render {

void ScreenCovers::Add(const ScreenCover* cover) {
    // Null and repeated covers are ignored, so one Remove undoes several Adds.
    if (cover && std::find(items.begin(), items.end(), cover) == items.end()) items.push_back(cover);
}

void ScreenCovers::Remove(const ScreenCover* cover) { std::erase(items, cover); }

bool ScreenCovers::Covered(int screenWidth, int screenHeight) const {
    return std::any_of(items.begin(), items.end(),
                       [&](const ScreenCover* c) { return c->CoversScreen(screenWidth, screenHeight); });
}

std::vector<const engine::Component*> ScreenCovers::CoveringGraphics(int screenWidth, int screenHeight) const {
    std::vector<const engine::Component*> graphics;
    // Covers without a single graphic are skipped; the result can be empty while Covered is true.
    for (const ScreenCover* c : items)
        if (const engine::Component* g = c->CoveringGraphic(screenWidth, screenHeight)) graphics.push_back(g);
    return graphics;
}

const RenderTexture* ScreenCovers::FilmOnScreen(int screenWidth, int screenHeight,
                                                const engine::Component** graphic) const {
    // The earliest added match wins; without one, *graphic is left untouched.
    for (const ScreenCover* c : items)
        if (const RenderTexture* film = c->FilmShownWhole(screenWidth, screenHeight)) {
            if (graphic) *graphic = c->CoveringGraphic(screenWidth, screenHeight);
            return film;
        }
    return nullptr;
}

ScreenCovers& ScreenCovers::Of(engine::Engine& engine) { return engine.Slot<ScreenCovers>(); }

}  // namespace render
