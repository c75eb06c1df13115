/*
 * Runs two death scenes that differ in kill type and audience: an alien abduction plays for
 * everyone, a monster's catch for its victim alone. In both, the murder event dresses the body and
 * calls Queue, and Show does the playing. The abduction also loads an animation for the map,
 * reveals a label after a delay and holds the popup flag from Show to Hide. The monster scene
 * starts its director from a routine, after its animator track has been bound.
 */
#include "hud/PlayerUFOCinematicWidget.h"

#include "characters/BaseCharacterEquipment.h"
#include "characters/BodyAnimator.h"
#include "core/CompositeFormat.h"
#include "core/EventManager.h"
#include "core/TimeManager.h"
#include "core/data/DataService.h"
#include "core/input/InputService.h"
#include "core/localization/LocalizationService.h"
#include "core/pools/PoolManager.h"
#include "hud/PlayerMurderedCinematicWidget.h"
#include "hud/UIDialogueAutoWriter.h"
#include "match/GamePlayer.h"
#include "match/LocalPlayerView.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"

namespace {

// Adds or removes one murder handler for either widget class, with W deduced from the caller.
// Removal does nothing once the event manager is gone, which makes it usable in OnDestroy.
template <class W>
void Listen(W* w, void (W::*handler)(const GamePlayerMurderedEvent&), bool add) {
    if (!add && !Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) {
        if (add)
            events->AddListener(w, handler);
        else
            events->RemoveListener(w, handler);
    }
}

void SetPopupOpen(bool open) {
    if (Singleton<InputService>::HasInstance())
        if (auto* input = InputService::Instance()) input->SetIsPopupOpen(open);
}

}  // namespace

void PlayerUFOCinematicWidget::OnInit() {
    CinematicVideoWidget::OnInit();
    if (CinematicDeathController* c = deathCinematicController.Get()) c->Init();
    audios = CollectAudioSources(GetGameObject());
    Listen(this, &PlayerUFOCinematicWidget::OnPlayerMurdered, true);
}

void PlayerUFOCinematicWidget::OnDestroy() {
    CinematicVideoWidget::OnDestroy();
    Listen(this, &PlayerUFOCinematicWidget::OnPlayerMurdered, false);
}

void PlayerUFOCinematicWidget::OnPlayerMurdered(const GamePlayerMurderedEvent& e) {
    // There is no check for the local player, so the scene is queued on every client that gets the
    // event.
    if (e.killType != GameMurderType::AlienAbduction) return;
    GameRunner* runner = GameRunner::Current();
    if (runner) {
        const auto& players = runner->Players();
        // If the victim is not in the player list, the outfit and name from before stay in use and
        // the scene is still queued.
        if (auto it = players.find(e.targetId); it != players.end() && it->second) {
            if (CinematicDeathController* c = deathCinematicController.Get()) DressFromPlayer(*c, *it->second, false);
            playerName = it->second->name;
        }
    }
    Queue(0);
}

void PlayerUFOCinematicWidget::Show(bool skipAnimation) {
    CinematicVideoWidget::Show(skipAnimation);
    // This comes before the audio lines because it can swap the animation, and with it the sources
    // to be found.
    if (GameRunner* runner = GameRunner::Current()) LoadMapAnimation(runner->MapId());
    // LoadMapAnimation returns early when the map has not changed, so the list is refreshed here
    // on each Show.
    audios = CollectAudioSources(GetGameObject());
    ApplyEffectVolume(audios);
    if (CinematicDeathController* c = deathCinematicController.Get()) c->PlayCinematic(GameMurderType::AlienAbduction);
    if (UIDialogueAutoWriter* label = entryLabel.Get()) {
        // The label already has its text from LoadMapAnimation and stays hidden until the delay
        // ends.
        label->GetGameObject().SetActive(false);
        if (auto* time = TimeManager::Instance()) {
            // A timer left from an earlier Show would reveal the label too soon: with shows at 0 s
            // and 3 s, the first timer would fire at 5 s, only 2 s into the second run.
            time->Stop(labelDelay_);
            // The callback can outlive the widget, so it captures a reference to test and not a
            // bare this.
            engine::Ref<PlayerUFOCinematicWidget> self(this);
            labelDelay_ = time->Delay(
                [self] {
                    PlayerUFOCinematicWidget* w = self.Get();
                    // Hide does not stop the timer. This test keeps a late callback from turning
                    // the label on while the widget is inactive.
                    if (!w || !w->GetGameObject().ActiveInHierarchy()) return;
                    if (UIDialogueAutoWriter* l = w->entryLabel.Get()) l->GetGameObject().SetActive(true);
                },
                kLabelDelay);
        }
    }
    // Keyboard play input waits while the scene runs.
    SetPopupOpen(true);
}

