// One frame of a UI of 2,000 elements (20 panels of 100 images, a text per panel) with 200
// tweens running, on the hand-driven loop: input, pointer routing over the whole tree, tweens,
// layout, and (in the Draw variant) software drawing to a 1280x720 off-screen image.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UITweens.h"

namespace {

// Each panel holds 99 images and one label, so 20 * 100 gives 2,000 elements; the panels and the
// canvas are not counted.
constexpr int kPanels = 20;
constexpr int kPerPanel = 100;
constexpr int kTweens = 200;

void BuildUi(engine::Engine& e) {
    engine::GameObject* cg = e.CreateObject("Canvas");
    cg->AddComponent<ui::RectTransform>();
    auto* canvas = cg->AddComponent<ui::Canvas>();
    cg->AddComponent<ui::GraphicRaycaster>();
    int made = 0;
    std::vector<ui::Image*> images;
    for (int p = 0; p < kPanels; ++p) {
        engine::GameObject* panel = engine::GameObject::Create("Panel", &canvas->GetTransform());
        auto* prt = panel->AddComponent<ui::RectTransform>();
        // Zero anchors and pivot make every anchored position an offset from the parent's corner;
        // the images below do the same.
        prt->SetAnchors({0, 0}, {0, 0});
        prt->SetPivot({0, 0});
        prt->SetSizeDelta({250, 140});
        // Five columns and four rows: p = 7 lands in column 2, row 1, at (510, 175). The last
        // panel ends at (1270, 665), inside 1280x720.
        prt->SetAnchoredPosition({static_cast<float>((p % 5) * 255), static_cast<float>((p / 5) * 175)});
        for (int i = 0; i < kPerPanel - 1; ++i, ++made) {
            engine::GameObject* g = engine::GameObject::Create("Item", &panel->GetTransform());
            auto* rt = g->AddComponent<ui::RectTransform>();
            rt->SetAnchors({0, 0}, {0, 0});
            rt->SetPivot({0, 0});
            rt->SetSizeDelta({20, 10});
            // Ten to a row: i = 37 is column 7, row 3, at (175, 42). The grid reaches 245 by 136,
            // within the panel's 250 by 140.
            rt->SetAnchoredPosition({static_cast<float>((i % 10) * 25), static_cast<float>((i / 10) * 14)});
            auto* img = g->AddComponent<ui::Image>();
            img->color = engine::Color(0.2f + 0.008f * i, 0.5f, 1.0f - 0.04f * p, 1);
            images.push_back(img);
        }
        engine::GameObject* label = engine::GameObject::Create("Label", &panel->GetTransform());
        auto* lrt = label->AddComponent<ui::RectTransform>();
        lrt->SetSizeDelta({240, 20});
        auto* text = label->AddComponent<ui::Text>();
        text->SetText("Panel " + std::to_string(p));
        // Labels are left out of pointer hits, so only the images are candidates.
        text->raycastTarget = false;
        ++made;
    }
    for (int i = 0; i < kTweens; ++i) {
        // Spreads the tweens evenly over the 1,980 images. Multiplying before dividing keeps the
        // stride at 9.9, so i = 1 picks image 9, i = 2 picks 19 and i = 199 picks 1970, with none
        // picked twice.
        ui::Image* img = images[static_cast<size_t>(i) * images.size() / kTweens];
        // Half the tweens move an element and half fade one, so both position and colour changes
        // are part of each frame. Yoyo loops without end keep all of them running however long the
        // benchmark lasts.
        if (i % 2 == 0)
            ui::AnchorPosYTo(img->GetRectTransform(), img->GetRectTransform()->AnchoredPosition().y + 4, 0.5f)
                ->SetLoops(-1, tween::LoopType::Yoyo);
        else
            ui::FadeTo(img, 0.2f, 0.7f)->SetLoops(-1, tween::LoopType::Yoyo);
    }
}

void RunFrames(benchmark::State& state, bool draw) {
    engine::Engine e;
    if (draw) {
        render::RenderSettings s;
        s.width = 1280;
        s.height = 720;
        s.windowIfAvailable = false;
        ui::UISystem::Install(e, s);
    } else {
        // Without drawing, the event system and the UI system are added by hand and no render
        // settings are given.
        ui::EventSystem::Install(e);
        e.AddSystem(std::make_shared<ui::UISystem>());
    }
    // The result is not needed; the call comes before BuildUi so that the engine's tween manager
    // is there when the tweens start.
    tween::TweenSystem::ManagerOf(e);
    BuildUi(e);
    // Three frames run untimed, so first-frame work does not count.
    e.StepFrames(3);
    for (auto _ : state) e.Step(1.0f / 60);
    state.counters["elements"] = kPanels * kPerPanel;
    state.counters["tweens"] = kTweens;
}

void BM_UiFrame2000Elements200Tweens(benchmark::State& state) { RunFrames(state, false); }
void BM_UiFrame2000Elements200TweensWithSoftwareDraw(benchmark::State& state) { RunFrames(state, true); }

}  // namespace

BENCHMARK(BM_UiFrame2000Elements200Tweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiFrame2000Elements200TweensWithSoftwareDraw)->Unit(benchmark::kMicrosecond);
