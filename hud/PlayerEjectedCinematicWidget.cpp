/*
 * Turns a vote result into an ejection scene in two steps. OnVoteResult stores the outcome and the
 * ejected player, and the later MeetingPlayCinematic event makes the instance whose resultFilter
 * equals that outcome show itself. Show then writes the map's text, swaps in the map's animation
 * if needed, dresses its body, sets the volumes and starts the director. The vote event has to
 * come first, because the second handler and everything under Show read the fields it fills.
 */
#include "hud/PlayerEjectedCinematicWidget.h"

#include "hud/UIDialogueAutoWriter.h"

#include "characters/CharacterBody.h"
#include "core/GameObjectExtensions.h"
#include "hud/CinematicVideoWidget.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/render/Camera.h"

#include "core/CompositeFormat.h"
#include "core/EventManager.h"
#include "core/data/DataService.h"
#include "core/localization/LocalizationService.h"
#include "core/pools/PoolManager.h"
#include "hud/PlayerMurderedCinematicWidget.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"

void PlayerEjectedCinematicWidget::OnInit() {
    CinematicWidget::OnInit();
    for (UIDialogueAutoWriter* w : {ejectedWriter.Get(), revealWriter.Get()})
        if (w) w->Init();
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &PlayerEjectedCinematicWidget::OnVoteResult);
        events->AddListener(this, &PlayerEjectedCinematicWidget::OnGameEventTriggered);
    }
}

void PlayerEjectedCinematicWidget::OnDestroy() {
    CinematicWidget::OnDestroy();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) {
        events->RemoveListener(this, &PlayerEjectedCinematicWidget::OnVoteResult);
        events->RemoveListener(this, &PlayerEjectedCinematicWidget::OnGameEventTriggered);
    }
}

// Each instance records the result whatever its own filter is; the filter is applied later, when
// the cinematic is due.
void PlayerEjectedCinematicWidget::OnVoteResult(const GameVoteResultEvent& e) {
    voteResult = MeetingVoteResult::Nobody;
    voteResultTargetId = e.targetId;
    playerEliminated.Reset();
    // Target id 0 means nobody was ejected. The fields were reset above, so no player from an
    // earlier vote stays behind.
    if (e.targetId == 0) return;
    GameRunner* runner = GameRunner::Current();
    if (runner) {
        auto it = runner->Players().find(e.targetId);
        // A target missing from the player list leaves playerEliminated empty, which later selects
        // the guest text and the default body.
        if (it != runner->Players().end()) playerEliminated = it->second;
    }
    if (runner && runner->ShouldConfirmVoteResult()) {
        // The first flag that is set wins: a target with both isTurncloak and isJester gives
        // Turncloak, and one with no flag gives Crewmate. If the match does not confirm votes, or
        // there is no runner, the outcome is Unknown instead.
        voteResult = e.isTurncloak ? MeetingVoteResult::Turncloak
                     : e.isJester  ? MeetingVoteResult::Jester
                     : e.isSheriff ? MeetingVoteResult::Sheriff
                                   : MeetingVoteResult::Crewmate;
    } else {
        voteResult = MeetingVoteResult::Unknown;
    }
}

void PlayerEjectedCinematicWidget::OnGameEventTriggered(const GameEventTriggeredEvent& e) {
    // With a stored result of Jester, the instance filtered on Jester goes on and one filtered on
    // Crewmate returns here.
    if (e.eventType != GameEventType::MeetingPlayCinematic || resultFilter != voteResult) return;
    // playerName must be set before Show, since LoadMapAnimation puts it into the ejection text.
    if (voteResult != MeetingVoteResult::Nobody) {
        std::string reveal;
        if (const GamePlayer* p = playerEliminated.Get()) {
            playerName = p->name;
            reveal = TranslateOrKey("ejected_reveal", playerName);
        } else {
            playerName = "Guest";
            reveal = TranslateOrKey("ejected_reveal_guest");
        }
        if (UIDialogueAutoWriter* w = revealWriter.Get()) w->SetMessage(reveal);
    }
    Show(false);
}

