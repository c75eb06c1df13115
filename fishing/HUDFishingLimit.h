#pragma once
// The fishing HUD's counter of fish stacks against the basket's limit, never below the default
// basket's limit.
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"
#include "ui/UIComponent.h"

struct LocalPlayerFishingUpdatedEvent;

class HUDFishingLimit : public UIComponent {
public:
    static constexpr const char* LIMIT_FORMAT = "{0}/{1}";
    static constexpr int kDefaultBasketId = 37;

    engine::Ref<ui::Text> limitText;
    int defaultFishingLimit = 6;

    void OnInit() override;
    void SetLimit(int currentValue, int limit);

protected:
    void OnDestroy() override;

private:
    void OnFishingUpdated(const LocalPlayerFishingUpdatedEvent& e);
};
