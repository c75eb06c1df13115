/*
 * Builds the landing game's panel and registers it under a prefab path. The play area gets solid
 * borders, a pad, three starting points and the rocket with its body, flame and guiding arrow; the
 * four buttons stand to its right. The widget looks these objects up by name and the rocket
 * recognises the pad by its name, so a name changed here has to change there as well.
 */
#include "minigames/landrocket/LandRocketTemplates.h"

#include <string>

#include "minigames/landrocket/LandRocketTaskWidget.h"
#include "minigames/pieces/RocketArrowAid.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"

namespace LandRocketTemplates {

namespace {
using engine::Vector2;
// The borders and the pad's height are computed from this size, but the starting points and the
// pad's x are fixed numbers that a new size may not suit.
constexpr Vector2 kArea{760, 600};
constexpr Vector2 kAreaCentre{-150, -10};

// A static collider on an image of the play area.
engine::Transform& Solid(ui::RectTransform& parent, const std::string& name, Vector2 centre, Vector2 size,
                         engine::Color color) {
    auto& img = layout::FilledRect(parent, name, centre, size, color);
    img.raycastTarget = false;
    // The collider gets the size of the image, so the rocket hits exactly what the player sees.
    img.GetGameObject().AddComponent<physics::BoxCollider2D>()->size = size;
    return img.GetGameObject().GetTransform();
}

// The image keeps its raycast flag, unlike the scenery, because the button on it needs pointer
// events.
void Arrow(ui::RectTransform& parent, const std::string& name, Vector2 centre, const std::string& label) {
    auto& b = layout::FilledRect(parent, name, centre, {110, 110}, {0.3f, 0.45f, 0.7f, 1});
    layout::Label(b.GetGameObject().GetTransform(), "Label", {0, 0}, {110, 110}, 48, engine::Color::White(), label);
    b.GetGameObject().AddComponent<LandRocketButton>();
}
}  // namespace

void Register(engine::Engine& e) {
    const std::string path = std::string("Prefabs/Tasks/") + kName;
    if (e.HasTemplate(path)) return;
    e.RegisterTemplate(path, [](engine::GameObject& root) {
        using namespace layout;
        using namespace taskpanel;
        auto& panel = MakeRoot(root);
        PanelText(panel, "Title", {0, 330}, {900, 60}, "minigame_title_land_rocket", 40);
        auto& area = FilledRect(panel, "PlayArea", kAreaCentre, kArea, {0.05f, 0.06f, 0.12f, 1});
        area.raycastTarget = false;
        auto& areaRect = *area.GetGameObject().GetComponent<ui::RectTransform>();
        const engine::Color wall{0.35f, 0.3f, 0.28f, 1};
        // The centre is at -300 + 15 = -285 and the height 30, so the ground fills -300 to -270.
        Solid(areaRect, "Ground", {0, -kArea.y / 2 + 15}, {kArea.x, 30}, wall);
        Solid(areaRect, "Ceiling", {0, kArea.y / 2 - 5}, {kArea.x, 10}, wall);
        Solid(areaRect, "WallLeft", {-kArea.x / 2 + 5, 0}, {10, kArea.y}, wall);
        Solid(areaRect, "WallRight", {kArea.x / 2 - 5, 0}, {10, kArea.y}, wall);
        // Centred at -300 + 40 = -260 and 20 high, the pad spans -270 to -250 and so rests on the
        // ground's upper edge.
        auto& target = Solid(areaRect, "Target", {120, -kArea.y / 2 + 40}, {160, 20}, {0.3f, 0.85f, 0.4f, 1});

        // Has the centre and size of the play area, so a child's anchored position can be copied
        // to the rocket unchanged.
        auto& positions = Centred(areaRect, "Positions", {0, 0}, kArea);
        Centred(positions, "Position1", {-260, 200}, {10, 10});
        Centred(positions, "Position2", {-60, 220}, {10, 10});
        Centred(positions, "Position3", {260, 200}, {10, 10});

        auto& body = FilledRect(areaRect, "Rocket", {-260, 200}, {50, 80}, {0.9f, 0.9f, 0.95f, 1});
        body.raycastTarget = false;
        auto& bodyT = body.GetGameObject().GetTransform();
        FilledRect(bodyT, "Nose", {0, 48}, {30, 16}, {0.85f, 0.25f, 0.2f, 1}).raycastTarget = false;
        auto& flame = FilledRect(bodyT, "Thruster", {0, -52}, {26, 26}, {1, 0.6f, 0.1f, 1});
        flame.raycastTarget = false;
        auto* rb = body.GetGameObject().AddComponent<physics::Rigidbody2D>();
        rb->gravityScale = 10;
        rb->linearDamping = 0.5f;
        // Covers the hull only; the nose and the flame stick out and take no part in collisions.
        body.GetGameObject().AddComponent<physics::BoxCollider2D>()->size = {50, 80};
        // The arrow turns about the rocket's centre; its head points at the pad.
        auto& arrow = Centred(bodyT, "ArrowAid", {0, 0}, {10, 10});
        // At 78 with a height of 26 the head starts at 65, clear of the nose, which ends at 56.
        FilledRect(arrow, "ArrowHead", {0, 78}, {18, 26}, {1, 0.85f, 0.2f, 1}).raycastTarget = false;
        auto* aid = arrow.GetGameObject().AddComponent<RocketArrowAid>();
        aid->baseTransform = engine::Ref<engine::Transform>(&target);
        auto* rocket = body.GetGameObject().AddComponent<LandRocket>();
        rocket->magnitude = 400;
        // Listed here so that ShowVfx switches the flame on with thrust and off at release or
        // reset.
        rocket->vfx.emplace_back(&flame.GetGameObject());

        Arrow(panel, "UpButton", {400, 90}, "^");
        Arrow(panel, "DownButton", {400, -110}, "v");
        Arrow(panel, "LeftButton", {300, -10}, "<");
        Arrow(panel, "RightButton", {500, -10}, ">");
        root.AddComponent<LandRocketTaskWidget>();
    });
}

}  // namespace LandRocketTemplates
