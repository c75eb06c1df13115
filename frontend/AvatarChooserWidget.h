/*
 * Holds the chooser's state between renders: the grid's parent, the entries made so far and the
 * marked avatar.
 */
#pragma once
// The avatar chooser: the game data's profile avatars in a grid.
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "ui/UIPopup.h"

class HUDAvatarEntry;

class AvatarChooserWidget : public UIPopup {
public:
    engine::Ref<engine::Transform> entriesContiner;
    // Grows in CreateEntry and is indexed in step with the avatar list by Render.
    std::vector<engine::Ref<HUDAvatarEntry>> entries;
    std::string currentAvatar;

    void OnInit() override;
    void Render();
    HUDAvatarEntry* CreateEntry();
    void OnSelectAvatar(const std::string& sku);

protected:
    void OnOpen() override;
    void OnPopupUpdate() override {}
};
