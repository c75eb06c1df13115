/*
 * Keeps the list of top-level tweens and steps it once per Update. While an update runs, new
 * tweens wait in pending_ and dead ones stay listed, so the list being walked keeps its size and
 * order; the outermost Update then cleans up and merges. The by-target operations work on a
 * snapshot of shared pointers for the same reason: the callbacks they trigger may create or kill
 * tweens.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/tween/TweenSystem.h"

namespace tween {
namespace {
TweenManager* g_current = nullptr;
}

TweenManager::~TweenManager() {
    if (g_current == this) g_current = nullptr;
}

TweenManager& TweenManager::Current() {
    if (g_current) return *g_current;
    if (engine::Engine* e = engine::Engine::CurrentOrNull()) return TweenSystem::ManagerOf(*e);
    static TweenManager fallback;
    return fallback;
}

void TweenManager::SetCurrent(TweenManager* manager) { g_current = manager; }

std::shared_ptr<Sequence> TweenManager::CreateSequence() {
    std::shared_ptr<Sequence> s(new Sequence());
    Adopt(s);
    return s;
}

void TweenManager::Adopt(const TweenPtr& t) {
    t->managerEase_ = defaultEase;
    if (updateDepth_ > 0)
        pending_.push_back(t);
    else
        tweens_.push_back(t);
}

void TweenManager::Sweep() {
    // A tween placed in a sequence leaves the list too, otherwise it would be advanced twice.
    std::erase_if(tweens_, [](const TweenPtr& t) { return !t->IsActive() || t->InSequence(); });
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    ++updateDepth_;
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count && i < tweens_.size(); ++i) {
        TweenPtr t = tweens_[i];
        if (!t->IsActive() || t->InSequence()) continue;
        t->Advance(t->IsUnscaled() ? unscaledDelta : scaledDelta);
    }
    --updateDepth_;
    // An Update called from a callback ends with the depth still above zero and leaves the lists
    // to the outer one.
    if (updateDepth_ == 0) {
        Sweep();
        for (auto& t : pending_) tweens_.push_back(std::move(t));
        pending_.clear();
        // A pending tween may have been killed or put in a sequence before it joined the list,
        // hence the second pass.
        Sweep();
    }
}

std::vector<TweenPtr> TweenManager::Snapshot(const void* target, bool any) const {
    std::vector<TweenPtr> out;
    auto take = [&](const std::vector<TweenPtr>& list) {
        for (const auto& t : list)
            if (t->IsActive() && !t->InSequence() && (any || t->Target() == target)) out.push_back(t);
    };
    take(tweens_);
    take(pending_);
    return out;
}

int TweenManager::KillAll(bool complete) {
    auto list = Snapshot(nullptr, true);
    for (auto& t : list) t->Kill(complete);
    if (updateDepth_ == 0) Sweep();
    // Counts the snapshot, so a tween killed by an earlier one's callback is still included.
    return static_cast<int>(list.size());
}

int TweenManager::Kill(const void* target, bool complete) {
    if (!target) return 0;
    auto list = Snapshot(target, false);
    for (auto& t : list) t->Kill(complete);
    if (updateDepth_ == 0) Sweep();
    return static_cast<int>(list.size());
}

int TweenManager::Complete(const void* target) {
    if (!target) return 0;
    auto list = Snapshot(target, false);
    int n = 0;
    for (auto& t : list)
        if (!t->IsInfinite()) {
            t->Complete();
            ++n;
        }
    if (updateDepth_ == 0) Sweep();
    return n;
}

bool TweenManager::IsTweening(const void* target) const { return target && !Snapshot(target, false).empty(); }

int TweenManager::ActiveCount() const { return static_cast<int>(Snapshot(nullptr, true).size()); }

}  // namespace tween
