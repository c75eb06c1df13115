#pragma once
// The basket of the toy game: tells whether a toy is over its entry zone and drops toys in,
// each falling to the bottom of its inside at a random x.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

class HUDToy;

class HUDToysBasket : public engine::Component {
public:
    static constexpr const char* BASKET_DROP_SFX = "Sounds/SFX/Minigames/Mansion/SFX_DropBasket";
    static constexpr const char* BASKET_DROP_VFX = "Prefabs/VFX/UI/BasketDropVFX";

    float insideXOffset = 0.5f;
    float yDropPos = -54;
    engine::Ref<ui::RectTransform> dropZone;
    engine::Ref<ui::RectTransform> insideContainer;
    engine::Ref<ui::RectTransform> rectTransform;
    std::vector<tween::TweenPtr> dropTweens;

    void OnSetUp();
    ui::RectTransform* GetDropZone() const { return dropZone.Get(); }
    bool IsInEntryZone(const HUDToy* toy) const;
    void DropInBasket(HUDToy& toy);
    float GetRandomXInInsideContainer();
};
