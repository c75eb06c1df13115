/*
 * Turns a round's end into a result screen for the core and hide-and-seek modes. OnMatchEnd first
 * has Prepare store the outcome and pick texts, timeline and sound; then OnGameEventTriggered
 * frames the camera and dresses the winners from those stored values, and the screen is queued.
 * When it shows, the base's reveal calls OnRevealDummies, and the timeline's signal plays the clip
 * that Prepare chose. A Turncloak win in hide-and-seek takes its own path, with a single monster
 * body and label in place of the row of dummies.
 */
#include "hud/MatchVanillaResultWidget.h"

#include <algorithm>

#include "core/CompositeFormat.h"
#include "core/Logger.h"
#include "core/audio/AudioManager.h"
#include "core/localization/LocalizationService.h"
#include "hud/UIDialogueAutoWriter.h"
#include "match/GamePlayer.h"
#include "match/LocalPlayerView.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/ui/CanvasScaler.h"

void MatchVanillaResultWidget::OnInit() {
    MatchResultWidget::OnInit();
    // The outcome's timeline starts the victory sound.
    if (animation::PlayableDirector* d = director.Get()) {
        // The handler reaches the widget through a Ref and gives up when that yields nothing, so a
        // late signal does not rely on the widget still existing.
        engine::Ref<MatchVanillaResultWidget> self(this);
        d->SetSignalBinding("VictorySound", [self](const std::string&) {
            MatchVanillaResultWidget* w = self.Get();
            audio::AudioSource* source = w && !w->audios.empty() ? w->audios.front().Get() : nullptr;
            if (!source || source->clip.empty() || !Singleton<AudioManager>::HasInstance()) return;
            if (auto* manager = AudioManager::Instance()) manager->Play(source->clip, AudioType::Effect);
        });
    }
}

bool MatchVanillaResultWidget::ShouldShow() const {
    GameRunner* runner = GameRunner::Current();
    return runner && (runner->Mode() == GameMode::Core || runner->Mode() == GameMode::HideAndSeek);
}

void MatchVanillaResultWidget::OnMatchEnd(const GameRoundEndedEvent& e) {
    if (!ShouldShow() || !Prepare(e)) return;
    KeepStageSize();
    // Needs the winner ids and flags that Prepare has just stored, and must run before the queued
    // screen reveals its dummies.
    OnGameEventTriggered();
    Queue(0.5f);
}

bool MatchVanillaResultWidget::Prepare(const GameRoundEndedEvent& e) {
    // The event raised when the match object goes away carries no winner list.
    if (!e.hasPlayerIds) return false;
    playersToShow = static_cast<int>(e.playerIds.size());
    didTurncloaksWin = e.didTurncloaksWin;
    didJesterWin = e.didJesterWin;
    didSheriffWin = e.didSheriffWin;
    playersIds = e.playerIds;
    // Keys of the winner's name and of the two win lines.
    const char* winner = "hud_winner_crewmates";
    const char* title = nullptr;
    const char* subTitle = nullptr;
    // A Turncloak win is tested first. Otherwise the round's end data decides: the text "task"
    // anywhere in it means the crew won by tasks, and without it the win is the jester's or one by
    // votes.
    if (e.didTurncloaksWin) {
        resultKind = MatchResultKind::TurncloaksWin;
        // One winner takes the singular key, two or more the plural.
        winner = playersToShow > 1 ? "hud_winner_turncloaks" : "hud_winner_turncloak";
    } else if (e.endRoundData.find("task") == std::string::npos) {
        if (e.didJesterWin) {
            resultKind = MatchResultKind::JesterWin;
            winner = "hud_winner_jester";
        } else {
            resultKind = MatchResultKind::CrewmatesByVotes;
            title = "hud_winner_turncloaks";
            subTitle = "hud_win_taken_out";
        }
    } else {
        resultKind = MatchResultKind::CrewmatesByTasks;
        title = "hud_win_all_tasks";
        subTitle = "hud_win_complete";
    }
    winnerLabel = TranslateOrKey(winner);
    // The enum value is the index into matchResultCinematics, so the two orders must agree. An
    // outcome without a timeline there leaves the director's current asset in place.
    const size_t timeline = static_cast<size_t>(resultKind);
    if (animation::PlayableDirector* d = director.Get();
        d && timeline < matchResultCinematics.size() && matchResultCinematics[timeline])
        d->playableAsset = matchResultCinematics[timeline];
    if (ui::Text* label = winnerLabelText.Get()) label->SetText(winnerLabel);
    // Turncloak and jester wins leave both keys null, so the two writers keep whatever message
    // they had.
    if (UIDialogueAutoWriter* w = winInfoTitle.Get(); w && title) w->SetMessage(TranslateOrKey(title));
    if (UIDialogueAutoWriter* w = winInfoSubTitle.Get(); w && subTitle) w->SetMessage(TranslateOrKey(subTitle));
    // The sheriff's win changes only the sound; the label and timeline remain those of the
    // crewmates.
    const char* sound = e.didTurncloaksWin ? "SFX_TurncloaksWin"
                        : e.didJesterWin   ? "SFX_JesterWin"
                        : e.didSheriffWin  ? "SFX_SheriffWin"
                                           : "SFX_CrewmatesWin";
    // Only the path is stored here, for example Sounds/SFX/SFX_JesterWin; the VictorySound signal
    // plays it later.
    if (!audios.empty())
        if (audio::AudioSource* source = audios.front().Get()) source->clip = StringFormat(kVictorySoundPath, sound);
    return true;
}

