/*
 * Shows the local player their own death and holds the outfit and volume helpers that other
 * cinematics share. The murder event dresses both actors and queues the widget; Show then sets the
 * volumes, starts the scene and takes its length as the duration. Hide stops the scene. The audio
 * sources are collected once in OnInit and reused by each Show.
 */
#include "hud/PlayerMurderedCinematicWidget.h"

#include "core/EventManager.h"
#include "core/audio/AudioManager.h"
#include "match/GamePlayer.h"
#include "match/LocalPlayerView.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"

void DressFromPlayer(CinematicDeathController& controller, const GamePlayer& player, bool killer) {
    // A player without a body is dressed with the male type and an empty outfit, so the actor does
    // not keep the previous player's clothes.
    CharacterBody* own = player.bodyCharacter.Get();
    const DataCosmeticGender type = own ? own->CurrentType() : DataCosmeticGender::Male;
    const CharacterBody::Outfit outfit = own ? own->GetCosmeticEquipped() : CharacterBody::Outfit{};
    if (killer)
        controller.SetKillerOutfit(type, outfit);
    else
        controller.SetMurderedOutfit(type, outfit);
}

std::vector<engine::Ref<audio::AudioSource>> CollectAudioSources(engine::GameObject& root) {
    std::vector<engine::Ref<audio::AudioSource>> out;
    for (audio::AudioSource* s : root.GetComponentsInChildren<audio::AudioSource>(true)) out.emplace_back(s);
    return out;
}

void ApplyEffectVolume(const std::vector<engine::Ref<audio::AudioSource>>& audios) {
    auto* manager = AudioManager::Instance();
    if (!manager) return;
    // The volume is copied into the sources at this moment. A later change of the setting reaches
    // them at the next call.
    const float volume = manager->GetVolumeForAudioType(AudioType::Effect);
    for (const auto& ref : audios)
        if (audio::AudioSource* s = ref.Get()) s->volume = volume;
}

void PlayerMurderedCinematicWidget::OnInit() {
    CinematicVideoWidget::OnInit();
    if (CinematicDeathController* c = deathCinematicController.Get()) c->Init();
    audios = CollectAudioSources(GetGameObject());
    if (auto* events = EventManager::Instance())
        events->AddListener(this, &PlayerMurderedCinematicWidget::OnPlayerMurdered);
}

void PlayerMurderedCinematicWidget::OnDestroy() {
    CinematicVideoWidget::OnDestroy();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance())
        events->RemoveListener(this, &PlayerMurderedCinematicWidget::OnPlayerMurdered);
}

void PlayerMurderedCinematicWidget::OnPlayerMurdered(const GamePlayerMurderedEvent& e) {
    // Abductions and monster kills carry other kill types and have cinematics of their own.
    if (e.killType != GameMurderType::Player) return;
    GameRunner* runner = GameRunner::Current();
    const LocalPlayerView local = LocalPlayerView::Current();
    // Only the victim sees this scene; for the killer and the bystanders the handler ends here.
    if (!local || local.Id() != e.targetId) return;
    // A killer or victim who has left keeps the bodies dressed as before.
    if (CinematicDeathController* c = deathCinematicController.Get()) {
        const auto& players = runner->Players();
        if (auto it = players.find(e.playerId); it != players.end() && it->second)
            DressFromPlayer(*c, *it->second, true);
        if (auto it = players.find(e.targetId); it != players.end() && it->second)
            DressFromPlayer(*c, *it->second, false);
    }
    // Dressing is done before Queue, so a Show that follows finds both outfits in place.
    Queue(0);
}

void PlayerMurderedCinematicWidget::Show(bool skipAnimation) {
    CinematicVideoWidget::Show(skipAnimation);
    // Volumes are set before PlayCinematic so that the first sounds already have the right level.
    ApplyEffectVolume(audios);
    if (CinematicDeathController* c = deathCinematicController.Get()) {
        c->PlayCinematic(GameMurderType::Player);
        // The scene is known only after PlayCinematic, so its length is read here. If there is no
        // current scene, duration keeps its earlier value.
        if (const CinamaticDeathItem* scene = c->GetCurrentCinematicData()) duration = scene->clipLength;
    }
}

void PlayerMurderedCinematicWidget::Hide(bool skipAnimation) {
    CinematicVideoWidget::Hide(skipAnimation);
    if (CinematicDeathController* c = deathCinematicController.Get()) c->StopCinematic();
}
