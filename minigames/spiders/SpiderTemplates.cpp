/*
 * Registers the templates that the spider slashing mini-game is built from: three spider kinds,
 * the thread, the floating score, two slash effects and the panel itself. Register gives the
 * engine one callback per template path, and each callback attaches and configures components on
 * the root it receives. The panel callback first builds the wall, spawn points, slashing surface
 * and blade, then adds KillSpidersWidget and points it at them. Event callbacks hold references
 * that are tested on use, so one that fires after its target is gone does nothing.
 */
#include "minigames/spiders/SpiderTemplates.h"

#include <memory>
#include <string>

#include "minigames/pieces/HUDScalpel.h"
#include "minigames/pieces/HUDSpider.h"
#include "minigames/pieces/HUDSpiderWeb.h"
#include "minigames/pieces/SpiderCuttingArea.h"
#include "minigames/spiders/KillSpidersWidget.h"
#include "platform/engine/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/RaycastArea.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"
#include "tasks/pieces/ImageHighligter.h"
#include "tasks/pieces/ScoreFloatingText.h"

namespace SpiderTemplates {

namespace {
// Number of spawn points in the row at the top. The spacing below divides by kSpawns - 1, so this
// must stay at two or more.
constexpr int kSpawns = 6;
// Shared by the wall, the spider container and the slashing surface. All three are also centred at
// {0, -40}, so a change of size or offset has to reach each of them.
constexpr engine::Vector2 kArea{1000, 560};

// A round body with eight legs and two eyes.
std::shared_ptr<render::Sprite> SpiderSprite(render::Pixel body, const char* name) {
    constexpr int kN = 32;
    auto tex = std::make_shared<render::Texture>(kN, kN, render::Pixel{0, 0, 0, 0});
    for (int row = 0; row < kN; ++row)
        for (int x = 0; x < kN; ++x) {
            // The middle of a 32-pixel grid falls between pixels 15 and 16, so offsets from 15.5
            // keep the figure symmetric.
            const float dx = static_cast<float>(x) - 15.5f, dy = static_cast<float>(row) - 15.5f;
            const float r2 = dx * dx + dy * dy;
            // Legs live in a ring from just inside the body's edge (60 against 64) out to radius
            // 15, so no gap opens at the joint. The first test draws four slanted legs, the second
            // four level ones, two pixels thick. Pixel (22, 26) has dx 6.5 and dy 10.5: r2 is
            // 152.5 and 6.5 differs from 6.3 by 0.2, so it belongs to a slanted leg.
            const bool leg = r2 < 225 && r2 > 60 &&
                             (std::abs(std::abs(dx) - std::abs(dy) * 0.6f) < 1.8f || std::abs(std::abs(dy) - 2) < 1.4f);
            if (r2 <= 64 || leg) tex->Set(x, row, body);
        }
    // The eyes go on after the body because they overwrite its pixels. Columns 12-13 and 18-19
    // mirror each other about 15.5.
    for (int x : {12, 13, 18, 19})
        for (int row : {11, 12}) tex->Set(x, row, {255, 240, 240, 255});
    return render::Sprite::FromTexture(tex, name);
}

// What differs between spider kinds; everything else is fixed in RegisterSpider. Points may be
// negative, as they are for the poison kind.
struct Kind {
    const char* name;
    render::Pixel body;
    int points;
    float speed;
    bool highlight;
};

void RegisterSpider(engine::Engine& e, const Kind& k) {
    const std::string path = std::string(KillSpidersWidget::SPIDER_PREFAB) + k.name;
    const auto sprite = SpiderSprite(k.body, k.name);
    // The callback outlives this call, so it keeps its own copy of the kind and a share of the
    // sprite. The pixels are drawn once and every spider of the kind shows the same sprite.
    e.RegisterTemplate(path, [k, sprite](engine::GameObject& root) {
        // KillSpidersWidget identifies a kind by object name, and the same name completes the
        // resource path, so the two must stay equal.
        root.SetName(k.name);
        root.AddComponent<ui::RectTransform>()->SetSizeDelta({96, 96});
        auto* image = root.AddComponent<ui::Image>();
        image->sprite = sprite;
        image->raycastTarget = false;
        root.AddComponent<ImageHighligter>();
        auto* spider = root.AddComponent<HUDSpider>();
        spider->points = k.points;
        spider->movementSpeed = k.speed;
        spider->fallingSpeed = 600;
        spider->verticalDestroyOffset = 60;
        spider->highlight = k.highlight;
        spider->scoreSFX = "SFX_SpiderSquish";
    });
}

// An effect is just a tinted rectangle that ignores the pointer. Size and colour are captured by
// value because the callback runs later.
void RegisterEffect(engine::Engine& e, const char* path, engine::Vector2 size, engine::Color color) {
    e.RegisterTemplate(path, [size, color](engine::GameObject& root) {
        root.AddComponent<ui::RectTransform>()->SetSizeDelta(size);
        auto* image = root.AddComponent<ui::Image>();
        image->color = color;
        image->raycastTarget = false;
    });
}
}  // namespace

void Register(engine::Engine& e) {
    const std::string path = std::string("Prefabs/Tasks/") + kName;
    // The panel's path stands for the whole set: once it is registered, a repeated call returns
    // before touching the spiders, thread or floating score.
    if (e.HasTemplate(path)) return;
    for (const Kind& k :
         {Kind{kBlackSpider, {20, 18, 24, 255}, 2, 45, false}, Kind{kGoldenSpider, {235, 180, 40, 255}, 5, 80, true},
          Kind{kPoisonSpider, {170, 40, 60, 255}, -2, 60, false}})
        RegisterSpider(e, k);

    e.RegisterTemplate(KillSpidersWidget::WEB_PREFAB, [](engine::GameObject& root) {
        root.SetName("HUDSpiderWeb");
        root.AddComponent<ui::RectTransform>()->SetSizeDelta({4, 4});
        auto* line = root.AddComponent<ui::UILineRenderer>();
        line->lineThickness = 3;
        line->color = {0.92f, 0.92f, 0.95f, 1};
        line->raycastTarget = false;
        // The fader waits until it is started, then takes the thread from opaque to invisible once
        // in 0.3 seconds. Any fade already running is killed before the alpha is set to 1, so that
        // it cannot change the value afterwards.
        auto* fader = root.AddComponent<GraphicFader>();
        fader->graficReference = engine::Ref<ui::Graphic>(line);
        fader->playOnEnable = false;
        fader->loop = false;
        fader->initialAlpha = 1;
        fader->targetAlpha = 0;
        fader->duration = 0.3f;
        fader->TryKillImageFade();
        line->SetAlpha(1);
        auto* web = root.AddComponent<HUDSpiderWeb>();
        web->webRenderer = engine::Ref<ui::UILineRenderer>(line);
        engine::Ref<HUDSpiderWeb> ref(web);
        // The thread is released when its fade ends rather than when it is cut, which leaves the
        // fade time to show.
        fader->onFadeComplete = [ref] {
            if (auto* w = ref.Get()) w->ReleaseWeb();
        };
    });

    e.RegisterTemplate(KillSpidersWidget::FLOATING_SCORE_PREFAB, [](engine::GameObject& root) {
        root.AddComponent<ui::RectTransform>()->SetSizeDelta({120, 50});
        auto* text = root.AddComponent<ui::Text>();
        text->fontSize = 40;
        text->alignment = ui::TextAnchor::MiddleCenter;
        text->raycastTarget = false;
        root.AddComponent<ScoreFloatingText>()->pointsEntry = engine::Ref<ui::Text>(text);
    });
    // These paths belong to HUDSpiderWeb rather than to this panel, so each is checked separately
    // and an existing template is kept.
    if (!e.HasTemplate(HUDSpiderWeb::kHitVFX)) RegisterEffect(e, HUDSpiderWeb::kHitVFX, {40, 40}, {1, 1, 1, 0.8f});
    if (!e.HasTemplate(HUDSpiderWeb::kSlashVFX))
        RegisterEffect(e, HUDSpiderWeb::kSlashVFX, {160, 10}, {0.8f, 0.9f, 1, 0.9f});

    e.RegisterTemplate(path, [](engine::GameObject& root) {
        using namespace layout;
        using namespace taskpanel;
        auto& panel = MakeRoot(root);
        PanelText(panel, "Title", {-120, 330}, {760, 60}, "minigame_title_slash_threads", 34);
        ui::Text& score = *Label(panel, "ScoreEntry", {420, 330}, {220, 60}, 40, engine::Color::White(), "");
        FilledRect(panel, "Wall", {0, -40}, kArea, {0.36f, 0.33f, 0.38f, 1}).raycastTarget = false;
        auto& container = Centred(panel, "SpidersContainer", {0, -40}, kArea);
        std::vector<engine::Ref<ui::RectTransform>> spawns;
        for (int i = 0; i < kSpawns; ++i) {
            // Spreads the points evenly, leaving 100 units free at both sides. With a width of
            // 1000 the first is at -400 and the step is 800 / 5 = 160, giving -400, -240, -80, 80,
            // 240 and 400. The height is 280 - 10 = 270, just under the top edge.
            const float x = -kArea.x / 2 + 100 + static_cast<float>(i) * (kArea.x - 200) / (kSpawns - 1);
            auto& spawn = Centred(container, "SpawnPosition" + std::to_string(i), {x, kArea.y / 2 - 10}, {10, 10});
            spawns.emplace_back(&spawn);
        }
        // The slashing surface lies over the spiders and measures in the same frame as they do.
        auto& areaRect = Centred(panel, "CuttingArea", {0, -40}, kArea);
        areaRect.GetGameObject().AddComponent<ui::RaycastArea>();
        auto* area = areaRect.GetGameObject().AddComponent<SpiderCuttingArea>();
        // Positions are measured against the spiders' container, not against the surface's own
        // rectangle.
        area->cuttingArea = engine::Ref<ui::RectTransform>(&container);
        // The blade in the player's hand follows the pointer over the wall and circles while slashing.
        auto& scalpelRect = Centred(panel, "Scalpel", {0, -40}, {20, 20});
        auto& handle = FilledRect(scalpelRect, "ScalpelImage", {0, -30}, {14, 70}, {0.78f, 0.8f, 0.86f, 1});
        handle.raycastTarget = false;
        FilledRect(*handle.GetGameObject().GetComponent<ui::RectTransform>(), "Blade", {0, 45}, {8, 24},
                   {0.95f, 0.96f, 1, 1})
            .raycastTarget = false;
        auto* scalpel = scalpelRect.GetGameObject().AddComponent<HUDScalpel>();
        scalpel->canvas = engine::Ref<ui::Canvas>(root.GetComponent<ui::Canvas>());
        scalpel->movementBounds = engine::Ref<ui::RectTransform>(&areaRect);
        scalpel->clickCooldown = 0.4f;
        scalpel->animationRadius = 24;
        scalpel->onClikAnimationDuration = 0.3f;
        engine::Ref<HUDScalpel> scalpelRef(scalpel);
        // The surface reports slashing and the blade only reacts to it, so neither component needs
        // to know the other.
        area->onCutting.Add([scalpelRef] {
            if (auto* s = scalpelRef.Get()) s->DoAnimation();
        });
        auto* w = root.AddComponent<KillSpidersWidget>();
        // The black kind is listed twice and so holds two of the four entries.
        w->spiderPrefabs = {kBlackSpider, kBlackSpider, kGoldenSpider, kPoisonSpider};
        w->spawnPositions = std::move(spawns);
        w->spidersContainer = engine::Ref<ui::RectTransform>(&container);
        w->cuttingArea = engine::Ref<SpiderCuttingArea>(area);
        w->scoreEntry = engine::Ref<ui::Text>(&score);
    });
}

}  // namespace SpiderTemplates
