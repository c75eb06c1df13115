#pragma once
// A character of the menu room in a fixed outfit, standing by one of the room's objects: it
// dances a wave as the avatar comes near or leaves, greets and glows while it is the avatar's
// target, and plays its sound when used.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/data/DataCosmetic.h"
#include "core/data/DataCosmeticGender.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class CharacterBody;
class InteractableActor;
class MenuInteractableObject;
class MeshHighlighter;
class SortableRenderer;

class InteractableNPC : public engine::Component {
public:
    static constexpr const char* kBodyTemplate = "Prefabs/Character/BodyBase/CharacterBody";
    static constexpr const char* kSoundPath = "Sounds/SFX/{0}";
    static constexpr const char* kOutlineColor = "#FFE577";
    static constexpr int32_t kRangeDance = 2;
    static constexpr int32_t kGreetingDance = 11;

    DataCosmeticGender currentGender = DataCosmeticGender::Male;
    std::vector<int32_t> outfitIds;
    std::string onInteracctionSFX;
    std::vector<std::shared_ptr<const DataCosmetic>> outfitCosmetics;
    engine::Ref<CharacterBody> characterBody;
    engine::Ref<MenuInteractableObject> interactableObject;
    engine::Ref<SortableRenderer> sortableRenderer;
    engine::Ref<MeshHighlighter> highlighter;
    bool isInRange = false;
    bool isInActionRange = false;
    bool isDirty = false;

    void SetOutfit(std::vector<int32_t> ids);
    void SetOutline(bool state);
    void Init();

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void ApplyOutfit();
    void OnRangeHighlight(bool active);
    void OnActionHighlight(bool active);
    void OnUse();
};