// The filmed stage keeps its size whatever the UI scale.
void MatchVanillaResultWidget::KeepStageSize() {
    engine::Transform* stage = targetStage.Get();
    auto* scaler = GetGameObject().GetComponentInParent<ui::CanvasScaler>();
    if (!stage || !scaler) return;
    // The inverse scale cancels the canvas scale: at a UI scale of 2 the stage gets 0.5, and the
    // product stays 1. A zero axis has no inverse, so the stage is then left alone.
    const engine::Vector3 s = scaler->GetTransform().LocalScale();
    if (s.x == 0 || s.y == 0 || s.z == 0) return;
    stage->SetLocalScale({1 / s.x, 1 / s.y, 1 / s.z});
}

bool MatchVanillaResultWidget::MonsterWon() const {
    GameRunner* runner = GameRunner::Current();
    return runner && runner->Mode() == GameMode::HideAndSeek && didTurncloaksWin;
}

void MatchVanillaResultWidget::OnGameEventTriggered() {
    GameRunner* runner = GameRunner::Current();
    if (!runner) {
        Hide(false);
        return;
    }
    TakeRunnerPlayers();
    // Cleared for each new result, or the front place would still count as taken from the round
    // before.
    isFirstDummySet = false;
    float size = 2.5f, raise = 0.0f;
    if (!MonsterWon()) {
        // The view widens with the number of winners, from 3 to 12. Up to 3 give t = 0, size 2.75
        // and raise 0.15; 6 give t = 1/3, size 3.05 and raise 0.10; 12 or more give size 3.65 and
        // no raise. A monster win keeps 2.5 and 0.
        const float t = std::clamp((playersToShow - 3) / 9.0f, 0.0f, 1.0f);
        size = 2.75f + (3.65f - 2.75f) * t;
        raise = 0.15f * (1 - t);
    }
    if (render::Camera* camera = targetCamera.Get()) camera->orthographicSize = size;
    if (engine::Transform* offset = dummiesOffset.Get()) offset->SetLocalPosition({0, raise, 0});
    if (audio::AudioSource* sfx = alienSFX.Get()) sfx->SetEnabled(runner->Mode() == GameMode::HideAndSeek);
    if (MonsterWon()) {
        SetAlienLabel();
        return;
    }
    SetDummiesNamesAndOutfit(playersIds);
    SetWinnerGestures();
}

void MatchVanillaResultWidget::SetAlienLabel() {
    playersToShow = 0;
    if (const GamePlayer* p = FirstTurncloak()) {
        playersToShow = 1;
        if (ui::Text* label = alienLabel.Get()) label->SetText(p->name);
        return;
    }
    Logger::Error("No alien player found on Hide and Seek start cinematic...");
}

void MatchVanillaResultWidget::SetWinnerGestures() {
    // A random start, then the next gesture for each next dummy: turn 2 gives 2, 0, 1, so
    // neighbours differ. The bandana takes the same index to move in step with its wearer.
    const int turn = GetEngine().GetRandom().Range(0, 3);
    for (int i = 0; i < playersToShow && i < static_cast<int>(playerBodies.size()); ++i) {
        animation::Animator* dummy = DummyAnimator(playerBodies[i]);
        if (didTurncloaksWin) {
            const size_t g = static_cast<size_t>((turn + i) % 3);
            SetGesture(dummy, turncloakGestures, g);
            if (i < static_cast<int>(turncloakBandanas.size()))
                if (engine::GameObject* bandana = turncloakBandanas[i].Get())
                    SetGesture(bandana->GetComponent<animation::Animator>(), bandanaGestures, g);
        } else if (didJesterWin) {
            SetGesture(dummy, jesterGestures, static_cast<size_t>(i));
        } else {
            SetGesture(dummy, crewmateGestures, static_cast<size_t>(i));
        }
    }
}

// Gives the front place to at most one winner per result. A winning local player takes it when
// their own id comes up; for a losing one the first id asked about gets it, as when a crewmate
// watches a Turncloak win.
bool MatchVanillaResultWidget::ShouldSetFirstDummy(uint8_t playerId) {
    if (isFirstDummySet) return false;
    const LocalPlayerView local = LocalPlayerView::Current();
    bool front = local && local.Id() == playerId;
    // A losing local player sees the first winner in front.
    if (!front && local) front = local.IsTurncloak() != didTurncloaksWin || local.IsJester() != didJesterWin;
    if (front) isFirstDummySet = true;
    return front;
}

void MatchVanillaResultWidget::OnRevealDummies() {
    if (didTurncloaksWin) {
        if (MonsterWon()) {
            // Must come before the monster is switched on: it hides the dummies that RevealDummies
            // has just activated, but through OnResetDummies also the alien body and label.
            ResetDummies();
            SetMonsterBodyState(alienBody.Get(), true);
            if (ui::Text* label = alienLabel.Get()) label->GetGameObject().SetActive(true);
        } else {
            for (int i = 0; i < playersToShow && i < static_cast<int>(turncloakBandanas.size()); ++i)
                if (engine::GameObject* b = turncloakBandanas[i].Get()) b->SetActive(true);
        }
    }
    for (int i = 0; i < playersToShow && i < static_cast<int>(playerNameEntries.size()); ++i)
        if (ui::Text* label = playerNameEntries[i].Get()) label->GetGameObject().SetActive(true);
}

void MatchVanillaResultWidget::OnResetDummies() {
    for (auto& b : turncloakBandanas)
        if (engine::GameObject* g = b.Get()) g->SetActive(false);
    SetMonsterBodyState(alienBody.Get(), false);
    if (ui::Text* label = alienLabel.Get()) label->GetGameObject().SetActive(false);
}
