#pragma once
// Asks the player to confirm buying a pack for coins or gems: its picture, name and description.
#include <string>

#include "meta/ShopBuyPopup.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/PopupRequests.h"
#include "ui/tweens/FlipObject.h"

class ShopBuyPackPopup : public ShopBuyPopup<PopupBuyPackEvent> {
public:
    void OnInit() override;

    engine::Ref<ui::Text> packNameText;
    engine::Ref<ui::Text> packDescriptionText;
    engine::Ref<ui::Image> packImage;
    // The two-faced card on "Popup" (may be absent).
    engine::Ref<FlipObject> flipObject;
    std::string packSku;

protected:
    void SetBuyPopup(const PopupBuyPackEvent& e) override { packSku = e.packSku; }
    void Render() override;
};
