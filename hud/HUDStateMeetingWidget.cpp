/*
 * Runs the meeting panel, where a click on a living player opens the confirmation box and the skip
 * button votes for nobody. Show clears leftovers and builds the vote targets; OnUpdate then
 * handles hover, clicks and button states until a result event fills voteResults, which closes
 * voting and starts the timed Reveal routine. Pooled objects are taken through TakePooled, which
 * lists them in pooledObjects, and CleanVoting gives them back. Code that ends a meeting early
 * stops the routine before it calls CleanVoting, or the routine would go on taking objects after
 * the list was emptied.
 */
#include "hud/HUDStateMeetingWidget.h"

#include "characters/BaseCharacterEquipment.h"
#include "characters/CharacterBody.h"
#include "core/effects/VFXTriggerer.h"
#include "hud/SpriteDisplacer.h"
#include "platform/render/Renderer.h"
#include "world/MeshHighlighter.h"

#include <algorithm>
#include <cmath>

#include "core/EventManager.h"
#include "core/Logger.h"
#include "core/TimeManager.h"
#include "core/TransformExtensions.h"
#include "core/audio/AudioManager.h"
#include "core/data/DataService.h"
#include "core/input/InputEvents.h"
#include "core/localization/LocalizationService.h"
#include "core/pools/PoolManager.h"
#include "hud/HUDAvatarPlayerVoted.h"
#include "hud/HUDMeetingResultsContiner.h"
#include "hud/HUDMeetingTimer.h"
#include "hud/HUDStateMeetingVoteWidget.h"
#include "hud/HUDTaskCompletion.h"
#include "match/GameMap.h"
#include "match/LocalPlayerView.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "ui/PopupEvents.h"
#include "ui/PopupMessageService.h"
#include "world/LocalMapRoom.h"

namespace {
// Gives null for a missing runner, an unknown id or a player object already destroyed, so callers
// treat these alike, as a player who has left.
GamePlayer* Find(GameRunner* runner, uint8_t id) {
    if (!runner) return nullptr;
    auto it = runner->Players().find(id);
    return it != runner->Players().end() ? it->second.Get() : nullptr;
}
bool HasVoted(GameRunner* runner, const LocalPlayerView& local) {
    return runner && local && runner->Votes().count(local.Id()) > 0;
}
void PlaySound(const char* path) {
    if (Singleton<AudioManager>::HasInstance())
        if (auto* a = AudioManager::Instance()) a->Play(path, AudioType::Effect);
}
bool InMeeting(GameState s) { return s == GameState::MeetingReport || s == GameState::MeetingEmergency; }
}  // namespace

void HUDStateMeetingWidget::OnInit() {
    HUDStateWidget::OnInit();
    engine::Transform& root = GetTransform();
    // The children are found by object name, so these strings must match the names in the panel,
    // odd spelling included. A name that is not found leaves its reference as it was, and later
    // code tests the references for null.
    if (auto* t = TransformExtensions::FindRecursive(&root, "HUDVoteWidget"))
        voteWidget = t->GetGameObject().GetComponent<HUDStateMeetingVoteWidget>();
    if (auto* t = TransformExtensions::FindRecursive(&root, "HUDMeetingTimer"))
        meetingTimerWidget = t->GetGameObject().GetComponent<HUDMeetingTimer>();
    if (auto* t = TransformExtensions::FindRecursive(&root, "HUDSkipVoteResutlsContiners"))
        skipResultsContiner = t->GetGameObject().GetComponent<ui::RectTransform>();
    if (auto* t = TransformExtensions::FindRecursive(&root, "SkipButton"))
        if (auto* b = t->GetGameObject().GetComponent<ui::Button>()) skipButton = b;
    BindSkipButton();
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &HUDStateMeetingWidget::OnGameVoteCastedEvent);
        events->AddListener(this, &HUDStateMeetingWidget::OnInputCastVoteEvent);
        events->AddListener(this, &HUDStateMeetingWidget::OnGameVoteResultEvent);
        events->AddListener(this, &HUDStateMeetingWidget::OnGameRoundEnded);
        events->AddListener(this, &HUDStateMeetingWidget::OnGameEventTriggered);
    }
}

