/*
 * Builds the core mode's intro for the local player's role. OnGameEventTriggered sorts the
 * runner's players by role, picks the list this player may see, dresses the dummies, gives them
 * gestures and binds them to the timeline. When the intro shows, OnRevealDummies switches on
 * labels and lights and sets the title, but leaves the dummies to the timeline. playersToShow
 * links the two stages: it is set in the first and limits what the second reveals.
 */
#include "hud/MatchVanillaStartWidget.h"

#include <string>

#include "core/Logger.h"
#include "core/localization/LocalizationService.h"
#include "match/GamePlayer.h"
#include "match/LocalPlayerView.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"

bool MatchVanillaStartWidget::ShouldShow() const {
    const LocalPlayerView local = LocalPlayerView::Current();
    // All three role flags must match, so the widget with none of them set is the one for a plain
    // crewmate.
    return mode == GameMode::Core && local && local.IsTurncloak() == isTurncloakWidget &&
           local.IsJester() == isJesterWidget && local.IsSheriff() == isSheriffWidget;
}

void MatchVanillaStartWidget::OnGameEventTriggered() {
    TakeRunnerPlayers();
    std::vector<uint8_t> turncloaks, jesters, sheriffs, others;
    for (const auto& [id, ref] : gamePlayers) {
        const GamePlayer* p = ref.Get();
        if (!p) continue;
        if (p->IsTurncloak()) turncloaks.push_back(id);
        if (p->IsJester()) jesters.push_back(id);
        // Only this test has an else, so Turncloaks and jesters land in others as well, and a
        // crewmate sees them among the rest.
        if (p->IsSheriff())
            sheriffs.push_back(id);
        else
            others.push_back(id);
    }
    const LocalPlayerView local = LocalPlayerView::Current();
    const std::vector<uint8_t>* shown = &others;
    if (local && local.IsTurncloak())
        shown = &turncloaks;
    else if (local && local.IsJester())
        shown = &jesters;
    else if (local && local.IsSheriff())
        shown = &sheriffs;
    // Set before the gestures and the timeline, as both work up to this count. It may exceed the
    // number of dummies, which is why the later steps check each index.
    playersToShow = static_cast<int>(shown->size());
    SetDummiesNamesAndOutfit(*shown);
    SetDummyGestures(playersToShow);
    BindTimeline();
}

engine::GameObject* MatchVanillaStartWidget::Bandana(int index) const {
    if (index < 0 || index >= static_cast<int>(turncloakBandanas.size())) return nullptr;
    return turncloakBandanas[index].Get();
}

void MatchVanillaStartWidget::SetDummyGestures(int count) {
    engine::Random& random = GetEngine().GetRandom();
    for (int i = 0; i < count; ++i) {
        // A dummy found here also proves that i is a valid index into playerBodies, which is read
        // unchecked below.
        if (!Dummy(i)) {
            Logger::Error("Fail to set dummy start animation at: {0}", i);
            continue;
        }
        const GestureSet& gestures = i == 0 ? mainDummyGestures : secondaryDummiesGestures;
        const GestureSet& bandanas = i == 0 ? mainBandanaGestures : secondaryBandanaGestures;
        // Each dummy draws its own gesture. The bandana reuses the number, so the bandana sets
        // must list their gestures in the same order as the dummies' sets.
        const int g = random.Range(0, static_cast<int>(gestures.size()));
        if (!SetGesture(DummyAnimator(playerBodies[i]), gestures, static_cast<size_t>(g))) {
            Logger::Error("Fail to get dummy start animation at: {0}", g);
            continue;
        }
        if (!isTurncloakWidget) continue;
        if (engine::GameObject* bandana = Bandana(i))
            SetGesture(bandana->GetComponent<animation::Animator>(), bandanas, static_cast<size_t>(g));
    }
}

// Each dummy is switched on at its own moment and its spotlight animated, by the tracks named
// after their index.
void MatchVanillaStartWidget::BindTimeline() {
    animation::PlayableDirector* d = director.Get();
    if (!d || !d->playableAsset) return;
    int dummies = 0, lights = 0;
    // Tracks are matched in index order, so Dummy0 must come before Dummy1 in the asset, and
    // likewise for the spotlights. With two players Dummy0 and Dummy1 are bound and Dummy2 is
    // passed over.
    for (const animation::TimelineTrack& track : d->playableAsset->tracks) {
        if (dummies >= playersToShow && lights >= playersToShow) break;
        using Kind = animation::TimelineTrack::Kind;
        if (track.kind == Kind::Activation && dummies < playersToShow &&
            track.name == "Dummy" + std::to_string(dummies)) {
            if (engine::GameObject* dummy = Dummy(dummies)) d->SetObjectBinding(track.name, dummy);
            // Advances even when the dummy is missing, or the search would stay on this name and
            // no later track would match.
            ++dummies;
        } else if (track.kind == Kind::Animation && lights < playersToShow &&
                   track.name == "Spotlight" + std::to_string(lights)) {
            if (lights < static_cast<int>(spotlights.size()))
                if (engine::GameObject* light = spotlights[lights].Get())
                    d->SetAnimatorBinding(track.name, light->GetComponent<animation::Animator>());
            ++lights;
        }
    }
}

void MatchVanillaStartWidget::SetLabelsAndSpotlights(bool state) {
    // Without a spotlight, a name label or a player to show, nothing is switched, bandanas
    // included.
    if (spotlights.empty() || playerNameEntries.empty() || playersToShow < 1) return;
    for (size_t i = 0; i < spotlights.size() && i < playerNameEntries.size() && static_cast<int>(i) < playersToShow;
         ++i) {
        if (engine::GameObject* s = spotlights[i].Get()) s->SetActive(state);
        if (ui::Text* label = playerNameEntries[i].Get()) label->GetGameObject().SetActive(state);
        if (isTurncloakWidget && i < turncloakBandanas.size())
            if (engine::GameObject* b = turncloakBandanas[i].Get()) b->SetActive(state);
    }
}

void MatchVanillaStartWidget::OnRevealDummies() {
    SetLabelsAndSpotlights(false);
    // The timeline's dummy tracks switch them on as it plays.
    for (int i = 0; i < static_cast<int>(playerBodies.size()); ++i)
        if (engine::GameObject* dummy = Dummy(i)) dummy->SetActive(false);
    // Labels, spotlights and bandanas go on at once; only the bodies wait for their tracks.
    SetLabelsAndSpotlights(true);
    ui::Text* title = titleText.Get();
    if (!title) return;
    const LocalPlayerView local = LocalPlayerView::Current();
    // The crewmate title is the default and also stands when there is no local player.
    const char* key = "hud_role_crewmate";
    if (local && local.IsTurncloak()) key = "hud_role_turncloak";
    if (local && local.IsJester()) key = "hud_role_jester";
    if (local && local.IsSheriff()) key = "hud_role_sheriff";
    title->SetText(TranslateOrKey(key));
}

void MatchVanillaStartWidget::OnResetDummies() {
    // The base has already hidden the bodies and names; this hook adds the parts it does not know
    // of.
    for (auto* parts : {&spotlights, &turncloakBandanas})
        for (auto& ref : *parts)
            if (engine::GameObject* g = ref.Get()) g->SetActive(false);
}
