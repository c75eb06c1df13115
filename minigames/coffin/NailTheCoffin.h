#pragma once
// Coffin nailing repair: tap every nail its number of times; the coffin jolts under each blow,
// harder when a nail goes home.
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Image.h"
#include "tasks/click/ClickElementsTasSabotagekWidget.h"

class NailTheCoffin : public ClickElementsTasSabotagekWidget {
public:
    static constexpr engine::Vector3 kTapJolt{0, -7.5f, 0};
    static constexpr engine::Vector3 kNailJolt{0, -20, 0};

    engine::Ref<ui::Image> coffinImage;

    void OnClickElement() override;
    void CheckCompletedTask() override;

protected:
    void OnSetup() override;

private:
    void Jolt(engine::Vector3 punch);
};