void PlayerEjectedCinematicWidget::Show(bool skipAnimation) {
    CinematicWidget::Show(skipAnimation);
    // Loading comes first: it can replace the animation that DressEjectedBody searches and the
    // audio list that ApplyEffectVolume walks.
    if (GameRunner* runner = GameRunner::Current()) LoadMapAnimation(runner->MapId());
    DressEjectedBody();
    ApplyEffectVolume(audios);
    if (animation::PlayableDirector* d = director.Get()) d->Play();
}

void PlayerEjectedCinematicWidget::Hide(bool skipAnimation) {
    CinematicWidget::Hide(skipAnimation);
    if (animation::PlayableDirector* d = director.Get()) d->Stop();
}

const char* PlayerEjectedCinematicWidget::AnimationName() const {
    return resultFilter == MeetingVoteResult::Nobody ? "EjectedNobody" : "Ejected";
}

void PlayerEjectedCinematicWidget::LoadMapAnimation(int mapId) {
    if (mapId < 0 || !Singleton<DataService>::HasInstance()) return;
    auto* data = DataService::Instance();
    std::shared_ptr<const DataMap> map = data ? data->GetMapById(mapId) : nullptr;
    if (!map) return;
    std::string text;
    if (resultFilter == MeetingVoteResult::Nobody)
        text = map->noVotedTemplated.empty() ? TranslateOrKey("hud_no_one_ejected")
                                             : TranslateOrKey(map->noVotedTemplated);
    else
        text = map->votedTemplated.empty() ? TranslateOrKey("hud_player_ejected", playerName)
                                           : TranslateOrKey(map->votedTemplated, playerName);
    // The text is written before the same-map return, because the name can change with each vote
    // while the animation stays the same.
    if (UIDialogueAutoWriter* w = ejectedWriter.Get()) w->SetMessage(text);
    if (mapId == currentMapId) return;
    auto* pools = PoolManager::Instance();
    // The path takes the map's sku and the animation name: for an sku of "abc" and the Jester
    // filter it is "Prefabs/Splash/Ejected/abc/Ejected".
    engine::GameObject* animation =
        pools ? pools->GetObject(StringFormat(kAnimationPath, map->sku, AnimationName()), ejectedContainer.Get())
              : nullptr;
    // On a failed load the old animation and currentMapId both stay, so the next Show tries this
    // map again.
    if (!animation) return;
    if (engine::GameObject* old = currentEjectedAnimation.Get()) engine::Destroy(old);
    currentEjectedAnimation = animation;
    currentMapId = mapId;
    // The list is rebuilt so that the new animation's sources get the Effect volume too.
    audios = CollectAudioSources(GetGameObject());
}

void PlayerEjectedCinematicWidget::DressEjectedBody() {
    engine::GameObject* animation = currentEjectedAnimation.Get();
    engine::Transform* stage = animation ? animation->GetTransform().Find(kStageName) : nullptr;
    if (!stage) return;
    // Far from the map and from the other cinematics' stages.
    stage->SetPosition({-5000.0f, 0, 0});
    if (engine::Transform* t = stage->Find(kBodyName))
        if (auto* body = t->GetGameObject().GetComponent<CharacterBody>()) {
            // The animation is kept between shows on the same map, so its body may have been
            // initialised already.
            if (!body->hasInitialize) body->Init();
            const GamePlayer* player = playerEliminated.Get();
            CharacterBody* own = player ? player->bodyCharacter.Get() : nullptr;
            // A guest, or a player without a body, gets the male type and an empty outfit. This
            // also replaces what the previous ejected player wore.
            body->SetGendreWithOutfit(own ? own->CurrentType() : DataCosmeticGender::Male,
                                      own ? own->GetCosmeticEquipped() : CharacterBody::Outfit{});
            body->ForceResetSortingOrder();
            body->SetOutlineState(false);
        }
    // The layer and the camera mask belong together: the camera draws kStageLayer alone, so a
    // stage object on another layer would not be filmed.
    GameObjectExtensions::SetLayer(stage->GetGameObject(), CinematicVideoWidget::kStageLayer, true);
    if (auto* camera = stage->GetGameObject().GetComponentInChildren<render::Camera>(true))
        camera->cullingMask = physics::LayerMask::Bit(CinematicVideoWidget::kStageLayer);
}
