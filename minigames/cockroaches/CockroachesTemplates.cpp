/*
 * Draws the couch and cockroach sprites pixel by pixel and registers a builder that assembles the
 * scene around them. The couch, the spit effect, six cockroaches and the status markers come
 * first, then the newspaper with its hit effect, and finally the task widget. The widget receives
 * the couch image, its three faces, the hammer and the spit effect as references, so those must
 * exist before it is wired. Both effects start inactive and are played by activating their
 * objects.
 */
#include "minigames/cockroaches/CockroachesTemplates.h"

#include <memory>
#include <string>

#include "minigames/cockroaches/KillCockroachesTaskWidget.h"
#include "minigames/pieces/UIBurstEffect.h"
#include "platform/engine/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"

namespace CockroachesTemplates {

namespace {
enum class Face { Rest, Open, Hurt };

// A couch seen from the front; its cushion opens into a mouth while the game runs.
std::shared_ptr<render::Sprite> CouchSprite(Face face) {
    constexpr int kW = 40, kH = 20;
    auto tex = std::make_shared<render::Texture>(kW, kH, render::Pixel{0, 0, 0, 0});
    const render::Pixel fabric{120, 50, 60, 255}, dark{70, 25, 35, 255}, tongue{220, 90, 110, 255};
    // Rows 0 to 3 are left transparent above the fabric.
    for (int row = 4; row < kH; ++row)
        for (int x = 0; x < kW; ++x)
            if (row >= 8 || x < 5 || x >= kW - 5 || (row >= 4 && x >= 4 && x < kW - 4)) tex->Set(x, row, fabric);
    if (face != Face::Rest) {
        // The bottom row is exclusive: an open mouth covers rows 9 to 15 and a hurt one only 10 to
        // 12, both over columns 12 to 27. The last row of either is the tongue.
        const int top = face == Face::Hurt ? 10 : 9, bottom = face == Face::Hurt ? 13 : 16;
        for (int row = top; row < bottom; ++row)
            for (int x = 12; x < kW - 12; ++x) tex->Set(x, row, row == bottom - 1 ? tongue : dark);
    }
    // Eyes: squeezed shut when hurt.
    for (int side : {14, kW - 16})
        for (int x = side; x < side + 3; ++x)
            for (int row = 5; row < (face == Face::Hurt ? 6 : 8); ++row) tex->Set(x, row, {250, 245, 230, 255});
    return render::Sprite::FromTexture(tex, face == Face::Rest   ? "CouchRest"
                                            : face == Face::Open ? "CouchOpen"
                                                                 : "CouchHurt");
}

std::shared_ptr<render::Sprite> CockroachSprite() {
    constexpr int kW = 16, kH = 10;
    auto tex = std::make_shared<render::Texture>(kW, kH, render::Pixel{0, 0, 0, 0});
    for (int row = 0; row < kH; ++row)
        for (int x = 0; x < kW; ++x) {
            // Ellipse test around (7.5, 4.5) with radii 6.5 and 3.5. Pixel (2, 4) gives about 0.72
            // + 0.02 and is body; pixel (1, 4) gives 1 + 0.02 and stays clear. The dark dots for
            // legs fall on columns 1, 5, 9 and 13 of the first and last rows.
            const float dx = (x - 7.5f) / 6.5f, dy = (row - 4.5f) / 3.5f;
            if (dx * dx + dy * dy <= 1)
                tex->Set(x, row, {95, 55, 25, 255});
            else if ((x % 4 == 1) && (row == 0 || row == kH - 1))
                tex->Set(x, row, {60, 35, 15, 255});
        }
    for (int row = 3; row < 7; ++row) tex->Set(15, row, {60, 35, 15, 255});  // head, facing right
    return render::Sprite::FromTexture(tex, "Cockroach");
}
}  // namespace

void Register(engine::Engine& e) {
    if (e.HasTemplate(kKillCockroaches)) return;
    e.RegisterTemplate(kKillCockroaches, [](engine::GameObject& root) {
        using namespace layout;
        using namespace taskpanel;
        auto& panel = MakeRoot(root, kPanelSize, {0.24f, 0.2f, 0.16f, 1});
        PanelText(panel, "Title", {0, 330}, {900, 60}, "minigame_title_swat_cockroaches", 38);
        auto& couch = FilledRect(panel, "Couch", {0, 170}, {520, 260}, engine::Color::White());
        couch.raycastTarget = false;
        // The same sprite object serves as the couch's first image and as the widget's open-mouth
        // face.
        const auto open = CouchSprite(Face::Open);
        couch.sprite = open;
        auto& spit = FilledRect(panel, "SpawnParticles", {0, 130}, {200, 60}, {0.6f, 0.5f, 0.3f, 0.5f});
        spit.raycastTarget = false;
        spit.GetGameObject().AddComponent<UIBurstEffect>()->duration = 0.4f;
        // Left inactive so that it does not show on opening; the widget switches it off and on
        // again whenever it generates cockroaches.
        spit.GetGameObject().SetActive(false);

        // Cockroaches crawl from the couch's mouth, the centre of their container, to their places.
        auto& clickables = Centred(panel, "Clickables", {0, 130}, {40, 40});
        // Places count from the container at (0, 130), so the first lies at (-380, 10) in the
        // panel and the last at (-60, -260).
        const engine::Vector2 places[] = {{-380, -120}, {-190, -300}, {0, -180}, {200, -330}, {380, -150}, {-60, -390}};
        // Turns are in degrees and paired with places by index; both arrays need an entry for each
        // pass of the loop below.
        const float turns[] = {20, -35, 80, 150, -120, 200};
        const auto bug = CockroachSprite();
        for (int i = 0; i < 6; ++i) {
            auto& image =
                FilledRect(clickables, "Cockroach" + std::to_string(i), places[i], {110, 70}, engine::Color::White());
            image.sprite = bug;
            image.GetTransform().SetLocalEulerAngles({0, 0, turns[i]});
            auto* roach = image.GetGameObject().AddComponent<HUDCockroach>();
            roach->imageRender = engine::Ref<ui::Image>(&image);
            roach->useOutline = true;
            roach->hideOnZeroClickRequired = true;
        }

        // Both markers take the same spot, so while both are active the later one covers the
        // earlier.
        FilledRect(panel, "StatusIncompleted", {-440, -330}, {36, 36}, {0.85f, 0.2f, 0.2f, 1});
        FilledRect(panel, "StatusCompleted", {-440, -330}, {36, 36}, {0.2f, 0.85f, 0.3f, 1});
        Label(panel, "StatusValue", {-330, -330}, {160, 50}, 34, engine::Color::White(), "");

        // The newspaper, last so it is drawn on top; it takes no pointer events.
        auto& paper = FilledRect(panel, "NewsPaper", {300, 0}, {70, 240}, {0.9f, 0.9f, 0.85f, 1});
        paper.raycastTarget = false;
        // The paper turns about a point 0.15 * 240 = 36 units above its lower edge, near the end
        // where it would be held, so the far end makes the wide sweep.
        paper.GetRectTransform()->SetPivot({0.5f, 0.15f});
        FilledRect(paper.GetGameObject().GetTransform(), "Print", {0, 30}, {50, 120}, {0.55f, 0.55f, 0.55f, 1})
            .raycastTarget = false;
        // A child of the paper, so it swings along with it. The paper reaches 120 above its
        // centre, which puts the effect at 130 just past the striking end.
        auto& hit = FilledRect(paper.GetGameObject().GetTransform(), "HitVFX", {0, 130}, {140, 60}, {1, 1, 0.8f, 0.5f});
        hit.raycastTarget = false;
        hit.GetGameObject().AddComponent<UIBurstEffect>()->duration = 0.25f;
        hit.GetGameObject().SetActive(false);
        auto* hammer = paper.GetGameObject().AddComponent<HUDHammer>();
        hammer->canvas = engine::Ref<ui::Canvas>(root.GetComponent<ui::Canvas>());
        // The whole panel bounds the paper, since the cockroaches' places spread well beyond the
        // couch.
        hammer->movementBounds = engine::Ref<ui::RectTransform>(&panel);
        hammer->angle = 45;
        // The {0} is a format slot for the number of the sound variation, with the count given
        // below.
        hammer->swingSFX = "Sounds/SFX/Minigames/Mansion/SFX_NewspaperSwing{0}";
        hammer->isRandomSwingSFX = true;
        hammer->swingSFXVAriations = 3;
        hammer->onHitVFX = engine::Ref<engine::GameObject>(&hit.GetGameObject());

        auto* w = root.AddComponent<KillCockroachesTaskWidget>();
        // The upper bound stays within the six cockroaches built above; raising it calls for more
        // of them, with more places and turns.
        w->numberOfClickableRandomBounds = {3, 6};
        w->requiredClicksRandomBounds = {1, 4};
        w->couchRenderer = engine::Ref<ui::Image>(&couch);
        w->newsPaper = engine::Ref<HUDHammer>(hammer);
        w->spawnVFX = engine::Ref<engine::GameObject>(&spit.GetGameObject());
        w->normalCouchSprite = CouchSprite(Face::Rest);
        w->openMouthCoachSprite = open;
        w->hurtOpenMouthCoachSprite = CouchSprite(Face::Hurt);
    });
}

}  // namespace CockroachesTemplates
