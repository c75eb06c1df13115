/*
 * Shows a murdered player's remains as two copies of the same look, a corpse and a ghost, and
 * dissolves the ghost over a timed animation. SetBodyData comes before Init, since Init builds
 * both copies from the stored look and then starts the animation. After that OnUpdate steps the
 * animation while it runs and sets the body's alpha from the local player's distance. A meeting or
 * the round's end destroys the whole object, while a murder event that finds the local player dead
 * leaves it opaque and unusable.
 */
#include "world/LocalMurderedBody.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/MatchReach.h"
#include "core/input/InputService.h"
#include "match/GamePlayer.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"
#include "characters/BodyAnimator.h"
#include "characters/FadeableRenderer.h"
#include "characters/IdleStateMachineBehaviour.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Ease.h"
#include "world/LocalPlayerVision.h"
#include "world/VisionRange.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "world/InteractableActor.h"
#include "world/MeshHighlighter.h"
#include "world/SortableRenderer.h"
#include "match/IModeHandler.h"

namespace {
constexpr const char* kColorHolderName = "ColorHolder";
constexpr float kColorHolderSize = 0.9f;
// Both copies sit a little behind the body's root.
constexpr engine::Vector3 kCopyOffset{0, 0, -0.35f};

// A copy's body base comes with the packaged character controller, as a player's body does.
void GiveController(CharacterBody& body) {
    BodyAnimator* animator = body.GetAnimator();
    // A controller that is already set stays, so its current animation is not replaced.
    if (!animator || animator->HasController()) return;
    engine::Engine& e = body.GetEngine();
    CharacterAnimation::RegisterBehaviours(e);
    if (auto controller = animation::AnimationLibrary::Of(e).GetController(CharacterAnimation::kController))
        animator->SetController(controller);
}

// Sets an animator trigger of a copy when its animator has a controller.
void TriggerCopy(CharacterBody* body, const char* trigger) {
    BodyAnimator* animator = body ? body->GetAnimator() : nullptr;
    if (animator && animator->HasController()) animator->SetTrigger(trigger);
}
}  // namespace

void LocalMurderedBody::SetBodyData(DataCosmeticGender gender, engine::Color color,
                                    const CharacterBody::Outfit& outfit) {
    gender_ = gender;
    color_ = color;
    outfit_ = outfit;
}

// Creates one child holding a complete character. An older child of the same name is destroyed
// first, so a second Init replaces the copies instead of stacking them.
CharacterBody* LocalMurderedBody::BuildBody(const char* name, bool ghost) {
    if (engine::Transform* old = GetTransform().Find(name)) engine::Destroy(&old->GetGameObject());
    engine::GameObject* object = engine::GameObject::Create(name, &GetTransform());
    object->GetTransform().SetLocalPosition(kCopyOffset);
    object->GetTransform().SetRotation(engine::Quaternion::Euler(targetRotation));
    auto* body = object->AddComponent<CharacterBody>();
    body->Init();
    body->SetGendreWithOutfit(gender_, outfit_);
    body->SetGhostState(ghost);
    GiveController(*body);
    // The ghost copy looks ghostly, the corpse dead; neither blinks.
    const ExpressionState face = ghost ? ExpressionState::Ghost : ExpressionState::Dead;
    body->TriggerExpression(face, face, false);
    // The victim's colour under the corpse, lying on the ground.
    if (!ghost) {
        // The disc is found again by this name: TakeHighlighter leaves it out and AlphaFade
        // recolours it. As a child of the corpse it disappears with it on a rebuild.
        auto* holder = engine::GameObject::Create(kColorHolderName, &object->GetTransform());
        holder->GetTransform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
        auto* sprite = holder->AddComponent<render::SpriteRenderer>();
        sprite->color = color_;
        sprite->size = {kColorHolderSize, kColorHolderSize};
    }
    return body;
}

