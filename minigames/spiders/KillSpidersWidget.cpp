/*
 * Spawns pairs of spider and web at free positions, passes cuts on to the webs and counts points
 * until the maximum score completes the task. Each object sits in two lists: the spawned one while
 * it can still be cut or scored, the active one until it is released. Events from the objects move
 * them out of these lists and free their spawn position. Objects come from a pool and are used
 * again, so the listener ids are kept here and removed as each stage ends.
 */
#include "minigames/spiders/KillSpidersWidget.h"

#include <algorithm>

#include "core/CompositeFormat.h"
#include "core/pools/PoolManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "tasks/pieces/ScoreFloatingText.h"

namespace {
template <class T>
void Erase(std::vector<engine::Ref<T>>& list, const T& item) {
    // Drops entries whose object no longer exists along with the requested one, so the lists do
    // not gather dead references.
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](const engine::Ref<T>& r) { return r.Get() == &item || !r.Get(); }),
        list.end());
}
}  // namespace

void KillSpidersWidget::OnSetup() {
    LocalTaskWidget::OnSetup();
    engine::Ref<KillSpidersWidget> self(this);
    if (auto* area = cuttingArea.Get())
        cuttingListener_ = area->onCutting.Add([self] {
            if (auto* w = self.Get()) w->OnCutting();
        });
}

void KillSpidersWidget::OnDestroy() {
    LocalTaskWidget::OnDestroy();
    if (auto* area = cuttingArea.Get()) area->onCutting.Remove(cuttingListener_);
}

void KillSpidersWidget::OnOpen() {
    LocalTaskWidget::OnOpen();
    isCompleted = false;
    currentSpawnTimer = initialSpawnTime;
    currentScore = 0;
    UpdateScoreText();
    if (auto* area = cuttingArea.Get()) area->ResetCuttingArea();
    // The cleanup removes the listeners first, so no event frees the spawn positions; they have to
    // be cleared by hand afterwards.
    TryKillOldSpiders();
    activeSpawns.clear();
}

void KillSpidersWidget::UpdateScoreText() {
    if (auto* text = scoreEntry.Get())
        text->SetText(StringFormat(SCORE_FORMAT, currentScore, static_cast<int>(maxScore)));
}

void KillSpidersWidget::OnUpdate() {
    LocalTaskWidget::OnUpdate();
    if (isCompleted) return;
    // The timer is rewound only by a successful spawn. When all positions are taken it stays at or
    // below 0, and the next frame tries again.
    if (currentSpawnTimer > 0)
        currentSpawnTimer -= GetEngine().GetTime().DeltaTime();
    else
        CreateSpiderAndWeb();
}

