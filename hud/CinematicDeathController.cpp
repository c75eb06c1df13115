/*
 * Stages a kill scene in two phases: a setup routine spread over two end-of-frame waits, then a
 * timeline run by the director. Init records the bodies' resting pose and listens for the
 * director's stop, the outfit setters dress the bodies, and PlayCinematic picks an entry of
 * cinematics and starts SetUp. SetUp resets the stage, binds the bodies, props and sound to the
 * timeline and plays it. When the director stops, OnDirectorStopped clears the running state and
 * tells the owner through OnEndPlaying. Init has to come before PlayCinematic.
 */
#include "hud/CinematicDeathController.h"

#include "characters/BaseCharacterEquipment.h"
#include "characters/BodyAnimator.h"
#include "characters/IdleStateMachineBehaviour.h"
#include "core/CompositeFormat.h"
#include "core/TransformExtensions.h"
#include "core/audio/AudioManager.h"
#include "core/pools/PoolManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/engine/Random.h"

// Runs its body once, so the recorded pose is the one from before a timeline moved the bodies;
// Reset depends on that.
void CinematicDeathController::Init() {
    if (hasInitialize) return;
    hasInitialize = true;
    if (CharacterBody* k = killerBody.Get()) {
        k->Init();
        killerInitPosition = k->GetTransform().LocalPosition();
        killerInitScale = k->GetTransform().LocalScale();
    }
    if (CharacterBody* m = murderedBody.Get()) {
        m->Init();
        murderedInitPosition = m->GetTransform().LocalPosition();
        murderedInitScale = m->GetTransform().LocalScale();
    }
    // The listener captures this, so OnDestroy has to remove it while the director may still
    // outlive the controller.
    if (animation::PlayableDirector* d = director.Get())
        stoppedListener_ = d->AddStoppedListener([this](animation::PlayableDirector&) { OnDirectorStopped(); });
    audios.clear();
    for (audio::AudioSource* s : GetGameObject().GetComponentsInChildren<audio::AudioSource>(true))
        audios.emplace_back(s);
}

void CinematicDeathController::OnDestroy() {
    if (animation::PlayableDirector* d = director.Get(); d && stoppedListener_)
        d->RemoveStoppedListener(stoppedListener_);
}

// The body for the gender is selected first, because the items and the sorting order are applied
// to whichever body is current. A null body is ignored.
void CinematicDeathController::Dress(CharacterBody* body, DataCosmeticGender gendre,
                                     const CharacterBody::Outfit& cosmetics) {
    if (!body) return;
    body->SetCurrentBody(gendre, false, false);
    body->SetItemsToCurrentBody(cosmetics);
    if (BaseCharacterEquipment* current = body->CurrentBody()) current->ForceResetSortingOrder();
    body->SetOutlineWidth(kOutlineWidth);
    EnsureController(body);
}

// An animator that already has a controller keeps it, so dressing a body again does not replace
// its controller.
void CinematicDeathController::EnsureController(CharacterBody* body) {
    BodyAnimator* animator = body ? body->GetAnimator() : nullptr;
    if (!animator || animator->HasController()) return;
    CharacterAnimation::RegisterBehaviours(body->GetEngine());
    animator->SetController(
        animation::AnimationLibrary::Of(body->GetEngine()).GetController(CharacterAnimation::kController));
}

void CinematicDeathController::SetKillerOutfit(DataCosmeticGender gendre, const CharacterBody::Outfit& cosmetics) {
    Dress(killerBody.Get(), gendre, cosmetics);
}

void CinematicDeathController::SetMurderedOutfit(DataCosmeticGender gendre, const CharacterBody::Outfit& cosmetics) {
    Dress(murderedBody.Get(), gendre, cosmetics);
}

// Undoes what an earlier scene may have left behind: a hidden, moved or scaled body. Before Init
// the recorded values are still position zero and scale one.
void CinematicDeathController::Reset() {
    for (auto [body, position, scale] : {std::tuple{killerBody.Get(), killerInitPosition, killerInitScale},
                                         std::tuple{murderedBody.Get(), murderedInitPosition, murderedInitScale}}) {
        if (!body) continue;
        body->GetGameObject().SetActive(true);
        body->GetTransform().SetLocalPosition(position);
        body->GetTransform().SetLocalScale(scale);
    }
}

