/*
 * Registers templates built in code for the item previews and for things shown with them. The
 * preview kinds share BuildPreview, which lays out the same tree for each and varies only in the
 * component type P and the optional tilt, then hands the stage, camera and image to the component.
 * The dummy head, the fake character and the rarity effects have short builders of their own.
 * Register stores builders; the objects are made when the engine runs one.
 */
#include "characters/PreviewTemplates.h"

#include <functional>
#include <string>

#include "characters/CharacterBody.h"
#include "characters/CharacterRig.h"
#include "characters/CosmeticPreview.h"
#include "characters/FakeCharacterPreview.h"
#include "characters/PetPreview.h"
#include "core/pools/PoolableObject.h"
#include "platform/engine/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "ui/tweens/UITiltObject.h"

namespace {

using engine::GameObject;

// Anchors on opposite corners with zero offsets make the rect fill its parent and follow the
// parent's size.
ui::RectTransform* Stretch(GameObject& go) {
    auto* rect = go.AddComponent<ui::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    return rect;
}

// P must be a component with targetStage, targetCamera and targetImage fields that accept these
// parts. The image is laid out as interface, while the camera and the item parent sit together
// under "Stage".
template <class P>
void BuildPreview(GameObject& root, bool tilt) {
    root.AddComponent<ui::RectTransform>()->SetSizeDelta({300, 300});
    root.AddComponent<ui::CanvasGroup>();
    root.AddComponent<PoolableObject>();
    GameObject* imageObject = GameObject::Create("Image", &root.GetTransform());
    Stretch(*imageObject);
    auto* image = imageObject->AddComponent<ui::RawImage>();
    GameObject* stage = GameObject::Create("Stage", &root.GetTransform());
    GameObject* cameraObject = GameObject::Create("Camera", &stage->GetTransform());
    // The orthographic view draws an item equally large at any depth, so the ten units only need
    // to keep the camera clear of the item.
    cameraObject->GetTransform().SetLocalPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<render::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 1.5f;
    camera->backgroundColor = {0.2f, 0.22f, 0.3f, 1};
    GameObject* parent = GameObject::Create("ItemParent", &stage->GetTransform());
    if (tilt) {
        auto* tilter = GameObject::Create("Tilt", &root.GetTransform())->AddComponent<UITiltObject>();
        // The tilter sits under the interface root but turns the item parent, so the item rotates
        // while the camera, a sibling, stays still.
        tilter->SetObjectToRotate(parent);
    }
    auto* preview = root.AddComponent<P>();
    // The targets are filled in after the component has been added, so P's constructor cannot rely
    // on them.
    preview->targetStage = &stage->GetTransform();
    preview->targetCamera = camera;
    preview->targetImage = image;
}

struct Rarity {
    const char* name;
    engine::Color color;
};

// The name becomes the last part of the template path, so renaming a row moves its effect to
// another path. An alpha of 0.5 keeps each tint half transparent.
constexpr Rarity kRarities[] = {
    {"Common", {0.7f, 0.7f, 0.7f, 0.5f}}, {"Uncommon", {0.3f, 0.8f, 0.3f, 0.5f}}, {"Rare", {0.2f, 0.5f, 1, 0.5f}},
    {"Epic", {0.65f, 0.3f, 0.9f, 0.5f}},  {"Legendary", {1, 0.7f, 0.1f, 0.5f}},
};

}  // namespace

void PreviewTemplates::Register(engine::Engine& e) {
    auto add = [&e](const std::string& path, engine::Engine::TemplateBuilder b) {
        // The first registration of a path wins, so a template set up earlier is not replaced.
        if (!e.HasTemplate(path)) e.RegisterTemplate(path, std::move(b));
    };
    add("Prefabs/UI/Previews/CosmeticPreview", [](GameObject& r) { BuildPreview<CosmeticPreview>(r, false); });
    add("Prefabs/UI/Previews/ThumbnailPreview", [](GameObject& r) { BuildPreview<ThumbnailPreview>(r, true); });
    add("Prefabs/UI/Previews/EmotePreview", [](GameObject& r) { BuildPreview<EmotePreview>(r, false); });
    // Differs from the emote entry by path alone; both use the EmotePreview component.
    add("Prefabs/UI/Previews/DancePreview", [](GameObject& r) { BuildPreview<EmotePreview>(r, false); });
    add("Prefabs/UI/Previews/OutfitPreview", [](GameObject& r) { BuildPreview<OutfitPreview>(r, false); });
    add("Prefabs/UI/Previews/PetPreview", [](GameObject& r) { BuildPreview<PetPreview>(r, false); });
    add(CosmeticPreview::kDummyHead, [](GameObject& root) {
        root.AddComponent<PoolableObject>();
        // AddPart needs the rig, so the skeleton is built first, even though the part names only
        // the "Head" bone.
        engine::Transform* rig = CharacterRig::BuildSkeleton(root.GetTransform());
        CharacterRig::AddPart(root.GetTransform(), "dummy_head", *rig, {"Head"}, {{0, 0.2f, 0}, {0.44f, 0.44f, 0.4f}},
                              {0.96f, 0.8f, 0.66f, 1}, false, 1);
    });
    add(FakeCharacterPreview::kFakeCharacter, [](GameObject& root) {
        root.AddComponent<PoolableObject>();
        root.AddComponent<CharacterBody>();
    });
    for (const Rarity& rarity : kRarities)
        add(std::string("Prefabs/VFX/UI/RarityVFX/") + rarity.name, [rarity](GameObject& root) {
            Stretch(root);
            root.AddComponent<ui::Image>()->color = rarity.color;
        });
}