void HUDStateMeetingWidget::OnDestroy() {
    HUDStateWidget::OnDestroy();
    TryKillShowResults();
    if (ui::Button* b = boundSkip_.Get(); b && skipListener_) b->onClick.RemoveListener(skipListener_);
    // BuildTargets creates the container without a parent, so it does not go away with the panel
    // and has to be destroyed by hand.
    if (engine::GameObject* c = voteTriggersContiner.Get()) engine::Destroy(c);
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) {
        events->RemoveListener(this, &HUDStateMeetingWidget::OnGameVoteCastedEvent);
        events->RemoveListener(this, &HUDStateMeetingWidget::OnInputCastVoteEvent);
        events->RemoveListener(this, &HUDStateMeetingWidget::OnGameVoteResultEvent);
        events->RemoveListener(this, &HUDStateMeetingWidget::OnGameRoundEnded);
        events->RemoveListener(this, &HUDStateMeetingWidget::OnGameEventTriggered);
    }
}

// Reveal is driven by the TimeManager and works on this widget's fields, so it has to be stopped
// when the panel is switched off.
void HUDStateMeetingWidget::OnDisable() { TryKillShowResults(); }

void HUDStateMeetingWidget::BindSkipButton() {
    ui::Button* b = skipButton.Get();
    // Called from OnInit and again from OnUpdate, so a button assigned later still gets its
    // listener. The comparison with the bound button keeps the same one from gaining a second
    // listener and firing twice per click.
    if (!b || b == boundSkip_.Get()) return;
    // The click handler holds a Ref instead of this, so a click that arrives after the widget is
    // destroyed does nothing.
    engine::Ref<HUDStateMeetingWidget> self(this);
    skipListener_ = b->onClick.AddListener([self] {
        if (auto* w = self.Get()) w->OnTriggerSkipVote();
    });
    boundSkip_ = b;
}

void HUDStateMeetingWidget::SetSkipInteractable(bool value) {
    skipInteractable = value;
    if (ui::Button* b = skipButton.Get()) b->interactable = value;
}

void HUDStateMeetingWidget::SetSkipShown(bool shown) {
    if (ui::Button* b = skipButton.Get(); b && b->GetGameObject().ActiveSelf() != shown)
        b->GetGameObject().SetActive(shown);
}

engine::GameObject* HUDStateMeetingWidget::TakePooled(const char* path, engine::Transform* parent) {
    auto* pool = PoolManager::Instance();
    engine::GameObject* g = pool ? pool->GetObject(path, parent) : nullptr;
    // Recording the object here is what lets CleanVoting return it, so the panel's pooled objects
    // must be taken through this method and not straight from the pool.
    if (g) pooledObjects.push_back(g);
    return g;
}

void HUDStateMeetingWidget::Show(bool skipAnimation) {
    // Leftovers of an earlier meeting go first: the old reveal is stopped, then its objects are
    // released, because BuildTargets below fills the same lists.
    TryKillShowResults();
    CleanVoting();
    HUDStateWidget::Show(skipAnimation);
    GameRunner* runner = GameRunner::Current();
    if (!runner) return;
    BuildTargets();
    const LocalPlayerView local = LocalPlayerView::Current();
    // With no local player the viewer is handled as dead: dead instructions, no tips and no skip
    // button.
    const bool dead = !local || local.IsDead();
    if (ui::Text* l = instructionsLabel.Get())
        l->SetText(TranslateOrKey(dead ? DEAD_INSTRUCTIONS : ALIVE_INSTRUCTIONS));
    if (engine::GameObject* tip = voteTip.Get()) tip->SetActive(!dead);
    SetSkipInteractable(!dead);
    SetSkipShown(!dead);
    if (ui::RectTransform* skipArea = skipResultsContiner.Get()) skipArea->GetGameObject().SetActive(false);
    if (HUDMeetingTimer* t = meetingTimerWidget.Get()) t->OnShow();
    if (HUDTaskCompletion* bar = taskBarProgress.Get()) bar->SetTaskBarValues();
    if (engine::GameObject* tip = discussionTip.Get()) {
        tip->SetActive(!dead);
        if (!dead)
            if (auto* time = TimeManager::Instance()) {
                engine::Ref<engine::GameObject> ref(tip);
                time->Delay(
                    [ref] {
                        if (auto* g = ref.Get()) g->SetActive(false);
                    },
                    3.0f);
            }
    }
}

