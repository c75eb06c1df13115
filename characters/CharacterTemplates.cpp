/*
 * Registers what characters need before they can be created: the shading model, the object
 * templates, and the asset loaders for expression sets and animation clips. Templates go to the
 * engine and loaders to the asset manager, so the asset manager must exist before Register is
 * called for the loaders to be set. Body clips are entered in the animation library by path, and
 * the clip loader later answers requests from that library.
 */
#include "characters/CharacterTemplates.h"

#include <string>

#include "characters/BodyAnimator.h"
#include "platform/animation/AnimationLibrary.h"
#include "characters/CharacterBodyTemplates.h"
#include "characters/CharacterShading.h"
#include "characters/CosmeticModelTemplates.h"
#include "characters/PetTemplates.h"
#include "characters/PreviewTemplates.h"
#include "characters/ScriptableExpressionSet.h"
#include "core/Logger.h"
#include "core/assets/AssetManager.h"
#include "characters/CharacterBody.h"
#include "characters/LocalFishRenderer.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/engine/Engine.h"

namespace {

// The path is both the clip's name and its key in the library, so it must match the path that
// callers ask for.
struct ClipEntry {
    const char* path;
    float length;
};

// The body clips without a packaged file, with their lengths; the emote dances are packaged
// under Animations/Emotes/ and load from there.
constexpr ClipEntry kClips[] = {
    {"Animations/Locomotion/Idle/character_idle", 2.0f},
    {"Animations/Locomotion/Idle/character_idle_fishing", 2.0f},
    {"Animations/Locomotion/Run/character_run", 0.8f},
    {"Animations/Locomotion/Run/character_run_fishing", 0.8f},
    {"Animations/Vents/map-spaceship/VentJumpSpaceship", 0.6f},
    {"Animations/Vents/map-spaceship/VentExitSpaceship", 0.6f},
    {"Animations/Vents/map-hauntedmansion/VentBroomMansion", 0.6f},
    {"Animations/Vents/map-hauntedmansion/VentExitMansion", 0.6f},
};

// The fish a player holds up when releasing a catch: a body renderer the catch colours.
void BuildReleasedFish(engine::GameObject& root) {
    // Body hangs under the root with a local offset, so whoever places the root moves the fish
    // with it.
    engine::GameObject* body = engine::GameObject::Create("Body", &root.GetTransform());
    body->GetTransform().SetLocalPosition({0.25f, 1.1f, -0.1f});
    auto* sprite = body->AddComponent<render::SpriteRenderer>();
    sprite->color = {0.55f, 0.7f, 0.85f, 1};
    sprite->size = {0.45f, 0.2f};
    body->AddComponent<LocalFishRenderer>();
}

}  // namespace

void CharacterTemplates::Register(engine::Engine& e) {
    CharacterShading::Install(e);
    // A template registered earlier under this name is kept.
    if (!e.HasTemplate(CharacterBody::kReleasedFish))
        e.RegisterTemplate(CharacterBody::kReleasedFish, BuildReleasedFish);
    CharacterBodyTemplates::Register(e);
    CosmeticModelTemplates::Register(e);
    PetTemplates::Register(e);
    PreviewTemplates::Register(e);
    auto* assets = AssetManager::Instance();
    // Without an asset manager the templates above are still registered, but neither the loaders
    // nor the body clips are.
    if (!assets) return;
    assets->RegisterLoader<ScriptableExpressionSet>(
        [](const AssetReader& reader, std::string_view path) -> std::shared_ptr<ScriptableExpressionSet> {
            auto bytes = reader.LoadBytes(path);
            // Unreadable bytes give null without a message here; LoadSet logs the path for its
            // callers. A parse failure is logged below, since only this place knows the reason.
            if (!bytes) return nullptr;
            // Views the loaded bytes as text without copying them, so bytes has to stay alive
            // while Parse runs.
            auto set = ScriptableExpressionSet::Parse(
                std::string_view(reinterpret_cast<const char*>(bytes.Value().data()), bytes.Value().size()));
            if (!set.IsOk()) {
                Logger::Error("Unable to read {0}: {1}", std::string(path), set.Error());
                return nullptr;
            }
            return set.Value();
        });
    // Clips come from the animation library, where the body clips are registered by path.
    auto& library = animation::AnimationLibrary::Of(e);
    // Each clip carries only a name and a length.
    for (const ClipEntry& entry : kClips) {
        auto clip = std::make_shared<animation::AnimationClip>();
        clip->name = entry.path;
        clip->length = entry.length;
        library.RegisterClip(entry.path, clip);
    }
    // Ignores the reader: a clip request is answered by the library, so clips are asked for
    // through the asset manager like other assets.
    assets->RegisterLoader<animation::AnimationClip>(
        [](const AssetReader&, std::string_view path) -> std::shared_ptr<animation::AnimationClip> {
            // Looks the engine up at load time instead of capturing e, so the stored loader holds
            // no reference to an engine that may be gone.
            engine::Engine* engine = engine::Engine::CurrentOrNull();
            if (!engine) return nullptr;
            // The loader's type asks for a non-const pointer. The cast copies no clip and shares
            // ownership with the library's pointer, so a change made through the result would
            // reach other holders too.
            return std::const_pointer_cast<animation::AnimationClip>(
                animation::AnimationLibrary::Of(*engine).GetClip(std::string(path)));
        });
}
