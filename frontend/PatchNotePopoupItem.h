/*
 * Holds a copy of one notes item beside the widgets that display it. SetItem only stores the copy,
 * so Render has to follow before the texts change; the picture arrives separately through
 * SetTextureIntoImage.
 */
#pragma once
// One entry of the patch notes.
#include <memory>

#include "online/records/ApiPatchNoteItem.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class PatchNotePopoupItem : public engine::Component {
public:
    engine::Ref<ui::Text> titleEntry;
    engine::Ref<ui::Text> descriptionEntry;
    engine::Ref<ui::Image> imageEntry;
    engine::Ref<engine::GameObject> chargingPlaceholder;
    ApiPatchNoteItem item;

    void SetItem(const ApiPatchNoteItem& value) { item = value; }
    void Render();
    void SetTextureIntoImage(std::shared_ptr<const render::Texture> texture);
};
