#include "hud/SpriteDisplacer.h"

#include "platform/engine/Transform.h"
#include "platform/tween/TransformTweens.h"

void SpriteDisplacer::PlayFall(std::function<void()> onLanded) {
    engine::Transform& t = GetTransform();
    if (fall_) fall_->Kill(true);
    if (!restKnown_) {
        rest_ = t.LocalPosition();
        restKnown_ = true;
    }
    t.SetLocalPosition(rest_ + engine::Vector3{0, fallHeight, 0});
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
