#pragma once
// A decorative door beside an interactable: it opens while its interactable is the local
// player's target and closes when it stops being the target or leaves the player's range.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}
namespace render {
class SpriteRenderer;
}
namespace tween {
class Sequence;
}
class InteractableObject;
class InteractableActor;
class MaterialValueAnim;

class InteractableDoor : public engine::Component {
public:
    static constexpr float kScaleSeconds = 0.2f;
    static constexpr float kFadeSeconds = 0.1f;
    static constexpr float kFadeDelay = 0.1f;

    engine::Ref<render::SpriteRenderer> doorSprite;
    engine::Ref<MaterialValueAnim> doorVFXAnim;
    engine::Ref<engine::GameObject> doorVFXObj;
    bool isInitialized = false;
    std::shared_ptr<tween::Sequence> openSequence;
    std::shared_ptr<tween::Sequence> closeSequence;
    float initialSize = 1;
    bool isOpen = true;
    engine::Ref<InteractableObject> interactableObject;

    void Open();
    void Close();

protected:
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Initialize();
    void StopSequences();
    void Unhook();
    void SetSpriteAlpha(float alpha);
    void SetSpriteWidth(float x);
    float SpriteAlpha() const;
    float SpriteWidth() const;
    bool hooked_ = false;
};