// Without Init there is nothing to play, so the end is reported at once and a caller waiting for
// it can go on. With no entry of the wanted type it returns before touching a scene already
// running.
void CinematicDeathController::PlayCinematic(GameMurderType type) {
    if (!hasInitialize) {
        if (OnEndPlaying) OnEndPlaying();
        return;
    }
    // Holds indices into cinematics, not entries. If entries 0 and 2 have the type, matching is
    // {0, 2} and a draw of 1 plays cinematics[2].
    std::vector<int> matching;
    for (int i = 0; i < static_cast<int>(cinematics.size()); ++i)
        if (cinematics[i].type == type) matching.push_back(i);
    if (matching.empty()) return;
    if (auto* manager = AudioManager::Instance()) {
        const float volume = manager->GetVolumeForAudioType(AudioType::Effect);
        for (auto& source : audios)
            if (audio::AudioSource* s = source.Get()) s->volume = volume;
    }
    // An earlier setup still waiting for its frame would otherwise go on and start the director in
    // the middle of the new one.
    StopRoutine(currentCinematic);
    int index =
        throwSingleAnim ? animNum : matching[GetEngine().GetRandom().Range(0, static_cast<int>(matching.size()))];
    // An index outside the list plays nothing.
    if (index < 0 || index >= static_cast<int>(cinematics.size())) return;
    currentCinematicDeath = &cinematics[index];
    currentCinematic = StartRoutine(SetUp(currentCinematicDeath));
    started_ = true;
}

// The scene may be in either phase: stopping the routine ends a setup that has not reached Play,
// and stopping the director ends a timeline under way.
void CinematicDeathController::StopCinematic() {
    if (!started_) return;
    StopRoutine(currentCinematic);
    if (animation::PlayableDirector* d = director.Get()) d->Stop();
}

// The item is held by pointer across both waits, so cinematics must not be resized or reordered
// while a setup runs.
engine::Routine CinematicDeathController::SetUp(const CinamaticDeathItem* item) {
    Reset();
    animation::PlayableDirector* d = director.Get();
    if (d) d->playableAsset = item->clip;
    co_await engine::EndOfFrame{};
    // The director may have been destroyed during the wait, so the reference is read again instead
    // of keeping the old pointer.
    d = director.Get();
    if (d) {
        if (CharacterBody* k = killerBody.Get()) d->SetAnimatorBinding(kKillerTrack, k->GetAnimator());
        if (CharacterBody* m = murderedBody.Get()) d->SetAnimatorBinding(kMurderedTrack, m->GetAnimator());
    }
    SetUpItems(*item);
    co_await engine::EndOfFrame{};
    // Listeners hear of the start before the timeline's first frame, with the bodies and props
    // already in place.
    if (OnStartPlaying) OnStartPlaying();
    if (animation::PlayableDirector* now = director.Get()) now->Play();
}

// Clears the previous scene's props and effect before creating the new ones, so repeated scenes do
// not pile up on the stage.
void CinematicDeathController::SetUpItems(const CinamaticDeathItem& item) {
    for (auto& prop : props)
        if (engine::GameObject* g = prop.Get()) engine::Destroy(g);
    props.clear();
    auto* pools = PoolManager::Instance();
    if (engine::GameObject* old = vfxObject.Get(); old && pools) pools->ReleaseObject(old);
    // Forgetting the released effect keeps the next setup from handing the same object back to the
    // pool twice.
    vfxObject = nullptr;
    animation::PlayableDirector* d = director.Get();
    if (audio::AudioSource* source = audioSource.Get(); source && !item.audioClipName.empty()) {
        source->clip = StringFormat(CinamaticDeathItem::kSoundPath, item.audioClipName);
        if (auto* manager = AudioManager::Instance())
            source->volume = manager->GetVolumeForAudioType(AudioType::Effect);
        // The timeline's signal starts the kill sound.
        if (d)
            d->SetSignalBinding("KillSound", [path = source->clip, volume = source->volume](const std::string&) {
                if (auto* manager = AudioManager::Instance()) manager->Play(path, AudioType::Effect, volume);
            });
    }
    // A prop without a target name hangs on propContainer. One with a name hangs on that transform
    // in the killer's current body, and is left out when the name is not found.
    for (const CinamaticDeathItemProp& prop : item.props) {
        engine::Transform* parent = propContainer.Get();
        if (!prop.parentTargetName.empty()) {
            CharacterBody* k = killerBody.Get();
            BaseCharacterEquipment* body = k ? k->CurrentBody() : nullptr;
            // A carried prop needs the killer's body.
            if (!body) continue;
            parent = TransformExtensions::FindRecursive(&body->GetTransform(), prop.parentTargetName);
            if (!parent) continue;
        }
        engine::GameObject* g =
            pools ? pools->GetObject(StringFormat(CinematicDeathController::kPropPath, prop.internalName), parent)
                  : nullptr;
        if (!g) continue;
        props.emplace_back(g);
        // The prop gets a track of its own only when the flag, a track name, a director and an
        // animator on the prop are all present.
        if (prop.overridePlayableDirector && !prop.playableDirectorTrackName.empty() && d)
            if (auto* animator = g->GetComponent<animation::Animator>())
                d->SetAnimatorBinding(prop.playableDirectorTrackName, animator);
    }
    if (engine::Transform* container = vfxContainer.Get(); container && !item.vfxObject.empty() && pools)
        vfxObject = pools->GetObject(kVfxPath + item.vfxObject, container);
}

// State is cleared before the callback, so a listener may call PlayCinematic from it without the
// new scene's handle and flag being wiped afterwards.
void CinematicDeathController::OnDirectorStopped() {
    currentCinematic = {};
    started_ = false;
    if (OnEndPlaying) OnEndPlaying();
}
