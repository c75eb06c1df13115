/*
 * Connects the four buttons, the rocket and the landing timer. OnSetup finds the parts by name and
 * wires their events, and OnOpen starts a round through ResetTask. Button reports go to the rocket
 * as directions, and the rocket's landing reports start or cancel the timer that OnUpdate
 * advances. When the time is reached, LandCompleted locks the buttons and completes the step.
 */
#include "minigames/landrocket/LandRocketTaskWidget.h"

#include "core/TransformExtensions.h"
#include "core/audio/AudioManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

namespace {
// A missing object and a missing component both give an empty Ref, so users of the result have to
// test it.
template <class T>
engine::Ref<T> FindComponent(engine::Transform& root, const char* name) {
    auto* t = TransformExtensions::FindRecursive(&root, name);
    return engine::Ref<T>(t ? t->GetGameObject().GetComponent<T>() : nullptr);
}
}  // namespace

// The order up, down, right, left is shared with the handler table and listeners_ and must change
// in all three together. Entries may be null.
std::vector<LandRocketButton*> LandRocketTaskWidget::Buttons() const {
    return {upButton.Get(), downButton.Get(), rightButton.Get(), leftButton.Get()};
}

void LandRocketTaskWidget::OnSetup() {
    LocalTaskWidget::OnSetup();
    auto& root = GetTransform();
    upButton = FindComponent<LandRocketButton>(root, "UpButton");
    downButton = FindComponent<LandRocketButton>(root, "DownButton");
    rightButton = FindComponent<LandRocketButton>(root, "RightButton");
    leftButton = FindComponent<LandRocketButton>(root, "LeftButton");
    rocket = FindComponent<LandRocket>(root, "Rocket");
    // Cleared first, so a repeated setup does not list the positions twice.
    rocketPositions.clear();
    if (auto* positions = TransformExtensions::FindRecursive(&root, "Positions"))
        for (int i = 0; i < positions->ChildCount(); ++i)
            if (auto* rt = positions->GetChild(i)->GetGameObject().GetComponent<ui::RectTransform>())
                rocketPositions.emplace_back(rt);
    engine::Ref<LandRocketTaskWidget> self(this);
    using Handler = void (LandRocketTaskWidget::*)(bool);
    const Handler handlers[4] = {&LandRocketTaskWidget::UpButton, &LandRocketTaskWidget::DownButton,
                                 &LandRocketTaskWidget::RightButton, &LandRocketTaskWidget::LeftButton};
    auto buttons = Buttons();
    for (int i = 0; i < 4; ++i)
        if (buttons[i])
            listeners_[i] = buttons[i]->OnButtonPressed.AddListener([self, h = handlers[i]](bool pressed) {
                if (auto* w = self.Get()) (w->*h)(pressed);
            });
    if (auto* r = rocket.Get()) {
        // Also fills the rocket's body reference, which PlaceRocketRandom relies on later.
        r->Initialize(*this);
        listeners_[4] = r->OnRocketLanded.AddListener([self](bool value) {
            if (auto* w = self.Get()) w->OnRocketLanded(value);
        });
    }
}

void LandRocketTaskWidget::OnOpen() {
    LocalTaskWidget::OnOpen();
    ResetTask();
}

void LandRocketTaskWidget::EnableMovement(bool enable) {
    for (auto* b : Buttons())
        if (b) b->SetCanPress(enable);
}

void LandRocketTaskWidget::PlaceRocketRandom() {
    auto* r = rocket.Get();
    if (!r || rocketPositions.empty()) return;
    // The result is used directly as an index, so the upper bound must be exclusive: three
    // positions allow 0, 1 or 2.
    const int i = GetEngine().GetRandom().Range(0, static_cast<int>(rocketPositions.size()));
    auto* from = rocketPositions[static_cast<size_t>(i)].Get();
    auto* rt = r->GetGameObject().GetComponent<ui::RectTransform>();
    if (!from || !rt) return;
    rt->SetAnchoredPosition(from->AnchoredPosition());
    // The body moves with it at once.
    if (auto* rb = r->rigidbody.Get()) {
        // Read back after the move, because the anchored position is relative to the parent and is
        // not the value the body needs.
        const engine::Vector3 p = r->GetTransform().Position();
        rb->SetPosition({p.x, p.y});
    }
}

void LandRocketTaskWidget::ResetTask() {
    EnableMovement(true);
    PlaceRocketRandom();
    elapsedLandedTime = 0;
    landed = false;
    // Removes the speed and tilt of the last round, which PlaceRocketRandom does not touch.
    if (auto* r = rocket.Get()) r->ResetRocket();
    completed = false;
}

void LandRocketTaskWidget::OnRocketLanded(bool value) {
    // Repeated reports of the same state are ignored, so touching the pad again after 0.9 s does
    // not put the timer back to 0.
    if (value == landed) return;
    elapsedLandedTime = 0;
    landed = value;
    if (!value) return;
    // Replays the kept landing sound unless it still plays.
    const auto* source = landSFXSource.Get();
    if (source && source->IsPlaying()) return;
    if (auto* audio = AudioManager::Instance())
        landSFXSource = engine::Ref<audio::AudioSource>(audio->Play(LAND_SFX, AudioType::Effect, 1));
}

void LandRocketTaskWidget::OnUpdate() {
    LocalTaskWidget::OnUpdate();
    if (!landed) return;
    // Time counts only while landed, and each change of state zeroes it, so the 1.5 s must come in
    // one stretch.
    elapsedLandedTime += GetEngine().GetTime().DeltaTime();
    if (elapsedLandedTime >= timeToLand) LandCompleted();
}

void LandRocketTaskWidget::LandCompleted() {
    // A rocket that touches the pad again after completion can run the timer out once more; this
    // keeps the step from completing twice.
    if (completed) return;
    elapsedLandedTime = 0;
    landed = false;
    completed = true;
    EnableMovement(false);
    CompletedTask();
}

void LandRocketTaskWidget::OnDestroy() {
    LocalTaskWidget::OnDestroy();
    auto buttons = Buttons();
    // A part may be absent or its slot still -1, so both are tested before removal.
    for (int i = 0; i < 4; ++i)
        if (buttons[i] && listeners_[i] >= 0) buttons[i]->OnButtonPressed.RemoveListener(listeners_[i]);
    if (auto* r = rocket.Get(); r && listeners_[4] >= 0) r->OnRocketLanded.RemoveListener(listeners_[4]);
    for (int& l : listeners_) l = -1;
}
