/*
 * Runs the stage shared by the round intros and result screens. A derived widget first fills
 * gamePlayers, playersToShow and the dummies' outfits and names; Show then starts the timeline,
 * activates the dummies and places their labels, and Hide stops the timeline and resets them. The
 * index ties the arrays together: playerBodies[i] and playerNameEntries[i] belong to the same
 * dummy. Derived screens add their own props through OnRevealDummies and OnResetDummies, which run
 * after the shared work.
 */
#include "hud/MatchWidget.h"

#include "characters/BaseCharacterEquipment.h"
#include "characters/BodyAnimator.h"
#include "hud/PlayerMurderedCinematicWidget.h"
#include "match/GamePlayer.h"
#include "match/LocalPlayerView.h"
#include "match/GameRunner.h"
#include "platform/ui/RectTransform.h"

void SetMonsterBodyState(engine::GameObject* monster, bool state) {
    if (!monster) return;
    // The look is built only when the body is being shown and is not yet a monster, so later shows
    // do not repeat the work.
    if (auto* body = monster->GetComponent<CharacterBody>();
        body && state && body->CurrentType() != DataCosmeticGender::Monster)
        body->SetCurrentBody(DataCosmeticGender::Monster, true, false);
    monster->SetActive(state);
}

void MatchWidget::OnInit() {
    CinematicVideoWidget::OnInit();
    ResetDummies();
    audios = CollectAudioSources(GetGameObject());
}

void MatchWidget::Show(bool skipAnimation) {
    CinematicVideoWidget::Show(skipAnimation);
    // The volume is set before the timeline plays, so sounds it starts already have it.
    ApplyEffectVolume(audios);
    if (animation::PlayableDirector* d = director.Get()) d->Play();
    RevealDummies();
    PlaceNameLabels();
}

void MatchWidget::Hide(bool skipAnimation) {
    CinematicVideoWidget::Hide(skipAnimation);
    if (animation::PlayableDirector* d = director.Get()) d->Stop();
    ResetDummies();
}

engine::GameObject* MatchWidget::Dummy(int index) const {
    if (index < 0 || index >= static_cast<int>(playerBodies.size())) return nullptr;
    CharacterBody* body = playerBodies[index].Get();
    return body ? &body->GetGameObject() : nullptr;
}

void MatchWidget::RevealDummies() {
    // playersToShow may be larger than the row, for example 12 players for 10 bodies; the extra
    // ones are left out.
    for (int i = 0; i < playersToShow && i < static_cast<int>(playerBodies.size()); ++i)
        if (engine::GameObject* body = Dummy(i)) body->SetActive(true);
    OnRevealDummies();
}

void MatchWidget::ResetDummies() {
    for (auto& ref : playerBodies)
        if (CharacterBody* body = ref.Get()) {
            body->GetGameObject().SetActive(false);
            // Each body is initialised again as well as hidden, so outfits must be set after a
            // reset, not before it.
            body->Init();
        }
    // A hidden dummy's name goes with it.
    for (auto& ref : playerNameEntries)
        if (ui::Text* label = ref.Get()) label->GetGameObject().SetActive(false);
    OnResetDummies();
}

void MatchWidget::SetDummieOutfit(DataCosmeticGender gendre, const CharacterBody::Outfit& cosmetics, int index) {
    if (index < 0 || index >= static_cast<int>(playerBodies.size())) return;
    CharacterBody* body = playerBodies[index].Get();
    if (!body) return;
    body->SetGendreWithOutfit(gendre, cosmetics);
    body->ForceResetSortingOrder();
    body->SetOutlineState(false);
}

void MatchWidget::SetDummieName(int playerIndex, const std::string& playerName) {
    if (playerIndex < 0 || playerIndex >= static_cast<int>(playerNameEntries.size())) return;
    if (ui::Text* label = playerNameEntries[playerIndex].Get()) label->SetText(playerName);
}

void MatchWidget::SetDummiesNamesAndOutfit(const std::vector<uint8_t>& ids) {
    int behind = 0;
    for (uint8_t id : ids) {
        auto it = gamePlayers.find(id);
        // An id without a player is skipped before a place is counted, so it leaves no gap in the
        // row.
        if (it == gamePlayers.end() || !it->second) continue;
        // Place 0 is kept for the front dummy and the others count from 1. With ids 4, 7, 9 and
        // the local player 7, player 4 gets place 1, 7 gets 0 and 9 gets 2.
        const int index = ShouldSetFirstDummy(id) ? 0 : ++behind;
        const GamePlayer& player = *it->second;
        CharacterBody* own = player.bodyCharacter.Get();
        // A player without a body is shown as the male type with an empty outfit, and still gets a
        // name.
        SetDummieOutfit(own ? own->CurrentType() : DataCosmeticGender::Male,
                        own ? own->GetCosmeticEquipped() : CharacterBody::Outfit{}, index);
        SetDummieName(index, player.name);
    }
}

bool MatchWidget::ShouldSetFirstDummy(uint8_t playerId) {
    const LocalPlayerView local = LocalPlayerView::Current();
    return local && local.Id() == playerId;
}

const GamePlayer* MatchWidget::FirstTurncloak() const {
    for (const auto& [id, ref] : gamePlayers)
        if (const GamePlayer* p = ref.Get(); p && p->IsTurncloak()) return p;
    return nullptr;
}

void MatchWidget::TakeRunnerPlayers() {
    // Cleared first, so without a runner the map is empty and does not keep the last round's
    // players.
    gamePlayers.clear();
    if (GameRunner* runner = GameRunner::Current()) gamePlayers = runner->Players();
}

bool MatchWidget::SetGesture(animation::Animator* animator, const GestureSet& set, size_t index) {
    // On failure the animator keeps the controller it had.
    if (!animator || index >= set.size() || !set[index]) return false;
    animator->SetController(set[index]);
    return true;
}

animation::Animator* MatchWidget::DummyAnimator(const engine::Ref<CharacterBody>& body) {
    CharacterBody* b = body.Get();
    return b ? b->GetAnimator() : nullptr;
}

void MatchWidget::OnCinematicUpdate() {
    CinematicVideoWidget::OnCinematicUpdate();
    // Repeated on each update, since the camera and the dummies can move during the cinematic.
    PlaceNameLabels();
}

// Each name sits under its dummy, wherever the stage camera films it.
void MatchWidget::PlaceNameLabels() {
    render::Camera* camera = targetCamera.Get();
    if (!camera) return;
    for (size_t i = 0; i < playerNameEntries.size() && i < playerBodies.size(); ++i) {
        ui::Text* label = playerNameEntries[i].Get();
        CharacterBody* body = playerBodies[i].Get();
        if (!label || !body) continue;
        auto* rect = label->GetGameObject().GetComponent<ui::RectTransform>();
        if (!rect) continue;
        // The viewport point serves as both the lower and the upper anchor, which pins the label
        // to one spot: a body at the centre of the view gives 0.5, 0.5 whatever the screen size.
        const engine::Vector3 at = camera->WorldToViewportPoint(body->GetTransform().Position());
        rect->SetAnchors({at.x, at.y}, {at.x, at.y});
    }
}
