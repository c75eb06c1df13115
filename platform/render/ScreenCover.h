#pragma once

#include <vector>

namespace engine {
class Component;
class Engine;
}  // namespace engine

namespace render {

class RenderTexture;

// Something drawn over the whole screen, opaque. While one covers it, the cameras drawing on the
// screen are cleared but not drawn (nothing of theirs would be seen); cameras filming into
// render textures are drawn as always.
class ScreenCover {
public:
    virtual bool CoversScreen(int screenWidth, int screenHeight) const = 0;
    // The UI graphic drawing the cover while it covers the screen (nullptr when it does not, or
    // when no single graphic draws it): what is drawn before that graphic is not seen.
    virtual const engine::Component* CoveringGraphic(int screenWidth, int screenHeight) const {
        (void)screenWidth;
        (void)screenHeight;
        return nullptr;
    }
    // The render texture its covering graphic shows texel for texel over the whole screen,
    // unchanged (white, opaque, the texture's size the screen's), or nullptr. The texture's
    // camera may then film straight onto the screen and the graphic be left out.
    virtual const RenderTexture* FilmShownWhole(int screenWidth, int screenHeight) const {
        (void)screenWidth;
        (void)screenHeight;
        return nullptr;
    }

protected:
    ~ScreenCover() = default;
};

// The covers of an engine (an engine slot); each adds itself while it may cover the screen.
struct ScreenCovers {
    std::vector<const ScreenCover*> items;

    void Add(const ScreenCover* cover);
    void Remove(const ScreenCover* cover);
    bool Covered(int screenWidth, int screenHeight) const;
    // The graphics of the covers that cover the screen now.
    std::vector<const engine::Component*> CoveringGraphics(int screenWidth, int screenHeight) const;
    // A film shown whole over the screen (see ScreenCover::FilmShownWhole), nullptr when none is;
    // `graphic` is set to the cover's graphic showing it.
    const RenderTexture* FilmOnScreen(int screenWidth, int screenHeight, const engine::Component** graphic) const;

    // Set by the renderer for the frame it draws: the graphic whose film was drawn straight onto
    // the screen, which the UI then leaves out.
    const engine::Component* filmedOnScreen = nullptr;

    static ScreenCovers& Of(engine::Engine& engine);
};

}  // namespace render