// Uses the runner without a test, so the caller must have checked it, as Show does.
void HUDStateMeetingWidget::BuildTargets() {
    GameRunner* runner = GameRunner::Current();
    if (!voteTriggersContiner.Get()) voteTriggersContiner = engine::GameObject::Create("VoteTriggersContiner", nullptr);
    bool falling = false;
    tombstoneHitPlayed_ = false;
    for (const auto& [id, ref] : runner->Players()) {
        GamePlayer* p = ref.Get();
        if (!p) continue;
        if (!p->isDead) {
            // Dead players get no entry in voteTriggers, and the hit test walks that map, so a
            // tombstone cannot be picked for a vote.
            if (engine::GameObject* t = TakePooled(kVoteTrigger, &voteTriggersContiner->GetTransform()))
                voteTriggers[id] = t;
            continue;
        }
        engine::Transform* at = p->statePredicted.Get() ? p->statePredicted.Get() : &p->GetTransform();
        engine::GameObject* stone = TakePooled(kTombstone, at);
        if (!stone || stone->GetTransform().ChildCount() == 0) continue;
        engine::GameObject& fresh = stone->GetTransform().GetChild(0)->GetGameObject();
        // Set both ways, since a stone from the pool may still carry the state of its last use.
        fresh.SetActive(p->diedBeforeMeeting);
        if (!p->diedBeforeMeeting) continue;
        falling = true;
        if (auto* displacer = stone->GetComponentInChildren<SpriteDisplacer>()) {
            engine::Ref<HUDStateMeetingWidget> self(this);
            engine::Ref<VFXTriggerer> effect(stone->GetComponentInChildren<VFXTriggerer>(true));
            // The callback may run after the widget or the effect is gone, hence the two Refs. The
            // effect is triggered before the early return, so three landing stones give three
            // effects but one hit sound, from whichever lands first.
            displacer->PlayFall([self, effect] {
                if (VFXTriggerer* v = effect.Get()) v->TriggerStateVFX(true);
                HUDStateMeetingWidget* w = self.Get();
                if (!w || w->tombstoneHitPlayed_) return;
                w->tombstoneHitPlayed_ = true;
                PlaySound("Sounds/SFX/SFX_TombstoneHit");
            });
        }
    }
    if (falling) PlaySound("Sounds/SFX/SFX_TombstoneFall");
}

void HUDStateMeetingWidget::Hide(bool skipAnimation) {
    HUDStateWidget::Hide(skipAnimation);
    TryKillShowResults();
    CleanVoting();
    if (HUDMeetingTimer* t = meetingTimerWidget.Get()) t->OnHide();
}

// Undoes what a meeting built: pooled objects, targets, the box and the stored result. Repeated
// calls find the lists empty, which matters because OnUpdate makes one per frame while there is no
// runner.
void HUDStateMeetingWidget::CleanVoting() {
    auto* pool = Singleton<PoolManager>::HasInstance() ? PoolManager::Instance() : nullptr;
    for (auto& ref : pooledObjects) {
        engine::GameObject* g = ref.Get();
        if (!g) continue;
        // Votes are cleared off a frame before it goes back to the pool, or its next user could
        // find them still on it.
        if (auto* frame = g->GetComponent<HUDMeetingResultsContiner>()) frame->CleanVotes();
        if (pool) pool->ReleaseObject(g);
    }
    pooledObjects.clear();
    voteTriggers.clear();
    CleanVoteWidget();
    voteResults.reset();
}

