#include "hud/MatchVanillaResultWidget.h"

#include "hud/UIDialogueAutoWriter.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/Logger.h"
#include "core/audio/AudioManager.h"
#include "match/GameClient.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"

void MatchVanillaResultWidget::OnInit() {
    MatchWidget::OnInit();
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &MatchVanillaResultWidget::OnMatchEnd);
        events->AddListener(this, &MatchVanillaResultWidget::OnRoundStarted);
    }
}

void MatchVanillaResultWidget::OnDestroy() {
    MatchWidget::OnDestroy();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) {
        events->RemoveListener(this, &MatchVanillaResultWidget::OnMatchEnd);
        events->RemoveListener(this, &MatchVanillaResultWidget::OnRoundStarted);
    }
}

bool MatchVanillaResultWidget::ShouldShow() const {
    GameRunner* runner = GameRunner::Current();
    return runner && (runner->Mode() == GameMode::Core || runner->Mode() == GameMode::HideAndSeek);
}

static void Write(const engine::Ref<ui::Text>& label, const std::string& text) {
    if (ui::Text* t = label.Get()) t->SetText(text);
}

bool MatchVanillaResultWidget::Prepare(const GameRoundEndedEvent& e) {
    if (!e.hasPlayerIds) return false;
    playersToShow = static_cast<int>(e.playerIds.size());
    didTurncloaksWin = e.didTurncloaksWin;
    didJesterWin = e.didJesterWin;
    didSheriffWin = e.didSheriffWin;
    playersIds = e.playerIds;
    if (e.didTurncloaksWin) {
        resultKind = MatchResultKind::TurncloaksWin;
        winnerLabel = playersToShow > 1 ? "Turncloaks" : "Turncloak";
    } else if (e.endRoundData.find("task") == std::string::npos) {
        if (e.didJesterWin) {
            resultKind = MatchResultKind::JesterWin;
            winnerLabel = "Jester";
        } else {
            resultKind = MatchResultKind::CrewmatesByVotes;
            winnerLabel = "Crewmates";
            winInfoTitle = "Turncloaks";
            winInfoSubTitle = "taken out";
        }
    } else {
        resultKind = MatchResultKind::CrewmatesByTasks;
        winnerLabel = "Crewmates";
        winInfoTitle = "All Task";
        winInfoSubTitle = "Complete";
    }
    Write(winnerLabelText, winnerLabel);
    for (auto [writer, text] : {std::pair{winInfoTitleWriter.Get(), &winInfoTitle},
                                std::pair{winInfoSubTitleWriter.Get(), &winInfoSubTitle}})
        if (writer && !text->empty()) writer->SetMessage(*text);
    if (!winInfoTitleWriter) Write(winInfoTitleText, winInfoTitle);
    if (!winInfoSubTitleWriter) Write(winInfoSubTitleText, winInfoSubTitle);
    const char* sound = e.didTurncloaksWin ? "SFX_TurncloaksWin"
                        : e.didJesterWin   ? "SFX_JesterWin"
                        : e.didSheriffWin  ? "SFX_SheriffWin"
                                           : "SFX_CrewmatesWin";
    victorySound = std::string("Sounds/SFX/") + sound;
    return true;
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
    isFirstDummySet = false;
    if (MonsterWon()) {
        orthographicSize = 2.5f;
        dummiesOffsetY = 0.0f;
    } else {
        const float t = std::clamp((playersToShow - 3) / 9.0f, 0.0f, 1.0f);
        orthographicSize = 2.75f + (3.65f - 2.75f) * t;
        dummiesOffsetY = 0.15f * (1 - t);
    }
    if (ui::RectTransform* offset = dummiesOffset.Get()) offset->SetAnchoredPosition({0, dummiesOffsetY * 400});
    if (MonsterWon()) {
        playersToShow = 0;
        for (const auto& [id, ref] : gamePlayers)
            if (const GamePlayer* p = ref.Get(); p && p->IsTurncloak()) {
                playersToShow = 1;
                Write(alienLabel, p->name);
                return;
            }
        Logger::Error("No alien player found on Hide and Seek start cinematic...");
        return;
    }
    SetDummiesNamesAndOutfit(playersIds);
}

bool MatchVanillaResultWidget::ShouldSetFirstDummy(uint8_t playerId) {
    if (isFirstDummySet) return false;
    const GamePlayer* local = LocalPlayer();
    bool front = local && local->id == playerId;
    if (!front && local)
        front = local->IsTurncloak() != didTurncloaksWin || local->IsJester() != didJesterWin;
    if (front) isFirstDummySet = true;
    return front;
}

void MatchVanillaResultWidget::Show(bool skipAnimation) {
    MatchWidget::Show(skipAnimation);
    if (!victorySound.empty() && Singleton<AudioManager>::HasInstance())
        if (auto* audio = AudioManager::Instance()) audio->Play(victorySound, AudioType::Effect);
}

void MatchVanillaResultWidget::OnRevealDummies() {
    if (didTurncloaksWin) {
        if (MonsterWon()) {
            ResetDummies();
            if (engine::GameObject* body = alienBody.Get()) body->SetActive(true);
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
    if (engine::GameObject* body = alienBody.Get()) body->SetActive(false);
    if (ui::Text* label = alienLabel.Get()) label->GetGameObject().SetActive(false);
}

void MatchVanillaResultWidget::OnMatchEnd(const GameRoundEndedEvent& e) {
    if (!ShouldShow()) return;
    if (!Prepare(e)) return;
    OnGameEventTriggered();
    Queue(0.5f);
}

void MatchVanillaResultWidget::OnRoundStarted(const GameRoundStartedEvent&) {
    TakeRunnerPlayers();
    Hide(false);
}

void MatchVanillaResultWidget::ReturnToMenu() {
    if (auto* client = GameClient::Instance()) client->Disconnect();
    Hide(false);
}
