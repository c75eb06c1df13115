#include "hud/SpriteDisplacer.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/CameraFacing.h"
#include "platform/tween/TransformTweens.h"

void SpriteDisplacer::PlayFall(std::function<void()> onLanded) {
    engine::Transform& t = GetTransform();
    if (fall_) fall_->Kill(true);
    if (!restKnown_) {
        rest_ = t.LocalPosition();
        restKnown_ = true;
    }
    // From above in its own plane: along its up, which a mark facing the camera has turned to the
    // screen's up, so the fall is seen and not along the view.
    if (auto* facing = GetGameObject().GetComponent<render::CameraFacing>()) facing->Face();
    t.SetLocalPosition(rest_ + t.LocalRotation() * engine::Vector3{0, fallHeight, 0});
    auto fall = tween::LocalMove(&t, rest_, fallSeconds);
    fall->SetEase(tween::Ease::InQuad);
    engine::Ref<SpriteDisplacer> self(this);
    fall->OnComplete([self, onLanded = std::move(onLanded)] {
        if (SpriteDisplacer* d = self.Get()) d->fall_.reset();
        if (onLanded) onLanded();
    });
    fall_ = fall;
}

void SpriteDisplacer::OnDisable() {
    // A pooled tombstone put away mid-fall rests where it belongs.
    if (fall_) {
        auto running = fall_;
        fall_.reset();
        running->Kill(false);
    }
    if (restKnown_) GetTransform().SetLocalPosition(rest_);
}