void HUDStateMeetingWidget::CleanVoteWidget() {
    if (HUDStateMeetingVoteWidget* w = voteWidget.Get()) {
        w->Hide(false);
        w->SetPlayer(nullptr);
    }
}

void HUDStateMeetingWidget::SetVoteWidget(GamePlayer* player) {
    HUDStateMeetingVoteWidget* w = voteWidget.Get();
    if (!w || !player) return;
    w->SetPlayer(player);
    w->Show(false);
    InputVoteWidgetOpenEvent e;
    e.playerId = player->id;
    RaiseEvent(e);
}

void HUDStateMeetingWidget::TryKillShowResults() {
    if (showResults && Singleton<TimeManager>::HasInstance())
        if (auto* time = TimeManager::Instance()) time->StopRoutine(showResults);
    showResults = {};
}

// A missing local player counts as dead, so voting by click stays shut; a missing timer counts as
// discussion being over.
bool HUDStateMeetingWidget::DiscussionOrDead() const {
    HUDMeetingTimer* t = meetingTimerWidget.Get();
    const LocalPlayerView local = LocalPlayerView::Current();
    return (t && t->IsDiscussionTime()) || !local || local.IsDead();
}

GamePlayer* HUDStateMeetingWidget::PlayerAtScreenPoint(engine::Vector2 screen) const {
    GameRunner* runner = GameRunner::Current();
    render::Camera* camera = render::Camera::Main();
    if (!runner || !camera) return nullptr;
    // Each target's column, feet to head along the body as it stands drawn (tilted towards the
    // camera), seen on the screen as a segment with the column's radius around it; the point
    // takes the nearest segment that holds it.
    const engine::Vector3 side = camera->GetTransform().Right() * kVoteTargetRadius;
    GamePlayer* best = nullptr;
    float bestDistance = 0.0f;
    for (const auto& [id, target] : voteTriggers) {
        engine::GameObject* g = target.Get();
        GamePlayer* p = g ? Find(runner, id) : nullptr;
        if (!p) continue;
        const engine::Vector3 up = p->BodyUp() * kVoteTargetHeight;
        const engine::Vector3 feet = g->GetTransform().Position();
        const engine::Vector3 a = camera->WorldToScreenPoint(feet);
        const engine::Vector3 b = camera->WorldToScreenPoint(feet + up);
        const engine::Vector3 edge = camera->WorldToScreenPoint(feet + side);
        const float radius = std::hypot(edge.x - a.x, edge.y - a.y);
        const float sx = b.x - a.x, sy = b.y - a.y;
        const float length2 = sx * sx + sy * sy;
        // Projects the point onto the segment, with t 0 at the feet and 1 at the head, clamped so
        // that a point past an end is measured to that end. With feet (100, 100), head (100, 300),
        // radius 40 and mouse (130, 200), t is 100 * 200 / 40000 = 0.5, the nearest point is (100,
        // 200) and the distance 30, so it is a hit. A segment of zero length takes t = 0 to avoid
        // dividing by zero.
        float t = length2 > 0.0f ? ((screen.x - a.x) * sx + (screen.y - a.y) * sy) / length2 : 0.0f;
        t = std::clamp(t, 0.0f, 1.0f);
        const float distance = std::hypot(screen.x - (a.x + t * sx), screen.y - (a.y + t * sy));
        // The finite test is needed because a NaN distance is not greater than the radius and
        // would otherwise get through.
        if (distance > radius || !std::isfinite(distance)) continue;
        // The comparison is strict and the map is ordered by id, so on a tie the player with the
        // lower id keeps the hit.
        if (!best || distance < bestDistance) {
            best = p;
            bestDistance = distance;
        }
    }
    return best;
}

