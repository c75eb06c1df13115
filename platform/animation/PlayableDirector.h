#pragma once
// Plays a timeline on game time: each track acts on what is bound to it by the track's name.
// Reaching the end, or Stop, stops it and tells the stopped listeners.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/Timeline.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace animation {

class PlayableDirector : public engine::Component {
public:
    using SignalReceiver = std::function<void(const std::string& message)>;

    std::shared_ptr<const TimelineAsset> playableAsset;

    // Bindings live until the asset changes or they are cleared.
    void SetAnimatorBinding(const std::string& track, Animator* animator);
    void SetObjectBinding(const std::string& track, engine::GameObject* object);
    void SetSignalBinding(const std::string& track, SignalReceiver receiver);
    void ClearBindings();
    Animator* AnimatorBinding(const std::string& track) const;

    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    float Time() const { return time_; }
    float Duration() const { return playableAsset ? playableAsset->duration : 0; }

    // Called on every stop (end of the timeline or Stop); returns an id for removal.
    int AddStoppedListener(std::function<void(PlayableDirector&)> fn);
    void RemoveStoppedListener(int id);

protected:
    void OnUpdate() override;

private:
    void Advance(float from, float to, bool includeFrom);

    std::unordered_map<std::string, engine::Ref<Animator>> animators_;
    std::unordered_map<std::string, engine::Ref<engine::GameObject>> objects_;
    std::unordered_map<std::string, SignalReceiver> signals_;
    std::vector<std::pair<int, std::function<void(PlayableDirector&)>>> stopped_;
    int nextListener_ = 1;
    bool playing_ = false;
    float time_ = 0;
};

}  // namespace animation
