/*
 * Drags a key into the slot it was bound to by Initialize. A grab caches the slot's place in
 * container coordinates, each drag event either snaps the key onto the slot or lets it follow the
 * pointer, and the release acts on the isInsideSlot flag the last event left. Seating moves the
 * key under its slot, unlocks the groove, removes the outline and reports through OnCompleted;
 * from then on isCompleted blocks dragging until the next Initialize. Subclasses reuse the
 * conversion, scaling and seating helpers.
 */
#include "minigames/colorkeys/HUDColorKeysKey.h"

#include <algorithm>

#include "core/HapticsService.h"
#include "platform/input/Input.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransformUtility.h"
#include "tasks/TaskSound.h"
#include "tasks/pieces/UIOutline.h"

void HUDColorKeysKey::Initialize(HUDColorKeysSlot* slot, std::function<void()> onCompleted) {
    isCompleted = false;
    isInsideSlot = false;
    OnCompleted = std::move(onCompleted);
    numberSequenceSlot = engine::Ref<HUDColorKeysSlot>(slot);
    // Created on the first deal and kept for later ones. It is a copy, so setting the thickness
    // below does not alter the reference shared with other keys.
    if (!highLightMaterial)
        highLightMaterial = highLightMaterialReference ? std::make_shared<render::Material>(*highLightMaterialReference)
                                                       : UIOutline::NewMaterial();
    // Needed on each deal, since completing a key takes the material off its images.
    if (auto* h = highLight.Get()) h->SetMaterial(highLightMaterial);
    highLightMaterial->SetFloat(UIOutline::kThickness, 4);
    for (auto& image : colors)
        if (auto* i = image.Get()) i->SetMaterial(highLightMaterial);
    SetShown(sideKey, true);
    SetShown(frontKey, false);
    // Undoes the quarter turn from an earlier completion.
    if (auto* f = frontKey.Get())
        if (f->GetTransform().ChildCount() > 0) f->GetTransform().GetChild(0)->SetLocalEulerAngles({0, 0, 0});
}

void HUDColorKeysKey::SetContainerActive(bool active) { SetShown(sideKey, active); }

void HUDColorKeysKey::SetShown(const engine::Ref<engine::GameObject>& g, bool shown) {
    if (auto* o = g.Get()) o->SetActive(shown);
}

engine::Vector2 HUDColorKeysKey::ToContainer(engine::Vector2 screen) const {
    // Without a container the screen point is returned unchanged, and FromContainer likewise
    // passes it through.
    engine::Vector2 local = screen;
    if (auto* c = edgesContainer.Get())
        ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*c, screen, nullptr, &local);
    return local;
}

engine::Vector2 HUDColorKeysKey::ClampedLocalPointer(engine::Vector2 screen) const {
    const auto& in = input::Input::Current();
    // Keeps the key on the screen when the pointer leaves it: on a screen 1920 wide, x of -50
    // becomes 0 and 2000 becomes 1920.
    screen.x = std::clamp(screen.x, 0.0f, static_cast<float>(in.ScreenWidth()));
    screen.y = std::clamp(screen.y, 0.0f, static_cast<float>(in.ScreenHeight()));
    return ToContainer(screen);
}

engine::Vector3 HUDColorKeysKey::FromContainer(engine::Vector2 local) const {
    if (auto* c = edgesContainer.Get()) return c->GetTransform().TransformPoint({local.x, local.y, 0});
    return {local.x, local.y, 0};
}

void HUDColorKeysKey::ScaleTo(float scale, float delay) {
    // Two scale tweens on one transform would fight, so the running one is stopped first.
    if (scaleTween && scaleTween->IsActive()) scaleTween->Kill(false);
    scaleTween = tween::LocalScale(&GetTransform(), scale, 0.15f);
    if (delay > 0) scaleTween->SetDelay(delay);
}

void HUDColorKeysKey::OnBeginDrag(ui::PointerEventData&) {
    if (isCompleted) return;
    ScaleTo(1.2f);
    TaskSound::Play(GRAB_SFX);
    if (auto* slot = numberSequenceSlot.Get()) {
        const engine::Vector3 at = slot->GetTransform().Position();
        // Cached at the grab, so the slot is expected to stay put during the drag. Its position is
        // read as a screen point.
        slotPos = ToContainer({at.x, at.y});
    }
}

void HUDColorKeysKey::OnDrag(ui::PointerEventData& e) {
    if (isCompleted) return;
    const engine::Vector2 p = ClampedLocalPointer(e.position);
    HUDColorKeysSlot* slot = numberSequenceSlot.Get();
    const engine::Vector2 d = slotPos - p;
    // The squared distance is taken from the pointer, not from the key, so a snapped key comes
    // loose once the pointer moves away. With a limit of 6000, an offset of (60, 40) snaps (5200)
    // and (60, 50) does not (6100).
    if (slot && d.x * d.x + d.y * d.y <= minSnapDistance && id == slot->GetId()) {
        GetTransform().SetPosition(slot->GetTransform().Position());
        // Inside the slot the key is seen from the front, outside it from the side; the branch
        // below switches back.
        SetShown(sideKey, false);
        SetShown(frontKey, true);
        isInsideSlot = true;
    } else {
        GetTransform().SetPosition(FromContainer(p));
        SetShown(sideKey, true);
        SetShown(frontKey, false);
        isInsideSlot = false;
    }
}

void HUDColorKeysKey::OnEndDrag(ui::PointerEventData&) {
    if (isCompleted) return;
    ScaleTo(1);
    HUDColorKeysSlot* slot = numberSequenceSlot.Get();
    // A key released elsewhere stays where it is and can be grabbed again.
    if (!isInsideSlot || !slot) return;
    SeatIn(*slot, INSERT_SFX);
    slot->UnlockGroove();
    // Drops the outline from the seated key; Initialize restores it.
    if (auto* h = highLight.Get()) h->SetMaterial(nullptr);
    for (auto& image : colors)
        if (auto* i = image.Get()) i->SetMaterial(nullptr);
    // Precedes the hooks, so they find the key already completed.
    isCompleted = true;
    OnConnectionCompleted();
    if (OnCompleted) OnCompleted();
}

void HUDColorKeysKey::SeatIn(HUDColorKeysSlot& slot, const std::string& sound) {
    // Once under the slot, a local position of zero centres the key on it and keeps it there if
    // the slot moves.
    GetTransform().SetParent(&slot.GetTransform(), true);
    GetTransform().SetLocalPosition({0, 0, 0});
    TaskSound::Play(sound);
    PlayHaptic(haptics::HapticType::LightImpact);
    // Replaces the return to scale 1 that a release has just begun, so a seated key ends at 1.1.
    ScaleTo(1.1f, 0.15f);
}

void HUDColorKeysKey::OnConnectionCompleted() {
    auto* f = frontKey.Get();
    // A key without a front part, or with a front that has no child, is completed without the
    // turn.
    if (!f || f->GetTransform().ChildCount() == 0) return;
    if (turnTween && turnTween->IsActive()) turnTween->Kill(false);
    turnTween = tween::LocalRotate(f->GetTransform().GetChild(0), {0, 0, 90}, 0.15f);
}

void HUDColorKeysKey::KillTweens() {
    for (auto* t : {&scaleTween, &turnTween}) {
        if (*t && (*t)->IsActive()) (*t)->Kill(false);
        // The handles are dropped too, so a key that is enabled again starts without old tweens.
        t->reset();
    }
}

void HUDColorKeysKey::OnDisable() { KillTweens(); }