void HUDStateMeetingWidget::UpdateHighlight(GameRunner* runner, const LocalPlayerView& local, bool discussion,
                                            GamePlayer* hovered) {
    const bool allowed = local && !local.IsDead() && !discussion && !HasVoted(runner, local) && !voteResults;
    if (!allowed) return;
    MeshHighlighter* drawn = highlightedPlayer.Get();
    if (hovered && !drawn) {
        CharacterBody* character = hovered->bodyCharacter.Get();
        BaseCharacterEquipment* body = character ? character->CurrentBody() : nullptr;
        MeshHighlighter* h = body ? body->GetGameObject().GetComponent<MeshHighlighter>() : nullptr;
        if (!h) return;
        h->SetOutlineColor(kHoverColor);
        h->SetHighlightColor(kHoverColor);
        h->Init();
        std::vector<engine::Ref<render::Renderer>> renderers;
        for (render::Renderer* r : body->GetRenderers()) renderers.emplace_back(r);
        h->SetRenderers(std::move(renderers));
        h->OnHighlight();
        // Keeps the highlighter that was lit and not the player, so clearing acts on that same
        // component even if the player's current body has changed by then.
        highlightedPlayer = h;
    } else if (!hovered && drawn) {
        drawn->OnClearHighlight();
        highlightedPlayer.Reset();
    }
}

bool HUDStateMeetingWidget::IsMouseHoverPlayer(GamePlayer*& player) {
    player = PlayerAtScreenPoint(input::Input::Current().MousePosition());
    return player != nullptr;
}

void HUDStateMeetingWidget::OnUpdate() {
    GameRunner* runner = GameRunner::Current();
    if (!runner) {
        TryKillShowResults();
        CleanVoting();
        return;
    }
    BindSkipButton();
    GamePlayer* hovered = nullptr;
    IsMouseHoverPlayer(hovered);
    hoverPlayer = hovered;
    const LocalPlayerView local = LocalPlayerView::Current();
    HUDMeetingTimer* timer = meetingTimerWidget.Get();
    const bool discussion = timer && timer->IsDiscussionTime();
    const bool ended = timer && timer->MeetingEnds();
    // A release on the screen's HUD (the vote box, the skip button, the chat) is not a click on a
    // card; world-space labels over the players are part of the cards.
    bool overHud = false;
    if (const ui::EventSystem* events = ui::EventSystem::Current())
        for (const auto& hit : events->RaycastAll(input::Input::Current().MousePosition()))
            overHud = overHud || hit.overlay;
    if (!DiscussionOrDead() && !HasVoted(runner, local) && !voteResults &&
        input::Input::Current().GetMouseButtonUp(0) && hovered && !overHud) {
        // A release on the player whose box is already open closes it; on another living player it
        // moves the box there. The isDead test is for a player who died after the targets were
        // built.
        HUDStateMeetingVoteWidget* w = voteWidget.Get();
        if (w && w->IsVisible() && w->GetPlayer() == hovered)
            CleanVoteWidget();
        else if (!hovered->isDead)
            SetVoteWidget(hovered);
    }
    const bool alive = local && !local.IsDead();
    // The skip button is hidden during discussion, shown but disabled once the meeting ends, and
    // otherwise shown to a living local player. The end case shows it to dead players too.
    if (discussion) {
        SetSkipShown(false);
    } else if (ended) {
        SetSkipInteractable(false);
        SetSkipShown(true);
    } else {
        SetSkipShown(alive);
    }
    if (engine::GameObject* tip = voteTip.Get()) {
        const bool on = !discussion && alive && !ended;
        if (tip->ActiveSelf() != on) tip->SetActive(on);
    }
    UpdateHighlight(runner, local, discussion, hovered);
    // Targets hang under the container and not under their players, so they are moved along here.
    // The hit test reads these positions on the next frame.
    for (const auto& [id, target] : voteTriggers) {
        GamePlayer* p = Find(runner, id);
        engine::GameObject* g = target.Get();
        if (p && g) g->GetTransform().SetPosition(p->Position());
    }
}

