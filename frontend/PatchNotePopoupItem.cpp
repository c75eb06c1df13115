/*
 * Writes the stored notes item into its text widgets and, when a texture is supplied, shows it in
 * place of the placeholder.
 */
#include "frontend/PatchNotePopoupItem.h"

#include "platform/render/Sprite.h"

void PatchNotePopoupItem::Render() {
    if (ui::Text* t = titleEntry.Get()) t->SetText(item.title);
    if (ui::Text* d = descriptionEntry.Get()) d->SetText(item.description);
}

void PatchNotePopoupItem::SetTextureIntoImage(std::shared_ptr<const render::Texture> texture) {
    // Without a texture the placeholder stays as it is.
    if (!texture) return;
    // The sprite covers the full texture: 256 by 128 pixels gives the rectangle 0, 0, 256, 128.
    const engine::Rect whole{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    if (ui::Image* image = imageEntry.Get()) {
        image->sprite = render::Sprite::Create(texture, whole, {0, 0});
        image->GetGameObject().SetActive(true);
    }
    if (engine::GameObject* placeholder = chargingPlaceholder.Get()) placeholder->SetActive(false);
}
