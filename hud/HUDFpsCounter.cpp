/*
 * Shows the frame rate as text, with the ping during a match and render statistics once a frame
 * has been drawn. OnCreate finds the text object and adds the Performance component that supplies
 * the rate, OnStart sets visibility from the stored setting, and ToggleFPSDisplayEvent changes it
 * while running. OnUpdate rewrites the text only while the object is active.
 */
#include "hud/HUDFpsCounter.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/EventManager.h"
#include "core/StorageManager.h"
#include "core/ToggleFPSDisplayEvent.h"
#include "core/TransformExtensions.h"
#include "match/GameRunner.h"
#include "platform/engine/GameObject.h"
#include "platform/render/RenderSystem.h"

void HUDFpsCounter::OnCreate() {
    if (!fpsObj)
        if (engine::Transform* t = TransformExtensions::FindRecursive(&GetTransform(), "FPSTxt"))
            fpsObj = &t->GetGameObject();
    performance = GetGameObject().AddComponent<Performance>();
    if (engine::GameObject* g = fpsObj.Get()) textMesh = g->GetComponent<ui::Text>();
}

void HUDFpsCounter::OnStart() {
    if (auto* events = EventManager::Instance()) events->AddListener(this, &HUDFpsCounter::ToggleFPSContainer);
    auto* storage = StorageManager::Instance();
    // Hidden by default: a missing StorageManager counts as switched off.
    const bool show = storage && storage->GetBool(kShowFpsKey, false);
    if (engine::GameObject* g = fpsObj.Get()) g->SetActive(show);
}

void HUDFpsCounter::OnDestroy() {
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) events->RemoveListener(this, &HUDFpsCounter::ToggleFPSContainer);
}

void HUDFpsCounter::ToggleFPSContainer(const ToggleFPSDisplayEvent& e) {
    if (engine::GameObject* g = fpsObj.Get()) g->SetActive(e.shouldRender);
}

void HUDFpsCounter::OnUpdate() {
    engine::GameObject* g = fpsObj.Get();
    ui::Text* text = textMesh.Get();
    // A hidden read-out stops here, so no text is built for it.
    if (!g || !text || !g->ActiveInHierarchy() || !performance) return;
    const float fps = performance->GetFramesPerSecond();
    std::string shown;
    if (GameRunner* runner = GameRunner::Current()) {
        // The cast drops the fraction, so 59.7 reads 59 here; outside a match lround makes it 60.
        shown = std::to_string(static_cast<int64_t>(fps)) + " FPS\n" +
                std::to_string(static_cast<int64_t>(runner->CurrentPing())) + " ms";
    } else {
        shown = std::to_string(static_cast<int64_t>(std::lround(fps))) + " FPS";
    }
    // What the renderer drew in the last frame.
    if (const render::RenderSystem* rs = render::RenderSystem::Of(GetEngine()); rs && rs->FramesDrawn() > 0) {
        const render::FrameStats& last = rs->LastFrameStats();
        char stats[128];
        // At 60 fps this prints 16.7 ms; a rate of 0 prints 0.0 instead of dividing by zero.
        // snprintf cuts the text to fit the buffer.
        std::snprintf(stats, sizeof(stats), "\n%.1f ms/frame\n%lld draws, %lld verts, overdraw %.1fx",
                      fps > 0 ? 1000.0f / fps : 0.0f, static_cast<long long>(last.drawCalls),
                      static_cast<long long>(last.vertices), last.Overdraw());
        shown += stats;
    }
    text->SetText(shown);
}