void HUDStateMeetingWidget::OnTriggerSkipVote() {
    GameRunner* runner = GameRunner::Current();
    const LocalPlayerView local = LocalPlayerView::Current();
    if (!local || local.IsDead() || HasVoted(runner, local)) return;
    if (HUDMeetingTimer* t = meetingTimerWidget.Get(); t && t->MeetingEnds()) return;
    CleanVoteWidget();
    // Disabled before the event goes out, so a second click cannot send another vote while the
    // runner's Votes do not list this one yet.
    SetSkipInteractable(false);
    InputCastVoteEvent e;
    e.targetId = 0;
    RaiseEvent(e);
}

void HUDStateMeetingWidget::OnInputCastVoteEvent(const InputCastVoteEvent& e) {
    SetSkipInteractable(false);
    CleanVoteWidget();
    auto* messages = PopupMessageService::Instance();
    if (!messages) return;
    const engine::Color defaultColour{0, 0, 0, 0};
    if (e.targetId == 0) {
        messages->ShowConsoleMessage(TranslateOrKey("vote_skipped_message"), defaultColour);
        return;
    }
    // A target who is no longer in the match has no name to print, so no message appears.
    if (GamePlayer* target = Find(GameRunner::Current(), e.targetId))
        messages->ShowConsoleMessage(TranslateOrKey("player_voted_message", target->name), defaultColour);
}

void HUDStateMeetingWidget::OnGameVoteCastedEvent(const GameVoteCastedEvent& e) {
    GameRunner* runner = GameRunner::Current();
    // A vote that arrives outside the two meeting states is dropped, so it leaves no mark on a
    // player.
    if (!runner || !InMeeting(runner->CurrentState())) return;
    GamePlayer* voter = Find(runner, e.playerId);
    if (!voter || voter->isDead) return;
    engine::Transform* at = voter->statePredicted.Get() ? voter->statePredicted.Get() : &voter->GetTransform();
    TakePooled(kVoteReady, at);
}

// Once voteResults is set, clicks on cards are ignored. A running reveal is stopped before the new
// one starts, so a repeated result event does not leave two routines drawing.
void HUDStateMeetingWidget::OnGameVoteResultEvent(const GameVoteResultEvent& e) {
    voteResults = e;
    hasShownResults = false;
    SetSkipInteractable(false);
    SetSkipShown(true);
    CleanVoteWidget();
    voteResults = e;
    TryKillShowResults();
    if (auto* time = TimeManager::Instance()) showResults = time->StartRoutine(Reveal(e));
}

