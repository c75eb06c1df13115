/*
 * Steps a timeline on game time and passes what each step reaches to whatever is bound under the
 * track's name. Play handles what starts at time 0, then OnUpdate gives Advance spans that follow
 * on from each other and leave out their own start, so a clip start is not met twice in a run.
 * Callbacks may call back into the director, so playing_ is checked again after them.
 */
#include "platform/animation/PlayableDirector.h"

#include <algorithm>

#include "platform/engine/Time.h"

namespace animation {

void PlayableDirector::SetAnimatorBinding(const std::string& track, Animator* animator) {
    animators_[track] = animator;
}

void PlayableDirector::SetObjectBinding(const std::string& track, engine::GameObject* object) {
    objects_[track] = object;
}

void PlayableDirector::SetSignalBinding(const std::string& track, SignalReceiver receiver) {
    signals_[track] = std::move(receiver);
}

void PlayableDirector::ClearBindings() {
    animators_.clear();
    objects_.clear();
    signals_.clear();
}

Animator* PlayableDirector::AnimatorBinding(const std::string& track) const {
    auto it = animators_.find(track);
    return it == animators_.end() ? nullptr : it->second.Get();
}

void PlayableDirector::Play() {
    if (!playableAsset) return;
    playing_ = true;
    // A call while playing restarts from 0 without telling the stopped listeners.
    time_ = 0;
    Advance(0, 0, true);
}

void PlayableDirector::Stop() {
    if (!playing_) return;
    playing_ = false;
    if (playableAsset)
        for (const TimelineTrack& track : playableAsset->tracks)
            if (track.kind == TimelineTrack::Kind::Activation)
                if (auto it = objects_.find(track.name); it != objects_.end())
                    if (engine::GameObject* g = it->second.Get()) g->SetActive(false);
    // Reset before the listeners run, so one that calls Play starts a run this function no longer
    // touches.
    time_ = 0;
    // A listener may add or remove listeners.
    auto listeners = stopped_;
    // Goes over the copy, so a listener removed meanwhile is still called this time.
    for (auto& [id, fn] : listeners) fn(*this);
}

int PlayableDirector::AddStoppedListener(std::function<void(PlayableDirector&)> fn) {
    stopped_.emplace_back(nextListener_, std::move(fn));
    return nextListener_++;
}

void PlayableDirector::RemoveStoppedListener(int id) {
    std::erase_if(stopped_, [id](const auto& l) { return l.first == id; });
}

void PlayableDirector::Advance(float from, float to, bool includeFrom) {
    // The asset is held: a receiver may replace it mid-way.
    std::shared_ptr<const TimelineAsset> asset = playableAsset;
    for (const TimelineTrack& track : asset->tracks) {
        for (const TimelineClip& clip : track.clips) {
            // For a span from 1 to 2, a clip at 2 starts either way, a clip at 1 only with
            // includeFrom.
            const bool starts =
                includeFrom ? (clip.start >= from && clip.start <= to) : (clip.start > from && clip.start <= to);
            switch (track.kind) {
                case TimelineTrack::Kind::Animation:
                    if (starts)
                        if (Animator* a = AnimatorBinding(track.name); a && a->HasController()) a->Play(clip.name);
                    break;
                case TimelineTrack::Kind::Signal:
                    if (starts)
                        if (auto it = signals_.find(track.name); it != signals_.end() && it->second)
                            it->second(clip.name);
                    break;
                case TimelineTrack::Kind::Activation:
                    break;
            }
        }
        if (track.kind == TimelineTrack::Kind::Activation)
            if (auto it = objects_.find(track.name); it != objects_.end())
                if (engine::GameObject* g = it->second.Get()) {
                    bool inside = false;
                    // The end is exclusive: a clip at 1 lasting 2 is on at 1 and off at 3.
                    for (const TimelineClip& clip : track.clips)
                        inside |= to >= clip.start && to < clip.start + clip.duration;
                    if (g->ActiveSelf() != inside) g->SetActive(inside);
                }
        // A receiver may have called Stop; going on could switch objects back on that Stop had
        // just switched off.
        if (!playing_) return;
    }
}

void PlayableDirector::OnUpdate() {
    if (!playing_ || !playableAsset) return;
    const float from = time_;
    time_ += engine::Time::Current().DeltaTime();
    // With a duration of 5, a step from 4.9 to 5.1 is cut to 5, so a clip at 5 still starts before
    // Stop.
    Advance(from, std::min(time_, playableAsset->duration), false);
    if (playing_ && time_ >= playableAsset->duration) Stop();
}

}  // namespace animation
