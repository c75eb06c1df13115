/*
 * Implements the three repair steps and the pieces they control. Enabling a step unlocks its piece
 * and sends an instruction to the screen as an AlienSabotageScreenEvent, so steps and screen do
 * not know each other. The key and switch steps finish when their pieces call back, which leads to
 * SubTaskCompleted; the button step only changes the instruction while the button is held. Each
 * piece needs its Init before it is unlocked, since that is where images, materials and transforms
 * are looked up. Disabling locks a piece again, and resetting restores its starting look.
 */
#include "tasks/sabotage/AlienSabotagePieces.h"

#include "core/EventManager.h"
#include "core/HapticsService.h"
#include "core/localization/LocalizationService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "core/TransformExtensions.h"
#include "tasks/TaskSound.h"
#include "tasks/pieces/UIOutline.h"

// Without a localization service the key itself is shown. Without an event manager the call has no
// effect.
void SetAlienScreenText(const char* key) {
    AlienSabotageScreenEvent e;
    auto* l = LocalizationService::Instance();
    e.text = l ? l->Translate(key) : key;
    if (auto* events = EventManager::Instance()) events->Trigger(e);
}

void HUDAlienSabotageScreenController::Init() {
    if (!screenText) screenText = engine::Ref<ui::Text>(GetGameObject().GetComponentInChildren<ui::Text>(true));
    // Init can be called again: it registers once, and if no event manager existed the flag stays
    // false so that a later call can still register.
    if (listening_) return;
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &HUDAlienSabotageScreenController::ChangeScreenText);
        listening_ = true;
    }
}

void HUDAlienSabotageScreenController::ChangeScreenText(const AlienSabotageScreenEvent& e) {
    if (auto* t = screenText.Get()) t->SetText(e.text);
}

// The registration refers to this object, so it has to be removed before the object goes. The
// manager may already be gone during teardown, hence the HasInstance check.
void HUDAlienSabotageScreenController::OnDestroy() {
    if (listening_ && Singleton<EventManager>::HasInstance())
        if (auto* events = EventManager::Instance())
            events->RemoveListener(this, &HUDAlienSabotageScreenController::ChangeScreenText);
    listening_ = false;
}

void HUDAlienSabotageButton::Init() {
    buttonImage = engine::Ref<ui::Image>(GetGameObject().GetComponent<ui::Image>());
    if (auto* image = buttonImage.Get()) SabotageOutline::Set(&image->GetMaterialInstance(), false, highlightColor);
}

// The outline follows the flag, so the player sees when the button accepts a press.
void HUDAlienSabotageButton::SetCanPush(bool value) {
    canPush = value;
    if (auto* image = buttonImage.Get()) SabotageOutline::Set(&image->GetMaterialInstance(), value, highlightColor);
}

void HUDAlienSabotageButton::ResetButton() {
    if (auto* image = buttonImage.Get(); image && normalButton) image->sprite = normalButton;
}

void HUDAlienSabotageButton::OnPointerDown(ui::PointerEventData&) {
    if (!canPush) return;
    if (auto* image = buttonImage.Get(); image && pressedButton) image->sprite = pressedButton;
    TaskSound::Play(PRESSED_SFX);
    PlayHaptic(haptics::HapticType::LightImpact);
    // Iterates over a copy, so a listener may add or remove entries in OnButtonHolding while it is
    // being called.
    auto listeners = OnButtonHolding;
    for (auto& l : listeners)
        if (l) l(true);
}

void HUDAlienSabotageButton::OnPointerUp(ui::PointerEventData&) {
    if (!canPush) return;
    ResetButton();
    auto listeners = OnButtonHolding;
    for (auto& l : listeners)
        if (l) l(false);
}

// Prepares the outline material once, with the outline already on, and SetCanDrag later puts it on
// the image or takes it off. It works on a copy of highlightReference so the shared original stays
// unchanged, and falls back to a new outline material if none is assigned.
void HUDAlienSabotageKey::Init() {
    rectTransform = engine::Ref<ui::RectTransform>(GetGameObject().GetComponent<ui::RectTransform>());
    keyImage = engine::Ref<ui::Image>(GetGameObject().GetComponent<ui::Image>());
    highlightMaterialClone =
        highlightReference ? std::make_shared<render::Material>(*highlightReference) : UIOutline::NewMaterial();
    SabotageOutline::Set(highlightMaterialClone.get(), true, engine::Color::White());
}