// Takes the result by value because a coroutine copies its parameters into its own frame, whereas
// a reference to the event could dangle after the first wait.
engine::Routine HUDStateMeetingWidget::Reveal(GameVoteResultEvent result) {
    GameRunner* runner = GameRunner::Current();
    // Groups by target, in first-occurrence order, then stably by their number of voters.
    std::vector<std::pair<uint8_t, std::vector<uint8_t>>> groups;
    // Say voters 1 and 3 chose player 5, voter 2 chose player 3 and voter 4 skipped, listed in
    // voter order: the groups form as 5, 3, 0. The sort by size then gives 3, 0, 5, so the target
    // with the most votes comes last and equal groups keep their order.
    for (const auto& [voter, target] : result.votes) {
        const uint8_t to = target;  // a lambda captures a variable, not a binding
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == to; });
        if (it == groups.end())
            groups.push_back({target, {voter}});
        else
            it->second.push_back(voter);
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a.second.size() < b.second.size(); });
    // Held by reference across the waits below: a map change may destroy the room meanwhile.
    engine::Ref<LocalMapRoom> meetingRoom;
    if (GameMap* map = runner ? runner->LocalMap() : nullptr) {
        auto it = map->Rooms().find(GameRoomType::Meeting);
        if (it != map->Rooms().end()) meetingRoom = engine::Ref<LocalMapRoom>(it->second.Get());
    }
    auto* pool = PoolManager::Instance();
    for (const auto& [target, voters] : groups) {
        // Fetched anew because earlier groups waited, and the match may have ended since.
        runner = GameRunner::Current();
        HUDMeetingResultsContiner* frame = nullptr;
        const bool skip = target == 0;
        if (skip) {
            if (ui::RectTransform* area = skipResultsContiner.Get()) area->GetGameObject().SetActive(true);
        } else if (GamePlayer* voted = Find(runner, target)) {
            if (engine::GameObject* g = TakePooled(kResultsFrame, nullptr)) {
                frame = g->GetComponent<HUDMeetingResultsContiner>();
                if (!frame) frame = g->AddComponent<HUDMeetingResultsContiner>();
                LocalMapSpawnPoint spawn;
                // The id wraps around the spawn points: with 5 points, player 7 gets index 2. The
                // empty test keeps the modulo from dividing by zero; without a room the frame
                // takes the default spawn.
                if (LocalMapRoom* room = meetingRoom.Get(); room && !room->SpawnPoints().empty())
                    spawn = room->SpawnPoints()[target % room->SpawnPoints().size()];
                frame->Init(voted, spawn.position, spawn.rotation);
            }
        } else {
            Logger::Warning("Player left during vote result phase, skipping animation...");
        }
        // The frame too may go with the map while the reveal waits.
        const engine::Ref<HUDMeetingResultsContiner> frameRef(frame);
        // Tells a frame lost during a wait from a group that had none to begin with, such as the
        // skips. Voters left over for a lost frame are passed without a delay.
        const bool hadFrame = frame != nullptr;
        for (uint8_t voterId : voters) {
            GamePlayer* voter = Find(GameRunner::Current(), voterId);
            if (!voter) {
                Logger::Warning("Player left during vote result phase, skipping animation...");
            } else if (HUDMeetingResultsContiner* shown = frameRef.Get()) {
                shown->AddVote(voterId);
            } else if (hadFrame) {
                continue;  // its frame is gone: nothing left to mark
            } else if (skip && pool && skipResultsContiner.Get()) {
                engine::GameObject* g = TakePooled(kSkipAvatar, &skipResultsContiner->GetTransform());
                if (auto* avatar = g ? g->GetComponent<HUDAvatarPlayerVoted>() : nullptr) {
                    const bool anonymous = GameRunner::Current() && GameRunner::Current()->IsAnonymousVote();
                    if (anonymous)
                        avatar->Initialize(DataService::Instance()->GetAnonymousVoteColor(), -1);
                    else
                        avatar->Initialize(voter->looks.color, voter->id);
                }
            }
            // A voter who has left still costs one step, so five votes with no frame lost take 5 *
            // 0.6 = 3 seconds, and the hold below adds 2 more.
            co_await engine::Seconds{DISPLAY_VOTE_DELAY};
        }
    }
    co_await engine::Seconds{RESULTS_HOLD};
    // The routine clears up after itself and then drops its own handle, so a later
    // TryKillShowResults does not try to stop a finished routine.
    CleanVoting();
    hasShownResults = true;
    showResults = {};
}

void HUDStateMeetingWidget::OnGameRoundEnded(const GameRoundEndedEvent&) {
    if (HUDTaskCompletion* bar = taskBarProgress.Get()) bar->OnReset();
    TryKillShowResults();
    CleanVoting();
}

void HUDStateMeetingWidget::MarkPlayersWithBodies() {
    GameRunner* runner = GameRunner::Current();
    if (!runner) return;
    // Writes false as well as true, so a mark from an earlier meeting is cleared for a player with
    // no body now.
    for (const auto& [id, player] : runner->Players())
        if (GamePlayer* p = player.Get()) p->SetHasBodyOnMeeting(runner->Bodies().count(id) > 0);
}

void HUDStateMeetingWidget::OnGameEventTriggered(const GameEventTriggeredEvent& e) {
    if (e.eventType == GameEventType::BodyReported || e.eventType == GameEventType::MeetingCalled)
        MarkPlayersWithBodies();
}
