#pragma once
// Kind marker of a prop or a picture of the theater game, with its resting place.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

enum class TheaterItemType { Ghost = 0, Bat = 1, Wolf = 2, Zombie = 3 };

class HUDTheaterItem : public engine::Component {
public:
    TheaterItemType type = TheaterItemType::Ghost;
    engine::Ref<ui::CanvasGroup> image;
    engine::Ref<ui::RectTransform> rectTransform;
    engine::Vector2 initialAnchoredPosition{0, 0};

    // Takes its rectangle and opacity group and remembers where it rests.
    void Init();
    TheaterItemType GetType() const { return type; }
    ui::CanvasGroup* GetImage() const { return image.Get(); }
    ui::RectTransform* GetRectTransform() const { return rectTransform.Get(); }
    void ReturnToInitialPosition();
};