void HUDAlienSabotageKey::SetCanDrag(bool value) {
    canDrag = value;
    if (auto* image = keyImage.Get()) image->SetMaterial(value ? highlightMaterialClone : nullptr);
}

void HUDAlienSabotageKey::ResetKeyPosition() {
    auto* rt = rectTransform.Get();
    auto* top = maxY.Get();
    // Anchored positions are relative to the anchors, so the key lines up with the start mark only
    // if both share the same parent and anchors.
    if (rt && top) rt->SetAnchoredPosition(top->AnchoredPosition());
}

void HUDAlienSabotageKey::OnBeginDrag(ui::PointerEventData&) {
    if (canDrag) TaskSound::Play(GRAB_SFX);
}

// Moves the key along y only and keeps its x and z. With marks at 100 and 300, a pointer at 350 is
// ignored and the key stays where it is, 200 moves it there, and 90 snaps it to 100 and counts as
// inserted. Without both marks the key does not move.
void HUDAlienSabotageKey::OnDrag(ui::PointerEventData& e) {
    if (!canDrag) return;
    auto* bottom = minY.Get();
    auto* top = maxY.Get();
    if (!bottom || !top) return;
    engine::Vector3 p = GetTransform().Position();
    if (e.position.y > top->Position().y) return;
    p.y = e.position.y;
    if (p.y <= bottom->Position().y) {
        p.y = bottom->Position().y;
        // Locking the key first makes the remaining drag events of the same gesture return early,
        // so the insertion is reported once.
        canDrag = false;
        if (auto* image = keyImage.Get()) image->SetMaterial(nullptr);
        TaskSound::Play(INSERT_SFX);
        // Placed before the callback so the key already sits at the mark when the step is told.
        GetTransform().SetPosition(p);
        if (OnKeyMinYReached) OnKeyMinYReached();
        PlayHaptic(haptics::HapticType::LightImpact);
        return;
    }
    GetTransform().SetPosition(p);
}

// The lever is taken to be the first child. Without children there is nothing to rotate or
// outline, yet the switch still reacts to clicks and reports them.
void HUDAlienSabotageSwitch::Init() {
    engine::Transform* lever = GetTransform().ChildCount() > 0 ? GetTransform().GetChild(0) : nullptr;
    switchTransform = engine::Ref<engine::Transform>(lever);
    if (lever) {
        // Keeps the lever's x and y angles; the on and off positions replace only z, with 30 and
        // -30.
        targetRotation = lever->LocalEulerAngles();
        switchImage = engine::Ref<ui::Image>(lever->GetGameObject().GetComponent<ui::Image>());
    }
    auto find = [&](const char* name) {
        auto* t = TransformExtensions::FindRecursive(&GetTransform(), name);
        return engine::Ref<engine::GameObject>(t ? &t->GetGameObject() : nullptr);
    };
    greenLight = find("GreenLight");
    redLight = find("RedLight");
    if (auto* image = switchImage.Get()) SabotageOutline::Set(&image->GetMaterialInstance(), false, highlightColor);
}

void HUDAlienSabotageSwitch::OnTriggerSwitch() {
    if (!canBeSwitched) return;
    if (auto* lever = switchTransform.Get()) lever->SetLocalEulerAngles({targetRotation.x, targetRotation.y, 30});
    // Locks the switch before reporting, so further clicks are ignored and it counts once until it
    // is enabled again.
    SetCanBeSwitched(false);
    TaskSound::Play("Sounds/SFX/SFX_Switch" + std::to_string(GetEngine().GetRandom().Range(1, 3)));
    PlayHaptic(haptics::HapticType::LightImpact);
    if (auto* g = greenLight.Get()) g->SetActive(true);
    if (auto* r = redLight.Get()) r->SetActive(false);
    if (OnSwitchEnabled) OnSwitchEnabled();
}

void HUDAlienSabotageSwitch::SetCanBeSwitched(bool value) {
    canBeSwitched = value;
    if (auto* image = switchImage.Get()) SabotageOutline::Set(&image->GetMaterialInstance(), value, highlightColor);
}

