/*
 * Serves clips, controllers and timelines by path and creates state behaviours by name. A lookup
 * goes to the cache first and to the resource file second, and the parsed result is stored for
 * later calls. Failed loads are noted in missing_, shared by the three kinds, so that a bad path
 * is read and logged once instead of on each request.
 */
#include "platform/animation/AnimationLibrary.h"

#include "platform/animation/AnimationJson.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace animation {

AnimationLibrary& AnimationLibrary::Of(engine::Engine& engine) {
    AnimationLibrary& lib = engine.Slot<AnimationLibrary>();
    // Set on each access because Lookup loads through this pointer.
    lib.engine_ = &engine;
    return lib;
}

void AnimationLibrary::RegisterClip(const std::string& path, std::shared_ptr<const AnimationClip> clip) {
    clips_[path] = std::move(clip);
    // The key must have the form Lookup builds, kind, space and path, so a path can be missing as
    // a clip yet load as a controller.
    missing_.erase("clip " + path);
}

void AnimationLibrary::RegisterController(const std::string& path, std::shared_ptr<const AnimatorController> c) {
    controllers_[path] = std::move(c);
    missing_.erase("controller " + path);
}

void AnimationLibrary::RegisterBehaviour(const std::string& name, BehaviourFactory factory) {
    behaviours_[name] = std::move(factory);
}

namespace {
// Without an engine it returns null but records nothing, so a later call can still load the path.
template <class T, class Parse>
std::shared_ptr<const T> Lookup(engine::Engine* engine, const std::string& path, const char* kind,
                                std::unordered_map<std::string, std::shared_ptr<const T>>& cache,
                                std::unordered_map<std::string, bool>& missing, Parse parse) {
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    const std::string key = std::string(kind) + " " + path;
    if (missing.count(key) || !engine) return nullptr;
    auto text = engine->GetResources().LoadText(path);
    std::string error;
    std::shared_ptr<T> value;
    if (text)
        value = parse(text.Value(), error);
    else
        error = text.Error();
    if (!value) {
        missing[key] = true;
        engine::Log::Error("No animation " + std::string(kind) + " " + path + ": " + error);
        return nullptr;
    }
    cache[path] = value;
    return value;
}
}  // namespace

std::shared_ptr<const AnimationClip> AnimationLibrary::GetClip(const std::string& path) {
    return Lookup<AnimationClip>(engine_, path, "clip", clips_, missing_, ParseClipJson);
}

std::shared_ptr<const AnimatorController> AnimationLibrary::GetController(const std::string& path) {
    return Lookup<AnimatorController>(engine_, path, "controller", controllers_, missing_, ParseControllerJson);
}

std::shared_ptr<const TimelineAsset> AnimationLibrary::GetTimeline(const std::string& path) {
    return Lookup<TimelineAsset>(
        engine_, path, "timeline", timelines_, missing_, [](std::string_view text, std::string& error) {
            // Lookup holds a pointer to a non-const value, so the const that ParseTimeline adds is
            // cast off; the cache adds it again.
            return std::const_pointer_cast<TimelineAsset>(ParseTimeline(std::string(text), &error));
        });
}

std::unique_ptr<StateMachineBehaviour> AnimationLibrary::CreateBehaviour(const std::string& name) const {
    auto it = behaviours_.find(name);
    // An empty factory is treated like an unknown name, since calling an empty std::function
    // throws.
    return it == behaviours_.end() || !it->second ? nullptr : it->second();
}

}  // namespace animation
