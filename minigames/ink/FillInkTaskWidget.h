#pragma once
// Ink filling: drag the bottle over each empty inkwell; it pours there until the well is full,
// then straightens and can be dragged on. Every well full completes the step.
#include <vector>

#include "minigames/pieces/HUDInkFiller.h"
#include "minigames/pieces/HUDInkWell.h"
#include "platform/engine/Ref.h"
#include "tasks/LocalTaskWidget.h"

class FillInkTaskWidget : public LocalTaskWidget {
public:
    std::vector<engine::Ref<HUDInkWell>> inkWells;
    engine::Ref<HUDInkFiller> inkFiller;
    bool isCompleted = false;
    int filledWellsCount = 0;
    HUDInkWell* currentFillingWell = nullptr;

    void OnDragInkFiller();
    void OnInkWellFilled(HUDInkWell& well);

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Bind(HUDInkWell& well);
    void Unbind();

    std::vector<int> filledIds_;
    int dragId_ = 0;
    int dropId_ = 0;
    int fillingId_ = 0;
};
