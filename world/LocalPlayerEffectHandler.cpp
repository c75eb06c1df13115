/*
 * Keeps named status effects in a map and counts the timed ones down, each with a scene marker
 * where one could be made. EnableEffect adds or restarts an entry, FrameStep drains and removes
 * entries, and both use Draw to put the time left on the marker. Nothing advances unless the owner
 * calls FrameStep. An entry that never got a marker still counts down, but one whose marker was
 * destroyed elsewhere is dropped.
 */
#include "world/LocalPlayerEffectHandler.h"

#include <algorithm>
#include <limits>

#include "core/assets/AssetManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "world/PlayerStatusEffect.h"

LocalPlayerEffectHandler::LocalPlayerEffectHandler(engine::Transform* parent) : parent_(parent) {}

LocalPlayerEffectHandler::~LocalPlayerEffectHandler() {
    for (auto& [name, effect] : effects_)
        if (auto* object = effect.object.Get()) engine::Destroy(object);
}

// Restarting keeps the existing marker and replaces the times without adding them: an effect with
// 3 s left, enabled again for 5, has 5 s left.
void LocalPlayerEffectHandler::EnableEffect(const std::string& name, float duration) {
    const bool endless = !(duration > 0);  // NaN included
    auto it = effects_.find(name);
    if (it == effects_.end()) {
        // A live parent supplies its engine and a destroyed one supplies none. A handler built
        // with a null parent uses the current engine and creates the marker without a parent.
        Effect effect;
        // A parent that has gone takes no new effect objects; the effect still counts down.
        engine::Engine* engine = parent_            ? &parent_->GetGameObject().GetEngine()
                                 : parent_.WasSet() ? nullptr
                                                    : engine::Engine::CurrentOrNull();
        if (engine) {
            engine::GameObject* object = engine->Instantiate(kStatusEffectTemplate, parent_.Get());
            if (object) {
                if (auto* status = object->GetComponentInChildren<PlayerStatusEffect>(true)) status->effectName = name;
                ShowIcon(*object, name);
                effect.object = object;
                // Lets FrameStep tell a marker that was destroyed from one that never existed.
                effect.hadObject = true;
            }
        }
        it = effects_.emplace(name, std::move(effect)).first;
    }
    Effect& effect = it->second;
    effect.endless = endless;
    effect.duration = endless ? 0 : duration;
    effect.remaining = effect.duration;
    Draw(effect);
}

void LocalPlayerEffectHandler::ShowIcon(engine::GameObject& object, const std::string& name) {
    engine::Transform* icon = object.GetTransform().Find(kEffectIconName);
    auto* sprite = icon ? icon->GetGameObject().GetComponent<render::SpriteRenderer>() : nullptr;
    auto* assets = AssetManager::Instance();
    if (sprite && assets) sprite->sprite = assets->GetAsset<render::Sprite>(kIconFolder + name);
}

void LocalPlayerEffectHandler::FrameStep(float deltaTime) {
    // Erasing returns the next entry, so the loop advances by hand only for entries that stay.
    for (auto it = effects_.begin(); it != effects_.end();) {
        Effect& effect = it->second;
        if (effect.hadObject && !effect.object) {  // destroyed with its parent
            it = effects_.erase(it);
            continue;
        }
        if (!effect.endless) {
            effect.remaining -= deltaTime;
            // An effect that reaches exactly 0 ends in this step, so a timed entry that survives
            // always has time left to draw.
            if (effect.remaining <= 0) {
                if (auto* object = effect.object.Get()) engine::Destroy(object);
                it = effects_.erase(it);
                continue;
            }
            Draw(effect);
        }
        ++it;
    }
}

// The fill shrinks while the arc grows: with 3 of 12 s left the fill is 0.25 and the arc (1 -
// 0.25) * 360 = 270 degrees. An endless effect keeps a fill of 1 and its arc is left untouched.
void LocalPlayerEffectHandler::Draw(const Effect& effect) const {
    auto* object = effect.object.Get();
    if (!object) return;
    if (auto* status = object->GetComponentInChildren<PlayerStatusEffect>(true))
        status->fill = effect.endless || effect.duration <= 0 ? 1.0f : effect.remaining / effect.duration;
    // The radial timer's arc grows from 0 to 360 degrees as the effect runs out.
    if (effect.endless || effect.duration <= 0) return;
    if (engine::Transform* timer = object->GetTransform().Find(kEffectTimerName))
        if (auto* sprite = timer->GetGameObject().GetComponent<render::SpriteRenderer>()) {
            render::MaterialPropertyBlock block;
            sprite->GetPropertyBlock(block);
            const float left = std::clamp(effect.remaining / effect.duration, 0.0f, 1.0f);
            block.SetFloat("_Arc1", (1 - left) * 360);
            sprite->SetPropertyBlock(block);
        }
}

bool LocalPlayerEffectHandler::HasEffect(const std::string& name) const { return effects_.count(name) != 0; }

// Endless entries store a remaining time of 0, so they are answered separately; otherwise they
// would look the same as a missing effect.
float LocalPlayerEffectHandler::Remaining(const std::string& name) const {
    auto it = effects_.find(name);
    if (it == effects_.end()) return 0;
    return it->second.endless ? std::numeric_limits<float>::infinity() : it->second.remaining;
}

engine::GameObject* LocalPlayerEffectHandler::EffectObject(const std::string& name) const {
    auto it = effects_.find(name);
    return it == effects_.end() ? nullptr : it->second.object.Get();
}
