#pragma once
// Clips, controllers and state behaviours as resources by path, per engine. What is not
// registered in code is read once from the resource file of that path (JSON, see
// AnimationJson.h) and kept.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/StateMachineBehaviour.h"
#include "platform/animation/Timeline.h"

namespace engine {
class Engine;
}

namespace animation {

class AnimationLibrary {
public:
    using BehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

    static AnimationLibrary& Of(engine::Engine& engine);

    void RegisterClip(const std::string& path, std::shared_ptr<const AnimationClip> clip);
    void RegisterController(const std::string& path, std::shared_ptr<const AnimatorController> controller);
    void RegisterBehaviour(const std::string& name, BehaviourFactory factory);

    // nullptr (with an error logged once) for an unknown path or a bad file.
    std::shared_ptr<const AnimationClip> GetClip(const std::string& path);
    std::shared_ptr<const AnimatorController> GetController(const std::string& path);
    std::shared_ptr<const TimelineAsset> GetTimeline(const std::string& path);
    // nullptr for an unknown name.
    std::unique_ptr<StateMachineBehaviour> CreateBehaviour(const std::string& name) const;

    void SetEngine(engine::Engine* e) { engine_ = e; }

private:
    engine::Engine* engine_ = nullptr;
    std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> clips_;
    std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
    std::unordered_map<std::string, std::shared_ptr<const TimelineAsset>> timelines_;
    std::unordered_map<std::string, BehaviourFactory> behaviours_;
    std::unordered_map<std::string, bool> missing_;
};

}  // namespace animation