void LocalMurderedBody::Init() {
    // Init may run again, so the flag keeps each listener registered once. Without an event
    // manager the flag stays false and a later Init tries again.
    if (!listening_)
        if (auto* events = EventManager::Instance()) {
            events->AddListener(this, &LocalMurderedBody::OnGameStateUpdated);
            events->AddListener(this, &LocalMurderedBody::OnRoundEnded);
            events->AddListener(this, &LocalMurderedBody::OnAnyMurder);
            listening_ = true;
        }
    // The drop of 0.8 is relative to the current position, so it is applied on the first Init
    // only; repeating it would sink the body further on each rebuild.
    if (!initialized_) {
        GetTransform().SetLocalScale({1.1f, 1.1f, 1.1f});
        GetTransform().SetPosition(GetTransform().Position() - engine::Vector3::Up() * 0.8f);
    }
    corpse_ = BuildBody(kCorpseName, false);
    ghost_ = BuildBody(kGhostName, true);
    // The corpse plays the killed animation, the ghost its rise.
    TriggerCopy(corpse_.Get(), "isKilled");
    TriggerCopy(ghost_.Get(), "deathGhost");
    TakeHighlighter();
    auto* fade = GetGameObject().GetComponent<FadeableRenderer>();
    if (!fade) fade = GetGameObject().AddComponent<FadeableRenderer>();
    fade->MarkAsDirty();
    fade->SetAlpha(1);
    // A rebuild leaves references to the old copies' sorters here, so the list is emptied before
    // the current ones are gathered.
    spriteSortables_.clear();
    for (SortableRenderer* sorter : GetGameObject().GetComponentsInChildren<SortableRenderer>(true)) {
        sorter->MarkAsDirty();  // the copies are new
        spriteSortables_.emplace_back(sorter);
    }
    initialized_ = true;
    // Starts only now because the animation works on ghost_ and on the sorters collected above.
    DoKillAnim();
    auto* runner = GameRunner::Current();
    const IModeHandler* mode = runner ? runner->LocalModeHandler() : nullptr;
    // Comes after TakeHighlighter, which has just set up a highlighter, so the mode's ban on
    // highlighting has the last word. With canHighlight false, later highlight calls return at
    // once.
    if (mode && mode->GetModeType() == GameMode::HideAndSeek) {
        isActionHighlighted_ = false;
        canHighlight = false;
        if (auto* h = highlighter_.Get()) h->OnClearHighlight();
    }
}

// Reuses or adds the highlighter on the corpse, never on the ghost. It has to follow BuildBody,
// because it hands over the renderers of the corpse that exists at that moment. The colour disc is
// left out so that only the figure lights up.
void LocalMurderedBody::TakeHighlighter() {
    isActionHighlighted_ = false;
    CharacterBody* corpse = corpse_.Get();
    if (!corpse) return;
    auto* h = corpse->GetGameObject().GetComponent<MeshHighlighter>();
    if (!h) h = corpse->GetGameObject().AddComponent<MeshHighlighter>();
    h->highlightColor = hihglightColor;
    h->outlineColor = outlineColor;
    std::vector<engine::Ref<render::Renderer>> renderers;
    for (render::Renderer* r : corpse->GetGameObject().GetComponentsInChildren<render::Renderer>(true))
        if (r->GetGameObject().Name() != kColorHolderName) renderers.emplace_back(r);
    h->SetRenderers(std::move(renderers));
    h->Init();
    h->OnClearHighlight();
    highlighter_ = h;
}

// Repeated calls with the same state are dropped, so the mesh highlight is touched only when the
// state changes.
void LocalMurderedBody::OnActionHihglight(InteractableActor&, bool active) {
    if (!canHighlight || active == isActionHighlighted_) return;
    isActionHighlighted_ = active;
    ShowMeshHighlight(highlighter_.Get(), active, hihglightColor, outlineColor);
}

// Tests the distance rule for reporting between the two positions instead of asking a collider.
bool LocalMurderedBody::ContainsActor(const InteractableActor& actor) const {
    return MatchReach::ReportReaches(actor.GetTransform().Position(), GetTransform().Position());
}

// Only presses the report key on the player's behalf. Neither the actor nor this body is passed
// along.
void LocalMurderedBody::OnTriggerAction(InteractableActor& actor) {
    (void)actor;
    if (InputService* input = InputService::Instance()) input->TriggerReportKey();
}

void LocalMurderedBody::OnGameStateUpdated(const GameStateUpdatedEvent& e) {
    if (e.current == GameState::MeetingReport || e.current == GameState::MeetingEmergency) Remove();
}

void LocalMurderedBody::OnRoundEnded(const GameRoundEndedEvent&) { Remove(); }

void LocalMurderedBody::Remove() { engine::Destroy(&GetGameObject()); }

// Opaque up to 1.325 r, then falling in a straight line to 0 at 2.325 r. With a vision radius of
// 6, r is 2: alpha is 1 up to a distance of 2.65, 0.5 at 3.65 and 0 from 4.65 on.
float LocalMurderedBody::FadeFor(float distance, float visionRadius) {
    const float r = visionRadius / 3;
    // Written as a negated test so that NaN also ends here, along with zero and negative radii,
    // before the division.
    if (!(r > 0)) return 0;
    return std::clamp(1 - (distance - 1.325f * r) / r, 0.0f, 1.0f);
}

void LocalMurderedBody::OnUpdate() {
    if (animating_) StepKillAnimation(GetEngine().GetTime().DeltaTime());
    AlphaFade();
}

void LocalMurderedBody::DoKillAnim() {
    if (GetEngine().HasTemplate(kDeathEffect))
        if (engine::GameObject* effect = GetEngine().Instantiate(kDeathEffect, &GetTransform()))
            effect->GetTransform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
    animating_ = true;
    sortFrozen_ = false;
    animationTime_ = 0;
    // A step of zero length puts the ghost's shader values at their start at once, instead of
    // leaving them unset until the next update.
    StepKillAnimation(0);
}

