/*
 * Runs the telescope step as a routine that can be thrown away and started again. OnOpen waits for
 * the opening animation, then ResetGame clears the field and starts Run, which readies the ship,
 * spawns asteroids against the clock, sends the ship off and completes the task. A crash comes
 * back through the ship's callback to ResetGame. The asteroids list holds those in flight;
 * OnAsteroidStop takes out one and StopGame takes out all, both handing them back to the pool.
 */
#include "minigames/telescope/TelescopeTaskWidget.h"

#include <string>

#include "core/TimeManager.h"
#include "core/TransformExtensions.h"
#include "core/pools/PoolManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Random.h"

float TelescopeTaskWidget::Now() const { return GetEngine().GetTime().GameTime(); }

void TelescopeTaskWidget::OnSetup() {
    engine::Transform& root = GetTransform();
    if (auto* t = TransformExtensions::FindRecursive(&root, "SpaceShip"))
        spaceShip = engine::Ref<HUDTelescopeSpaceShip>(t->GetGameObject().GetComponent<HUDTelescopeSpaceShip>());
    if (auto* t = TransformExtensions::FindRecursive(&root, "GameProgressBar"))
        gameProgressImage = engine::Ref<ui::Image>(t->GetGameObject().GetComponent<ui::Image>());
    if (auto* t = TransformExtensions::FindRecursive(&root, "ViewportContent")) {
        viewportRect = engine::Ref<ui::RectTransform>(t->GetGameObject().GetComponent<ui::RectTransform>());
        // Asteroids are parented to the view itself, so their right-edge anchor means the right
        // edge of the view.
        asteroidContiner = viewportRect;
    }
}

void TelescopeTaskWidget::OnOpen() {
    LocalTaskWidget::OnOpen();
    if (auto* ship = spaceShip.Get()) ship->Hide(true);
    if (auto* bar = gameProgressImage.Get()) bar->SetFillAmount(0);
    const UIComponent* shown = content.Get();
    const float delay = shown ? shown->animationDuration : 0.0f;
    engine::Ref<TelescopeTaskWidget> self(this);
    if (auto* time = TimeManager::Instance()) {
        // A start still pending from an earlier opening is cancelled, or two delays would each
        // reset the game.
        time->StopRoutine(startDelay_);
        startDelay_ = time->Delay(
            [self] {
                // The widget can be gone or hidden by the time the delay ends, so both are checked
                // before starting.
                if (auto* w = self.Get(); w && w->IsVisible()) w->ResetGame();
            },
            delay);
    }
}

void TelescopeTaskWidget::ResetGame() {
    StopGame();
    run_ = StartRoutine(Run());
}

void TelescopeTaskWidget::StopGame() {
    StopRoutine(run_);
    // The list is emptied before anything is released, so the loop walks a local copy that no
    // callback can change.
    auto flying = std::move(asteroids);
    asteroids.clear();
    for (auto& ref : flying)
        if (auto* a = ref.Get()) {
            a->StopMovement();
            if (auto* pools = PoolManager::Instance()) pools->ReleaseObject(&a->GetGameObject());
        }
}

HUDTelescopeAsteroid* TelescopeTaskWidget::SpawnAsteroid() {
    PoolManager* pools = PoolManager::Instance();
    ui::RectTransform* parent = asteroidContiner.Get();
    // On null the caller leaves its spawn time as it was and tries again on the next frame.
    if (!pools || !parent) return nullptr;
    const int kind = GetEngine().GetRandom().Range(0, kAsteroidKinds);
    engine::GameObject* g = pools->GetObject(kAsteroid + std::to_string(kind), parent);
    auto* a = g ? g->GetComponent<HUDTelescopeAsteroid>() : nullptr;
    if (!a) {
        if (g) pools->ReleaseObject(g);
        return nullptr;
    }
    asteroids.emplace_back(a);
    return a;
}

void TelescopeTaskWidget::OnAsteroidStop(HUDTelescopeAsteroid& asteroid) {
    // The entry goes before the object returns to the pool; a stale one would make StopGame
    // release the same asteroid again.
    std::erase_if(asteroids, [&](const engine::Ref<HUDTelescopeAsteroid>& r) { return r.Get() == &asteroid; });
    if (auto* pools = PoolManager::Instance()) pools->ReleaseObject(&asteroid.GetGameObject());
}

engine::Routine TelescopeTaskWidget::Run() {
    ui::RectTransform* view = viewportRect.Get();
    const engine::Rect r = view ? view->GetRect() : engine::Rect{};
    // Half the view in each direction: 900 by 500 gives 450 and 250.
    const engine::Vector2 safe{r.width / 2, r.height / 2};
    float nextAsteroid = 0;
    if (auto* bar = gameProgressImage.Get()) bar->SetFillAmount(0);
    engine::Ref<TelescopeTaskWidget> self(this);
    if (auto* ship = spaceShip.Get()) {
        ship->Show(false);
        // A crash restarts the run; the restart runs outside the physics callback that reports it.
        ship->onCollision = [self] {
            if (auto* time = TimeManager::Instance())
                time->Delay(
                    [self] {
                        if (auto* w = self.Get(); w && w->IsVisible()) w->ResetGame();
                    },
                    0);
        };
        ship->movementBounds = safe.x;
        ship->ResetPosition();
    }
    // The wait outlasts the ship's 1.75 s blink, and the run's clock starts after it, so
    // respawning does not count towards the time to survive.
    co_await engine::Seconds{2};
    const float start = Now();
    const float end = start + requieredTimeToWin;
    auto& random = GetEngine().GetRandom();
    while (Now() < end) {
        if (auto* bar = gameProgressImage.Get())
            bar->SetFillAmount(engine::Mathf::Lerp(0, 1, (Now() - start) / requieredTimeToWin));
        // Spawning ends 3 s before the finish: with the default 6 s, asteroids enter during the
        // first 3 s. As nextAsteroid starts at 0, the first one does not wait for an interval.
        if (Now() > nextAsteroid && Now() < end - 3)
            if (HUDTelescopeAsteroid* a = SpawnAsteroid()) {
                // For a half height of 250 this gives -123.75 to 123.75, about the middle half of
                // the view.
                const float y = random.Range(-0.495f * safe.y, 0.495f * safe.y);
                const int speed = random.Range(15, 25);
                a->movementBounds = safe.x;
                a->onCollision = [self](HUDTelescopeAsteroid& hit) {
                    if (auto* w = self.Get()) w->OnAsteroidStop(hit);
                };
                a->SetRandomMovement({0, y}, {-1, 0, 0}, static_cast<float>(speed));
                // generationRate counts asteroids per second, so 4 and 6 give waits between 1/4 s
                // and 1/6 s.
                nextAsteroid = Now() + random.Range(1 / generationRate.x, 1 / generationRate.y);
            }
        co_await engine::NextFrame{};
    }
    if (auto* ship = spaceShip.Get()) {
        // The callback is removed first, so a contact during the fly-out cannot restart a run that
        // is won.
        ship->onCollision = nullptr;
        ship->FlyOut();
    }
    // The ship's exit takes 1.2 s and is let finish before the step completes.
    co_await engine::Seconds{1.5f};
    CompletedTask();
}

void TelescopeTaskWidget::OnClose() {
    LocalTaskWidget::OnClose();
    // Closing may come before the run has begun, so the pending start is cancelled as well as the
    // run.
    if (auto* time = TimeManager::Instance()) time->StopRoutine(startDelay_);
    StopGame();
}

void TelescopeTaskWidget::OnDestroy() {
    StopGame();
    LocalTaskWidget::OnDestroy();
}
