/*
 * Registers a builder that assembles the jar mini-game from coloured rectangles. A holder carries
 * both the bounds and the jar, and the task widget goes on the root last. That widget looks its
 * pieces up by the names given here, so the two must change together.
 */
#include "minigames/grablava/GrabLavaTemplates.h"

#include "minigames/grablava/GrabLavaContainerTaskWidget.h"
#include "platform/engine/Engine.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"

namespace GrabLavaTemplates {

void Register(engine::Engine& e) {
    if (e.HasTemplate(kGrabLava)) return;
    e.RegisterTemplate(kGrabLava, [](engine::GameObject& root) {
        using namespace layout;
        using namespace taskpanel;
        auto& panel = MakeRoot(root, kPanelSize, {0.14f, 0.16f, 0.22f, 1});
        PanelText(panel, "Title", {0, 320}, {900, 60}, "minigame_title_grab_lava", 36);
        // The jar's anchored position is measured from the holder's centre, where it rests.
        auto& holder = Centred(panel, "Holder", {0, -20}, {360, 420});
        FilledRect(holder, "HolderFrame", {0, 0}, {360, 420}, {0.3f, 0.32f, 0.38f, 1});
        FilledRect(holder, "HolderBack", {0, 0}, {300, 360}, {0.09f, 0.1f, 0.13f, 1});
        // Bounds and jar share a parent and a centre, which lets the widget compare the jar's
        // anchored position with half of this size.
        auto& bounds = FilledRect(holder, "DragBounds", {0, 0}, {220, 260}, {0.6f, 0.7f, 0.8f, 0.12f});
        bounds.raycastTarget = false;
        auto& jar = FilledRect(holder, "LavaContainer", {0, 0}, {150, 220}, {0.75f, 0.85f, 0.95f, 0.9f});
        auto& lava = FilledRect(jar.GetGameObject().GetTransform(), "Lava", {0, -25}, {120, 150}, {1, 0.4f, 0.08f, 1});
        // The lava lies over the jar, so it stays out of hit testing and a press there lands on
        // the jar.
        lava.raycastTarget = false;
        FilledRect(jar.GetGameObject().GetTransform(), "Lid", {0, 100}, {160, 26}, {0.45f, 0.45f, 0.5f, 1})
            .raycastTarget = false;
        auto* item = jar.GetGameObject().AddComponent<HUDDraggeableItem>();
        item->animateGrab = true;
        item->grabSFX = "Sounds/SFX/Minigames/Spaceship/SFX_LavaJarSuction";
        item->releaseSFX = "Sounds/SFX/Minigames/Spaceship/SFX_LavaPutJar";
        item->highlightColor = {1, 0.6f, 0.2f, 1};
        root.AddComponent<GrabLavaContainerTaskWidget>();
    });
}

}  // namespace GrabLavaTemplates