void KillSpidersWidget::CreateSpiderAndWeb() {
    const int count = static_cast<int>(spawnPositions.size());
    if (count == 0 || spiderPrefabs.empty()) return;
    if (static_cast<int>(activeSpawns.size()) >= count) return;  // retried next frame
    auto& random = GetEngine().GetRandom();
    int r = random.Range(0, count);
    // Starts at a random position and steps on to the next free one, wrapping at the end. With 4
    // positions, 1 and 2 taken and a draw of 1, it ends at 3. The size check above guarantees a
    // free position, without which the loop would not end.
    auto taken = [&](int i) { return std::find(activeSpawns.begin(), activeSpawns.end(), i) != activeSpawns.end(); };
    while (taken(r)) r = (r + 1) % count;
    activeSpawns.push_back(r);

    auto* spawn = spawnPositions[static_cast<size_t>(r)].Get();
    auto* container = spidersContainer.Get();
    PoolManager* pools = PoolManager::Instance();
    if (!spawn || !container || !pools) return;
    const engine::Vector3 p = spawn->Position();
    engine::GameObject* webObject = pools->GetObject(WEB_PREFAB, &container->GetTransform());
    const std::string& kind =
        spiderPrefabs[static_cast<size_t>(random.Range(0, static_cast<int>(spiderPrefabs.size())))];
    engine::GameObject* spiderObject = pools->GetObject(std::string(SPIDER_PREFAB) + kind, &container->GetTransform());
    auto* web = webObject ? webObject->GetComponent<HUDSpiderWeb>() : nullptr;
    auto* spider = spiderObject ? spiderObject->GetComponent<HUDSpider>() : nullptr;
    if (!web || !spider) {
        // Whichever object did arrive goes back to the pool and the position is freed, so a failed
        // pair leaves nothing behind.
        if (webObject) pools->ReleaseObject(webObject);
        if (spiderObject) pools->ReleaseObject(spiderObject);
        FreeSpawn(r);
        return;
    }
    webObject->GetTransform().SetPosition(p);
    spiderObject->GetTransform().SetPosition(p);

    engine::Ref<KillSpidersWidget> self(this);
    // The pair is linked in both directions: the web gets its spider here and the spider its web
    // below.
    web->SetSpiderReference(*spider);
    web->OnInit();
    web->StickToPosition(p);
    auto& wl = ListenersOf(*web);
    wl.destroy = web->onDestroy.Add([self](HUDSpiderWeb& x) {
        if (auto* w = self.Get()) w->OnSpiderWebDestroy(x);
    });
    wl.cutted = web->onCutted.Add([self](HUDSpiderWeb& x) {
        if (auto* w = self.Get()) w->OnSpiderWebCutted(x);
    });
    wl.released = web->onReleased.Add([self](HUDSpiderWeb& x) {
        if (auto* w = self.Get()) w->OnWebReleased(x);
    });
    spawnedWebs.emplace_back(web);
    activeWebs.emplace_back(web);

    spider->SetContainer(container);
    spider->SetWebReference(*web);
    // The spider carries the number of its position, which OnSpiderDestroy uses to free it.
    spider->SetIndex(r);
    spider->OnInit();
    auto& sl = ListenersOf(*spider);
    sl.scored = spider->onScored.Add([self](HUDSpider& x) {
        if (auto* w = self.Get()) w->OnSpiderScored(x);
    });
    sl.destroy = spider->onDestroy.Add([self](HUDSpider& x) {
        if (auto* w = self.Get()) w->OnSpiderDestroy(x);
    });
    sl.released = spider->onReleased.Add([self](HUDSpider& x) {
        if (auto* w = self.Get()) w->OnSpiderReleased(x);
    });
    spawnedSpiders.emplace_back(spider);
    activeSpiders.emplace_back(spider);

    currentSpawnTimer = timeBetweenSpawns;
}

void KillSpidersWidget::OnCutting() {
    auto* area = cuttingArea.Get();
    // CheckWebsCutting uses the area without testing it, so it relies on this check.
    if (!area || !area->CanCut() || !area->IsCutting()) return;
    CheckWebsCutting();
}

void KillSpidersWidget::CheckWebsCutting() {
    auto* area = cuttingArea.Get();
    // The webs are tested against the last and the current cut position, so the movement between
    // two events counts and not just its end point.
    const engine::Vector2 cut = area->GetCurrentCutPosition(), origin = area->GetLastCutPosition();
    // A cut web leaves the list while it is walked: walk a copy, last first.
    auto webs = spawnedWebs;
    for (auto it = webs.rbegin(); it != webs.rend(); ++it)
        if (auto* web = it->Get()) web->CheckCutting(cut, origin);
}

void KillSpidersWidget::OnSpiderScored(HUDSpider& spider) {
    // Comes first because it removes the scored listener, so one spider cannot score twice. The
    // spider stays in the active list until its released event.
    OnSpiderDestroy(spider);
    // The clamp keeps the shown score within range: with a maximum of 100, a score of 95 plus 10
    // points gives 100.
    currentScore = std::clamp(currentScore + spider.GetPoints(), 0, static_cast<int>(maxScore));
    UpdateScoreText();
    PoolManager* pools = PoolManager::Instance();
    auto* container = spidersContainer.Get();
    engine::GameObject* floating =
        pools && container ? pools->GetObject(FLOATING_SCORE_PREFAB, &container->GetTransform()) : nullptr;
    if (floating) {
        if (auto* rt = floating->GetComponent<ui::RectTransform>(); rt && spider.GetRecTransform())
            rt->SetAnchoredPosition(spider.GetRecTransform()->AnchoredPosition() + FLOATING_OFFSET);
        if (auto* score = floating->GetComponent<ScoreFloatingText>()) {
            score->SetPointsEntry(spider.GetPoints());
            score->AnimateScore();
        }
    }
    if (currentScore >= maxScore) {
        CompletedTask();
        isCompleted = true;
    }
}

