/*
 * Keeps an image showing the current user's avatar. Enabling the object or a user update reads the
 * sku again and sets isDirty; the next update turns the sku into a sprite.
 */
#include "frontend/HUDAvatarImage.h"

#include "core/EventManager.h"
#include "core/data/DataService.h"
#include "online/UserService.h"

namespace {
std::string CurrentAvatar() {
    UserService* users = UserService::Instance();
    // Without a user service the default sku stands in.
    return users ? users->GetUserAvatar() : std::string("avatar-default");
}
}  // namespace

void HUDAvatarImage::OnInit() {
    UIComponent::OnInit();
    avatarImage = GetGameObject().GetComponent<ui::Image>();
    if (ui::Image* image = avatarImage.Get()) defaultAvatarImage = image->sprite;
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(this, &HUDAvatarImage::OnUserUpdated);
        listening_ = true;
    }
}

void HUDAvatarImage::OnEnable() {
    // Enabling can come before initialisation, which has to find the image and its default sprite
    // first.
    if (!HasInitialized()) Init();
    equipedAvatar = CurrentAvatar();
    isDirty = true;
}

void HUDAvatarImage::OnUserUpdated(const UserUpdatedEvent&) {
    equipedAvatar = CurrentAvatar();
    isDirty = true;
}

void HUDAvatarImage::OnUpdate() {
    if (!isDirty) return;
    DataService* data = DataService::Instance();
    auto avatar = data ? data->GetAvatarBySku(equipedAvatar) : nullptr;
    auto sprite = avatar ? avatar->Sprite() : nullptr;
    // A missing data service, an unknown sku and an avatar without sprite all end at the default
    // sprite.
    if (ui::Image* image = avatarImage.Get()) image->sprite = sprite ? sprite : defaultAvatarImage;
    isDirty = false;
}

void HUDAvatarImage::OnDestroy() {
    UIComponent::OnDestroy();
    if (listening_ && Singleton<EventManager>::HasInstance())
        if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(this, &HUDAvatarImage::OnUserUpdated);
    listening_ = false;
}
