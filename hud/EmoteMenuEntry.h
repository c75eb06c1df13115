#pragma once
// A slice of the emote wheel showing one equipped emote's picture; a slot without an emote shows
// the default icon and cannot be chosen, an emote without a picture shows it and can.
#include <memory>

#include "core/data/DataEmoteDance.h"
#include "ui/radial/RadialMenuEntry.h"

class EmoteMenuEntry : public RadialMenuEntry {
public:
    static constexpr const char* EMOTES_PATH = "Textures/Cosmetic/Emotes/{0}";

    // No emote empties the slot.
    void SetEmoteDance(std::shared_ptr<const DataEmoteDance> emote);
    const DataEmoteDance* EmoteDance() const { return emoteDance.get(); }

protected:
    void OnUpdateData() override;

private:
    std::shared_ptr<const DataEmoteDance> emoteDance;
};
