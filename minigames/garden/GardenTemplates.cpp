/*
 * Builds the garden panel in code: score label and gauge, five graves each with an item behind its
 * stone, and two reusable burst effects. It also paints the creature pictures pixel by pixel and
 * lists them with their points. The widget is added last and receives the parts by reference,
 * except the graves, which it finds itself by searching the container during setup.
 */
#include "minigames/garden/GardenTemplates.h"

#include <memory>
#include <string>

#include "minigames/garden/GardenKeeperTaskWidget.h"
#include "minigames/pieces/UIBurstEffect.h"
#include "platform/engine/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"

namespace GardenTemplates {

namespace {
// The graves' positions are laid out for this number; another count needs a new starting x to stay
// centred.
constexpr int kGraves = 5;

// A round thing with two eyes in the given colour: what pops out of a grave.
std::shared_ptr<render::Sprite> Creature(render::Pixel body, const char* name) {
    // The texture starts fully transparent, and only pixels inside the disc are painted, so the
    // corners stay see-through.
    constexpr int kS = 16;
    auto tex = std::make_shared<render::Texture>(kS, kS, render::Pixel{0, 0, 0, 0});
    for (int row = 0; row < kS; ++row)
        for (int x = 0; x < kS; ++x) {
            // Scales pixel positions so that the disc has radius 1. Column 0 gives -1 and column
            // 15 gives 1; the corner at 0, 0 gives about 1 + 1.14, which is outside.
            const float dx = (x - 7.5f) / 7.5f, dy = (row - 8.0f) / 7.5f;
            if (dx * dx + dy * dy <= 1) tex->Set(x, row, body);
        }
    // The eyes are two columns wide and three rows high, mirrored about the middle at 7.5. They
    // are painted after the body because they overwrite its pixels.
    for (int x : {4, 5, 10, 11})
        for (int row = 5; row < 8; ++row) tex->Set(x, row, {20, 20, 20, 255});
    return render::Sprite::FromTexture(tex, name);
}
}  // namespace

void Register(engine::Engine& e) {
    if (e.HasTemplate(kGardenKeeper)) return;
    e.RegisterTemplate(kGardenKeeper, [](engine::GameObject& root) {
        using namespace layout;
        using namespace taskpanel;
        auto& panel = MakeRoot(root, kPanelSize, {0.12f, 0.18f, 0.14f, 1});
        PanelText(panel, "Title", {0, 330}, {900, 60}, "minigame_title_keep_garden", 36);
        auto& score = *Label(panel, "ScoreText", {360, 250}, {260, 60}, 40, engine::Color::White(), "0/100");
        FilledRect(panel, "GaugeBack", {-420, 60}, {40, 380}, {0.08f, 0.1f, 0.09f, 1});
        auto& gauge = FilledRect(panel, "ScoreFill", {-420, 60}, {40, 380}, {0.45f, 0.85f, 0.35f, 1});
        // A filled image shows just a part of itself, so the gauge grows over a back plate of the
        // same size. It starts empty.
        gauge.type = ui::Image::Type::Filled;
        gauge.fillMethod = ui::Image::FillMethod::Vertical;
        gauge.SetFillAmount(0);
        FilledRect(panel, "Ground", {40, -230}, {960, 200}, {0.22f, 0.16f, 0.1f, 1});

        auto& graves = Centred(panel, "Tombstones", {40, -60}, {900, 300});
        for (int i = 0; i < kGraves; ++i) {
            // Gives x -360, -180, 0, 180 and 360. Graves are 150 wide, so neighbours are 30 apart,
            // and alternate ones are raised by 70 to break up the row.
            const float x = -360.0f + 180.0f * static_cast<float>(i);
            const float y = i % 2 == 0 ? -30.0f : 40.0f;
            auto& grave = Centred(graves, "Tombstone" + std::to_string(i), {x, y}, {150, 200});
            // The item sits under the stone, which hides it until it pops up.
            auto& item = FilledRect(grave, "Item", {0, -40}, {110, 110}, engine::Color::White());
            auto* piece = item.GetGameObject().AddComponent<HUDGardenKeeperItem>();
            piece->itemImage = engine::Ref<ui::Image>(&item);
            // Matches the position the item was created at, so it starts out hidden.
            piece->hidePosition = {0, -40};
            // At 120 the item covers y 65 to 175. The stone ends at 90, so the lower 25 stay
            // behind it and 85 show above.
            piece->showPosition = {0, 120};
            piece->showUpSounds = {"Sounds/SFX/SFX_TombstoneFall", "Sounds/SFX/SFX_TombstoneFall",
                                   "Sounds/SFX/SFX_TombstoneFall"};
            FilledRect(grave, "Stone", {0, 0}, {140, 180}, {0.55f, 0.56f, 0.6f, 1});
            // Decoration takes no pointer input, so a tap on the cross goes through to what lies
            // under it.
            FilledRect(grave, "Cross", {0, 30}, {60, 14}, {0.35f, 0.36f, 0.4f, 1}).raycastTarget = false;
            auto& dust = FilledRect(grave, "SpawnVFX", {0, 95}, {170, 40}, {0.7f, 0.6f, 0.45f, 0.6f});
            dust.raycastTarget = false;
            dust.GetGameObject().AddComponent<UIBurstEffect>()->duration = 0.35f;
            auto* tomb = grave.GetGameObject().AddComponent<HUDTombstone>();
            tomb->spawnVFX = engine::Ref<engine::GameObject>(&dust.GetGameObject());
        }
        auto& shot = FilledRect(panel, "ShootVFX", {0, 0}, {60, 60}, {1, 1, 0.8f, 0.5f});
        // The flash appears at the pointer, where it would otherwise catch the next tap meant for
        // an item.
        shot.raycastTarget = false;
        shot.GetGameObject().AddComponent<UIBurstEffect>()->duration = 0.2f;
        // Inactive until the widget's Restart places and activates it; the hit effect below works
        // the same way.
        shot.GetGameObject().SetActive(false);
        auto& hit = FilledRect(panel, "HitVFX", {0, 0}, {150, 150}, {1, 0.9f, 0.4f, 0.5f});
        hit.raycastTarget = false;
        hit.GetGameObject().AddComponent<UIBurstEffect>()->duration = 0.3f;
        hit.GetGameObject().SetActive(false);

        auto* w = root.AddComponent<GardenKeeperTaskWidget>();
        // Only the container is passed, so a grave added under it with a HUDTombstone needs no
        // further wiring here.
        w->tombstonesContainer = engine::Ref<engine::Transform>(&graves);
        w->scoreText = engine::Ref<ui::Text>(&score);
        w->scoreFill = engine::Ref<ui::Image>(&gauge);
        w->shootVFX = engine::Ref<engine::GameObject>(&shot.GetGameObject());
        w->onHitVFX = engine::Ref<engine::GameObject>(&hit.GetGameObject());
        // The label's first text, "0/100", repeats this number and should change with it.
        w->maxScore = 100;
        w->spawnDelay = 0.7f;
        w->shotSFX = "Sounds/SFX/SFX_TombstoneHit";
        // Each entry holds points, sound and picture. Five Bats or ten Pumpkins make up the 100
        // needed, and a Ghost costs as much as a Pumpkin earns.
        w->gardenItemDatas = {
            {10, "Sounds/SFX/SFX_TombstoneHit", Creature({235, 130, 30, 255}, "Pumpkin")},
            {20, "Sounds/SFX/SFX_TombstoneHit", Creature({150, 90, 200, 255}, "Bat")},
            {-10, "Sounds/SFX/SFX_TombstoneHit", Creature({120, 200, 230, 255}, "Ghost")},
        };
    });
}

}  // namespace GardenTemplates
