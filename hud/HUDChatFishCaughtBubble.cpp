/*
 * Adds a fish picture and a maximum-weight badge to the chat bubble and replaces its placement and
 * animation. Init finds the child objects and stores the resting scale, SetFishData fills them,
 * and the sequence grows the bubble to that scale, holds it and shrinks it away.
 */
#include "hud/HUDChatFishCaughtBubble.h"

#include "core/CompositeFormat.h"
#include "core/TransformExtensions.h"
#include "core/assets/AssetManager.h"
#include "core/serialization/JsonEnum.h"
#include "platform/render/Sprite.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

void HUDChatFishCaughtBubble::Init() {
    HUDChatMessageBubble::Init();
    // Runs once per object: bubbles come from a pool and end at scale zero, so reading the scale
    // again on reuse could store zero.
    if (fishInitialized_) return;
    fishInitialized_ = true;
    if (engine::Transform* t = TransformExtensions::FindRecursive(&GetTransform(), "FishImage"))
        fishRenderer = t->GetGameObject().GetComponent<render::SpriteRenderer>();
    if (engine::Transform* t = TransformExtensions::FindRecursive(&GetTransform(), "MaxWeight"))
        maxWeightGameObject = &t->GetGameObject();
    initialScale = GetTransform().LocalScale();
}

void HUDChatFishCaughtBubble::SetFishData(const DataFishingItem* fishItem, bool maxWeigh) {
    Init();
    render::SpriteRenderer* picture = fishRenderer.Get();
    if (!fishItem || !picture) return;
    // A sprite that fails to load leaves the picture as it was; the badge is still set.
    if (AssetManager* assets = AssetManager::Instance())
        if (auto sprite = assets->GetAsset<render::Sprite>(
                StringFormat(kFishPicture, std::string(EnumName(fishItem->type)), fishItem->internalName)))
            picture->sprite = sprite;
    if (engine::GameObject* badge = maxWeightGameObject.Get()) badge->SetActive(maxWeigh);
}

void HUDChatFishCaughtBubble::UpdateLayout() {
    GetTransform().SetLocalPosition({messageOffset, bubbleInitialPosition.y, bubbleInitialPosition.z});
    isDirty = false;
}

tween::SequencePtr HUDChatFishCaughtBubble::GetAnimatioSequence() {
    engine::Transform* t = &GetTransform();
    t->SetLocalScale({0, 0, 0});
    auto in = tween::LocalScale(t, initialScale, 0.4f);
    in->SetEase(tween::Ease::OutBack);
    auto out = tween::LocalScale(t, engine::Vector3{0, 0, 0}, 0.4f);
    out->SetEase(tween::Ease::OutExpo);
    auto seq = tween::NewSequence();
    seq->Append(in);
    // The whole run lasts animDuration plus 0.8 s, 0.4 s for each scale change.
    seq->AppendInterval(animDuration);
    seq->Append(out);
    return seq;
}
