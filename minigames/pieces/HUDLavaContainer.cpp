/*
 * Carries a jar through placing, filling and display in its holder. A click on the button leads to
 * OnPlaceFlaskTriggered, which locks the button, shows the empty jar and tells the placement
 * listeners. The owner then brackets its FillContainer calls with OnFillStarted and OnFillEnded,
 * which only handle the looping sound. Progress is kept in currentFillTime, so it survives a pause
 * between holds and goes back to zero only in ResetLavaContainer.
 */
#include "minigames/pieces/HUDLavaContainer.h"

#include "core/HapticsService.h"
#include "core/TransformExtensions.h"
#include "tasks/TaskSound.h"

namespace {
engine::GameObject* Child(engine::Transform& t, const char* name) {
    engine::Transform* found = TransformExtensions::FindRecursive(&t, name);
    return found ? &found->GetGameObject() : nullptr;
}
void SetShown(engine::Ref<engine::GameObject>& g, bool shown) {
    if (auto* o = g.Get()) o->SetActive(shown);
}
void Raise(const std::vector<std::function<void()>>& list) {
    // Iterates over a copy so that a callback may add or remove listeners without invalidating the
    // loop.
    auto copy = list;
    for (auto& fn : copy)
        if (fn) fn();
}
}  // namespace

void HUDLavaContainer::Initialize() {
    if (isInitialized) return;
    isInitialized = true;
    rectTransform = engine::Ref<ui::RectTransform>(GetGameObject().GetComponent<ui::RectTransform>());
    // The resting position is read once, before anything here moves the jar, because
    // ResetLavaContainer puts it back there.
    if (auto* rt = rectTransform.Get()) initialAnchoredPosition = rt->AnchoredPosition();
    placeFlaskButton = engine::Ref<ui::Button>(GetGameObject().GetComponent<ui::Button>());
    if (auto* b = placeFlaskButton.Get()) {
        // The click handler holds a Ref and checks it on each click instead of capturing a bare
        // this; OnDestroy also removes the handler by its id.
        engine::Ref<HUDLavaContainer> self(this);
        clickId_ = b->onClick.AddListener([self] {
            if (auto* c = self.Get()) c->OnPlaceFlaskTriggered();
        });
    }
    placeFlaskHighlight = engine::Ref<ImageHighligter>(GetGameObject().GetComponent<ImageHighligter>());
    if (auto* h = placeFlaskHighlight.Get()) h->Initialize();
    if (auto* g = Child(GetTransform(), "ContainerFill")) {
        containerFill = engine::Ref<ui::Image>(g->GetComponent<ui::Image>());
        if (auto* image = containerFill.Get()) {
            image->type = ui::Image::Type::Filled;
            image->fillMethod = ui::Image::FillMethod::Vertical;
            image->fillOrigin = ui::Image::OriginBottom;
        }
    }
    emptyContainer = engine::Ref<engine::GameObject>(Child(GetTransform(), "EmptyContainer"));
    containerOff = engine::Ref<engine::GameObject>(Child(GetTransform(), "ContainerOff"));
    containerOn = engine::Ref<engine::GameObject>(Child(GetTransform(), "ContainerOn"));
}

void HUDLavaContainer::OnDestroy() {
    if (auto* b = placeFlaskButton.Get()) b->onClick.RemoveListener(clickId_);
}

void HUDLavaContainer::TryKillFillLoop() { TaskSound::Stop(fillingLoop); }

void HUDLavaContainer::OnFillStarted() {
    // Stops a loop that is still running first, since overwriting fillingLoop would drop the
    // handle needed to stop it.
    TryKillFillLoop();
    fillingLoop = TaskSound::PlayLooping(FILLING);
}

void HUDLavaContainer::FillContainer() {
    ui::Image* lava = containerFill.Get();
    // The image runs between minImageFill and maxImageFill, not 0 and 1: with the defaults, 1.5 of
    // 3 seconds gives 0.235 + 0.53 * 0.5 = 0.5. A timeToFill of 0 skips this branch, so nothing is
    // divided by zero.
    if (currentFillTime < timeToFill) {
        const float t = currentFillTime / timeToFill;
        if (lava) lava->SetFillAmount(minImageFill + (maxImageFill - minImageFill) * t);
        currentFillTime += GetEngine().GetTime().DeltaTime();
        return;
    }
    // Reached on the first call after the time is used up, and it sets the exact maximum because
    // the last step may have stopped just short. Later calls come here and report again until the
    // time is reset, so the owner should stop calling once told.
    if (lava) lava->SetFillAmount(maxImageFill);
    TryKillFillLoop();
    TaskSound::Play(FILL_DONE);
    Raise(onContainerFilled);
}

void HUDLavaContainer::ShowJar(bool empty, bool on, bool off) {
    SetShown(emptyContainer, empty);
    // The lava image belongs to the empty jar and is hidden along with it when the lit or unlit
    // jar is shown.
    if (auto* lava = containerFill.Get()) lava->GetGameObject().SetActive(empty);
    SetShown(containerOn, on);
    SetShown(containerOff, off);
}

void HUDLavaContainer::ResetLavaContainer() {
    currentFillTime = 0;
    if (auto* lava = containerFill.Get()) lava->SetFillAmount(0);
    if (auto* rt = rectTransform.Get()) rt->SetAnchoredPosition(initialAnchoredPosition);
    ToggleContainerPlacement(true);
    ShowJar(true, false, false);
}

void HUDLavaContainer::ToggleContainerPlacement(bool active) {
    if (auto* b = placeFlaskButton.Get()) b->interactable = active;
    if (auto* h = placeFlaskHighlight.Get()) h->HighlightImage(active);
}

void HUDLavaContainer::SetToEmptyContainer() {
    ToggleContainerPlacement(false);
    ShowJar(true, false, false);
    // Shows the lowest fill level of the range, whereas a reset sets the image to 0;
    // currentFillTime is left as it is.
    if (auto* lava = containerFill.Get()) lava->SetFillAmount(minImageFill);
}

void HUDLavaContainer::SetToContainerOn() {
    ToggleContainerPlacement(false);
    ShowJar(false, true, false);
}

void HUDLavaContainer::SetToContainerOff() {
    ToggleContainerPlacement(false);
    ShowJar(false, false, true);
}

void HUDLavaContainer::OnPlaceFlaskTriggered() {
    ToggleContainerPlacement(false);
    SetToEmptyContainer();
    TaskSound::Play(PLACE_CONTAINER);
    PlayHaptic(haptics::HapticType::LightImpact);
    Raise(onContainerPlaced);
}