// Puts the lever and lights back to off but leaves canBeSwitched alone; the steps set that
// separately.
void HUDAlienSabotageSwitch::ResetSwitch() {
    if (auto* lever = switchTransform.Get()) lever->SetLocalEulerAngles({targetRotation.x, targetRotation.y, -30});
    if (auto* g = greenLight.Get()) g->SetActive(false);
    if (auto* r = redLight.Get()) r->SetActive(true);
}

void HUDInsertKeySubTask::Init() {
    if (auto* k = key.Get()) k->Init();
}

void HUDInsertKeySubTask::EnableSubTask() {
    auto* k = key.Get();
    if (!k) return;
    k->SetCanDrag(true);
    SetAlienScreenText("sabotage_alien_screen_key");
    engine::Ref<HUDInsertKeySubTask> self(this);
    // Set each time the step is enabled and cleared by DisableSubTask, so the key reports only
    // while its step is active.
    k->OnKeyMinYReached = [self] {
        if (auto* s = self.Get()) s->SubTaskCompleted();
    };
}

void HUDInsertKeySubTask::DisableSubTask() {
    if (auto* k = key.Get()) {
        k->OnKeyMinYReached = nullptr;
        k->SetCanDrag(false);
    }
}

void HUDInsertKeySubTask::ResetSubTask() {
    if (auto* k = key.Get()) k->ResetKeyPosition();
}

void HUDSwitchesSubTask::Init() {
    switches.clear();
    engine::Ref<HUDSwitchesSubTask> self(this);
    for (auto* s : GetGameObject().GetComponentsInChildren<HUDAlienSabotageSwitch>(false)) {
        s->Init();
        // Assigned rather than appended, so running Init again does not make a flip count twice.
        s->OnSwitchEnabled = [self] {
            auto* step = self.Get();
            if (!step) return;
            ++step->currentSwitchesEnabled;
            // Compares with the number of switches found: with three, the third flip completes the
            // step, in whatever order they are flipped.
            if (step->currentSwitchesEnabled >= step->switches.size()) step->SubTaskCompleted();
        };
        switches.emplace_back(s);
    }
}

// Resets the levers and lights but not the count of flips, which only ResetSubTask clears; that
// call has to come before another round.
void HUDSwitchesSubTask::EnableSubTask() {
    SetAlienScreenText("sabotage_alien_screen_switches");
    for (auto& ref : switches)
        if (auto* s = ref.Get()) {
            s->ResetSwitch();
            s->SetCanBeSwitched(true);
        }
}

void HUDSwitchesSubTask::DisableSubTask() {
    for (auto& ref : switches)
        if (auto* s = ref.Get()) s->SetCanBeSwitched(false);
}

void HUDSwitchesSubTask::ResetSubTask() {
    currentSwitchesEnabled = 0;
    for (auto& ref : switches)
        if (auto* s = ref.Get()) s->ResetSwitch();
}

void HUDPressButtonSubTask::Init() {
    auto* b = button.Get();
    if (!b) return;
    b->Init();
    // Listeners are appended to OnButtonHolding, so a second Init must not add this one again. The
    // button's own Init above still runs each time.
    if (subscribed_) return;
    subscribed_ = true;
    // Captures nothing, so it stays valid even if the button outlives this step.
    b->OnButtonHolding.push_back([](bool held) {
        SetAlienScreenText(held ? "sabotage_alien_screen_wait_other" : "sabotage_alien_screen_press");
    });
}

void HUDPressButtonSubTask::EnableSubTask() {
    SetAlienScreenText("sabotage_alien_screen_press");
    if (auto* cover = buttonCover.Get()) cover->SetActive(false);
    if (auto* b = button.Get()) b->SetCanPush(true);
}

void HUDPressButtonSubTask::DisableSubTask() {
    if (auto* b = button.Get()) b->SetCanPush(false);
}

// Restores the sprite as well, because a release that comes after the button is locked returns
// before it can do so.
void HUDPressButtonSubTask::ResetSubTask() {
    if (auto* cover = buttonCover.Get()) cover->SetActive(true);
    if (auto* b = button.Get()) b->ResetButton();
}