// The ghost copy rises and dissolves; once done it is switched off and the corpse remains. The
// body's sorting order freezes early on.
void LocalMurderedBody::StepKillAnimation(float dt) {
    animationTime_ += dt;
    // Happens once per animation; sortFrozen_ keeps later frames from going through the sorters
    // again.
    if (!sortFrozen_ && animationTime_ >= kSortFreezeTime) {
        sortFrozen_ = true;
        for (auto& ref : spriteSortables_)
            if (auto* sorter = ref.Get()) {
                sorter->isStatic = true;
                sorter->UpdateRenderers();
            }
    }
    CharacterBody* ghost = ghost_.Get();
    if (ghost) {
        // Each phase is its time since its delay, as a share from 0 to 1. At 0.65 s the rise is
        // 0.5 and _IsGhost is 0.65; at 2.44 s the dissolve is 0.5 and the offset is -1.5. The
        // dissolve ends at 0.5 + 3.88 = 4.38 s, exactly the animation's length.
        const float rise = std::clamp((animationTime_ - kGhostRiseDelay) / kGhostRiseTime, 0.0f, 1.0f);
        const float dissolve = std::clamp((animationTime_ - kDissolveDelay) / kDissolveTime, 0.0f, 1.0f);
        const float isGhost = tween::Evaluate(tween::Ease::InOutSine, rise) * kGhostScale;
        const float offset =
            kDissolveFrom + (kDissolveTo - kDissolveFrom) * tween::Evaluate(tween::Ease::InOutSine, dissolve);
        for (render::Renderer* r : ghost->GetGameObject().GetComponentsInChildren<render::Renderer>(true)) {
            // The current block is read first, so properties set by others on the same renderer
            // survive the write.
            render::MaterialPropertyBlock block;
            r->GetPropertyBlock(block);
            block.SetFloat("_IsGhost", isGhost);
            block.SetFloat("_TransparencyOffset", offset);
            r->SetPropertyBlock(block);
        }
    }
    // Checked after the shader values are written, so the ghost gets its final values before it is
    // switched off.
    if (animationTime_ < kKillAnimationTime) return;
    animating_ = false;
    if (ghost) ghost->GetGameObject().SetActive(false);
}

// Without a local player or a fade component the last alpha stays. A player in the cameras room
// gets full alpha whatever the distance, since the view is then not tied to where the player
// stands.
void LocalMurderedBody::AlphaFade() {
    auto* runner = GameRunner::Current();
    const GamePlayer* local = runner ? runner->LocalPlayer() : nullptr;
    auto* fade = GetGameObject().GetComponent<FadeableRenderer>();
    if (!local || !fade) return;
    if (local->effects.isInCamerasRoom) {
        alpha_ = 1;
        fade->SetAlpha(1);
        return;  // the disc keeps its last colour
    }
    const LocalPlayerVision* vision = local->vision.Get();
    const float radius = vision ? vision->GetRadius() : VisionRange::kDefaultRadius;
    // The main transform is preferred for the distance; the player component's own transform
    // serves when there is none.
    const engine::Transform* at = local->MainTransform();
    const engine::Vector3 p = at ? at->Position() : local->GetTransform().Position();
    alpha_ = FadeFor(engine::Vector3::Distance(GetTransform().Position(), p), radius);
    fade->SetAlpha(alpha_);
    // The disc gets its alpha through its sprite colour, always derived from the stored color_, so
    // the fade does not build up from frame to frame.
    if (CharacterBody* corpse = corpse_.Get())
        if (engine::Transform* holder = corpse->GetTransform().Find(kColorHolderName))
            if (auto* sprite = holder->GetGameObject().GetComponent<render::SpriteRenderer>())
                sprite->color = color_.WithAlpha(alpha_);
}

// Reacts to every murder, not just this victim's, because the local player may be the one who
// died. It relies on isDead being set by the time the event arrives.
void LocalMurderedBody::OnAnyMurder(const GamePlayerMurderedEvent&) {
    auto* runner = GameRunner::Current();
    const GamePlayer* local = runner ? runner->LocalPlayer() : nullptr;
    if (!local || !local->isDead) return;
    // A dead local player sees the body whole and can no longer use it.
    alpha_ = 1;
    if (auto* fade = GetGameObject().GetComponent<FadeableRenderer>()) fade->SetAlpha(1);
    SetEnabled(false);
    for (auto* c : GetGameObject().GetComponents<physics::Collider>()) c->SetEnabled(false);
    OnHide();
}

void LocalMurderedBody::OnDestroy() {
    // HasInstance is asked first so that Instance is not called during shutdown, when the manager
    // may already be gone.
    if (listening_ && Singleton<EventManager>::HasInstance())
        if (auto* events = EventManager::Instance()) {
            events->RemoveListener(this, &LocalMurderedBody::OnGameStateUpdated);
            events->RemoveListener(this, &LocalMurderedBody::OnRoundEnded);
            events->RemoveListener(this, &LocalMurderedBody::OnAnyMurder);
        }
    listening_ = false;
}
