#pragma once
// Take a crashed satellite apart in order: unscrew the outer component, unplug its connector,
// unscrew the inner case, then pull out the data card.
#include <vector>

#include "minigames/satellite/CrashedSateliteDraggablePart.h"
#include "minigames/satellite/CrashedSateliteScrew.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tasks/LocalTaskWidget.h"
#include "ui/tweens/GraphicFader.h"

class CrashedSateliteTaskWidget : public LocalTaskWidget {
public:
    static constexpr const char* kCaseSound = "Sounds/SFX/Minigames/Spaceship/SFX_DissassemblyCase";

    float screwDuration = 3;
    float componentsSnapDistance = 30;
    engine::Vector2 screwProgressBarMobileSize{1, 1};
    engine::Ref<CrashedSateliteScrew> componentAScrew;
    engine::Ref<CrashedSateliteDraggablePart> connection;
    engine::Ref<ui::RectTransform> connectionDragTarget;
    engine::Ref<GraphicFader> componentAFader;
    std::vector<engine::Ref<CrashedSateliteScrew>> componentBScrews;
    engine::Ref<GraphicFader> componentBFader;
    engine::Ref<CrashedSateliteDraggablePart> dataCard;
    engine::Ref<ui::RectTransform> dataCardDragTarget;
    engine::Ref<ui::Image> progressBarFill;
    engine::Ref<ui::RectTransform> progressBarContainer;

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnShown() override;
    void OnDestroy() override;

private:
    struct ScrewListeners {
        engine::Ref<CrashedSateliteScrew> screw;
        int start = 0, turn = 0, release = 0, complete = 0;
    };
    void Subscribe(CrashedSateliteScrew& screw, bool componentA);
    void OnScrewStart(CrashedSateliteScrew& screw);
    void OnScrewTurn(CrashedSateliteScrew& screw);
    void OnScrewRelease(CrashedSateliteScrew& screw);
    void OnComponentAScrewDone(CrashedSateliteScrew& screw);
    void OnComponentBScrewDone(CrashedSateliteScrew& screw);
    void OnConnectionUnplugged(HUDDraggeableItem& part);
    void OnDataCardExtracted(HUDDraggeableItem& part);
    void ShowBar(bool on);
    void SetFill(float value);
    void CatchBounds();
    std::vector<ScrewListeners> screwListeners_;
    int connectionListener_ = 0, cardListener_ = 0, sizeListener_ = -1;
};
