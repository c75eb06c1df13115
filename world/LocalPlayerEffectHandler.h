#pragma once
// Timed status effects shown over one player. Owned by the game player, which drives it.
#include <map>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

class LocalPlayerEffectHandler {
public:
    static constexpr const char* kEffectTimerName = "EffectTimer";
    // The marker's badge, showing the picture "Textures/StatusEffects/<effect name>".
    static constexpr const char* kEffectIconName = "EffectIcon";
    static constexpr const char* kIconFolder = "Textures/StatusEffects/";
    static constexpr const char* kStatusEffectTemplate = "Prefabs/Game/GamePlayerStatusEffect";

    // Effects are created under parent (the player's drawn state).
    explicit LocalPlayerEffectHandler(engine::Transform* parent);
    ~LocalPlayerEffectHandler();
    LocalPlayerEffectHandler(const LocalPlayerEffectHandler&) = delete;
    LocalPlayerEffectHandler& operator=(const LocalPlayerEffectHandler&) = delete;

    void NetworkStart() {}
    void FixedStep() {}
    // Counts every timed effect down and removes those that ran out.
    void FrameStep(float deltaTime);
    // Shows a new effect, or restarts a running one. A duration of 0 (or less) is endless.
    void EnableEffect(const std::string& name, float duration);

    bool HasEffect(const std::string& name) const;
    // Seconds left; infinity for an endless effect, 0 for none.
    float Remaining(const std::string& name) const;
    // The effect's scene object; nullptr for none (or when the template is missing).
    engine::GameObject* EffectObject(const std::string& name) const;
    size_t Count() const { return effects_.size(); }

private:
    static void ShowIcon(engine::GameObject& object, const std::string& name);
    struct Effect {
        engine::Ref<engine::GameObject> object;
        bool hadObject = false;
        float duration = 0;
        float remaining = 0;
        bool endless = false;
    };
    void Draw(const Effect& effect) const;
    engine::Ref<engine::Transform> parent_;
    std::map<std::string, Effect> effects_;
};
