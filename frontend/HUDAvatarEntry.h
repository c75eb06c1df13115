/*
 * Declares a chooser entry that draws shared, read-only avatar data. Its owner supplies data,
 * selection and callback, and changes appear on the next update instead of inside the setters.
 */
#pragma once
// One avatar of the avatar chooser; a locked one is dimmed and cannot be chosen.
#include <functional>
#include <memory>
#include <string>

#include "core/data/DataAvatar.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/UIComponent.h"

// Values count up from zero, with Count last as their number, so a new flag goes before it.
enum class AvatarEntryFlags {
    Data = 0,
    Count = 1,
};

class HUDAvatarEntry : public UIComponentOf<AvatarEntryFlags> {
public:
    static constexpr float kLockedAlpha = 0.6f;

    std::shared_ptr<const DataAvatar> avatarData;
    engine::Ref<ui::Button> button;
    engine::Ref<ui::Image> selectedImage;
    engine::Ref<ui::Image> avatarImage;
    // The picture found at initialisation, used when an avatar has no sprite.
    std::shared_ptr<render::Sprite> defaulSprite;
    bool isSelected = false;
    std::function<void(const std::string& sku)> onSelected;

    void OnInit() override;
    void SetAvatarData(std::shared_ptr<const DataAvatar> data);
    void SetSelected(bool selected);
    void SetOnSelected(std::function<void(const std::string&)> callback) { onSelected = std::move(callback); }
    void Show(bool skipAnimation) override;
    void Render();
    // Changes only the alpha; the button stays as it was, and the next render sets the alpha
    // again.
    void BlockEntry() { SetAlpha(kLockedAlpha); }
    void OnTriggerSelected();

protected:
    void OnUpdate() override;
};