void PlayerUFOCinematicWidget::Hide(bool skipAnimation) {
    // Visibility is read before the base Hide can change it. A Hide on a widget that was not
    // showing must not clear a popup flag it did not set.
    const bool wasVisible = IsVisible();
    CinematicVideoWidget::Hide(skipAnimation);
    if (!wasVisible) return;
    if (CinematicDeathController* c = deathCinematicController.Get()) c->StopCinematic();
    if (UIDialogueAutoWriter* label = entryLabel.Get()) label->GetGameObject().SetActive(false);
    SetPopupOpen(false);
}

void PlayerUFOCinematicWidget::LoadMapAnimation(int mapId) {
    if (mapId < 0 || !Singleton<DataService>::HasInstance()) return;
    auto* data = DataService::Instance();
    std::shared_ptr<const DataMap> map = data ? data->GetMapById(mapId) : nullptr;
    if (!map) return;
    const std::string text = map->ufoTemplate.empty() ? TranslateOrKey("hud_player_abducted", playerName)
                                                      : TranslateOrKey(map->ufoTemplate, playerName);
    // The label is set before the same-map return, because the victim's name may differ even if
    // the map does not.
    if (UIDialogueAutoWriter* label = entryLabel.Get()) label->SetMessage(text);
    if (mapId == currentMapId) return;
    auto* pools = PoolManager::Instance();
    engine::GameObject* animation =
        pools ? pools->GetObject(StringFormat(kAnimationPath, map->sku), animationContainer.Get()) : nullptr;
    // The old animation is destroyed only once its replacement exists; after a failure
    // currentMapId is unchanged and the next Show tries again.
    if (!animation) return;
    if (engine::GameObject* old = currentUFOAnimation.Get()) engine::Destroy(old);
    currentUFOAnimation = animation;
    currentMapId = mapId;
    audios = CollectAudioSources(GetGameObject());
}

void PlayerMurderedMonsterCinematicWdiget::OnInit() {
    CinematicVideoWidget::OnInit();
    if (CharacterBody* body = murderedBody.Get()) body->Init();
    audios = CollectAudioSources(GetGameObject());
    Listen(this, &PlayerMurderedMonsterCinematicWdiget::OnPlayerMurdered, true);
}

void PlayerMurderedMonsterCinematicWdiget::OnDestroy() {
    CinematicVideoWidget::OnDestroy();
    Listen(this, &PlayerMurderedMonsterCinematicWdiget::OnPlayerMurdered, false);
}

void PlayerMurderedMonsterCinematicWdiget::OnPlayerMurdered(const GamePlayerMurderedEvent& e) {
    if (e.killType != GameMurderType::Monster) return;
    GameRunner* runner = GameRunner::Current();
    const LocalPlayerView local = LocalPlayerView::Current();
    // The caught player is the only one who sees this scene, so the handler ends for all others.
    if (!local || local.Id() != e.targetId) return;
    const auto& players = runner->Players();
    if (auto it = players.find(e.targetId); it != players.end() && it->second)
        if (CharacterBody* body = murderedBody.Get()) {
            CharacterBody* own = it->second->bodyCharacter.Get();
            // If the player has no body of their own, the stage body gets the male type and an
            // empty outfit.
            body->SetGendreWithOutfit(own ? own->CurrentType() : DataCosmeticGender::Male,
                                      own ? own->GetCosmeticEquipped() : CharacterBody::Outfit{});
            if (BaseCharacterEquipment* current = body->CurrentBody()) current->ForceResetSortingOrder();
            CinematicDeathController::EnsureController(body);
        }
    Queue(0);
}

void PlayerMurderedMonsterCinematicWdiget::Show(bool skipAnimation) {
    CinematicVideoWidget::Show(skipAnimation);
    ApplyEffectVolume(audios);
    // Playback is left to a routine because the director has to wait for the ends of two frames.
    StartRoutine(StartDirector());
}

// Waits for the end of a frame, binds the body's animator to the murdered track, waits for another
// end of frame and then plays. The binding has to come before Play, or the track would start
// without this body.
engine::Routine PlayerMurderedMonsterCinematicWdiget::StartDirector() {
    co_await engine::EndOfFrame{};
    animation::PlayableDirector* d = director.Get();
    // Without a body the binding is skipped, but the director still plays.
    if (d)
        if (CharacterBody* body = murderedBody.Get()) d->SetAnimatorBinding(kMurderedTrack, body->GetAnimator());
    co_await engine::EndOfFrame{};
    // The reference is read again because the director may have been destroyed during the second
    // wait.
    if (animation::PlayableDirector* now = director.Get()) now->Play();
}
