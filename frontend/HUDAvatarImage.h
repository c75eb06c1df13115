/*
 * Declares an image component that stores the avatar's sku and defers the sprite lookup to its
 * update.
 */
#pragma once
// The current avatar wherever it is placed; follows every user update.
#include <memory>
#include <string>

#include "online/UserUpdatedEvent.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "ui/UIComponent.h"

class HUDAvatarImage : public UIComponent {
public:
    engine::Ref<ui::Image> avatarImage;
    // The sprite the image had at initialisation, kept as the fallback.
    std::shared_ptr<render::Sprite> defaultAvatarImage;
    std::string equipedAvatar;
    // Set when equipedAvatar was read again and the image has yet to follow.
    bool isDirty = false;

    void OnInit() override;

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnUserUpdated(const UserUpdatedEvent& e);
    bool listening_ = false;
};