void KillSpidersWidget::OnSpiderDestroy(HUDSpider& spider) {
    Erase(spawnedSpiders, spider);
    // The released listener stays, as the spider still has to report when it leaves the active
    // list.
    Forget(spider, true, true, false);
    FreeSpawn(spider.GetIndex());
}

void KillSpidersWidget::FreeSpawn(int index) {
    // An index that is not in the list changes nothing, so freeing a position twice does no harm.
    activeSpawns.erase(std::remove(activeSpawns.begin(), activeSpawns.end(), index), activeSpawns.end());
}

void KillSpidersWidget::OnSpiderReleased(HUDSpider& spider) {
    Erase(activeSpiders, spider);
    Forget(spider, false, false, true);
}

void KillSpidersWidget::OnSpiderWebDestroy(HUDSpiderWeb& web) {
    Erase(spawnedWebs, web);
    Forget(web, true, true, false);
}

// A cut web and a destroyed one leave play in the same way; both listeners are removed, so the
// second event of the pair is not handled again.
void KillSpidersWidget::OnSpiderWebCutted(HUDSpiderWeb& web) { OnSpiderWebDestroy(web); }

void KillSpidersWidget::OnWebReleased(HUDSpiderWeb& web) {
    Erase(activeWebs, web);
    Forget(web, false, false, true);
}

void KillSpidersWidget::TryKillOldSpiders() {
    for (auto it = activeSpiders.rbegin(); it != activeSpiders.rend(); ++it)
        if (auto* s = it->Get()) {
            // All listeners go before Release. Otherwise the released event could call
            // OnSpiderReleased, which erases from the list being walked here.
            Forget(*s, true, true, true);
            s->Release();
        }
    activeSpiders.clear();
    spawnedSpiders.clear();
    for (auto it = activeWebs.rbegin(); it != activeWebs.rend(); ++it)
        if (auto* w = it->Get()) {
            // Same order as for the spiders, as OnWebReleased erases from activeWebs.
            Forget(*w, true, true, true);
            w->Release();
        }
    activeWebs.clear();
    spawnedWebs.clear();
}

KillSpidersWidget::SpiderListeners& KillSpidersWidget::ListenersOf(HUDSpider& s) {
    for (auto& [ref, ids] : spiderListeners_)
        if (ref.Get() == &s) return ids;
    // An unknown object gets an empty entry, so callers always receive a record. Do not keep the
    // returned reference across a call that may add another entry.
    spiderListeners_.push_back({engine::Ref<HUDSpider>(&s), {}});
    return spiderListeners_.back().second;
}

KillSpidersWidget::WebListeners& KillSpidersWidget::ListenersOf(HUDSpiderWeb& w) {
    for (auto& [ref, ids] : webListeners_)
        if (ref.Get() == &w) return ids;
    webListeners_.push_back({engine::Ref<HUDSpiderWeb>(&w), {}});
    return webListeners_.back().second;
}

void KillSpidersWidget::Forget(HUDSpider& s, bool scored, bool destroy, bool released) {
    auto& ids = ListenersOf(s);
    // The exchange hands over the stored id and leaves 0, so a later call does not pass an old id
    // once the pooled object is in use again.
    if (scored) s.onScored.Remove(std::exchange(ids.scored, 0));
    if (destroy) s.onDestroy.Remove(std::exchange(ids.destroy, 0));
    if (released) s.onReleased.Remove(std::exchange(ids.released, 0));
}

void KillSpidersWidget::Forget(HUDSpiderWeb& w, bool destroy, bool cutted, bool released) {
    // The flags select the stage: leaving play removes destroy and cutted, release removes
    // released, and the cleanup on opening removes all three.
    auto& ids = ListenersOf(w);
    if (destroy) w.onDestroy.Remove(std::exchange(ids.destroy, 0));
    if (cutted) w.onCutted.Remove(std::exchange(ids.cutted, 0));
    if (released) w.onReleased.Remove(std::exchange(ids.released, 0));
}
