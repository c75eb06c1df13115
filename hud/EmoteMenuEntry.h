#pragma once
// A slice of the emote wheel showing one equipped emote by its picture; a slot without an emote
// shows the default icon and cannot be chosen.
#include <memory>

#include "core/data/DataEmoteDance.h"
#include "ui/radial/RadialMenuEntry.h"

class EmoteMenuEntry : public RadialMenuEntry {
public:
    // "{0}" is the emote's internal name.
    static constexpr const char* EMOTES_PATH = "Textures/Cosmetic/Emotes/{0}";

    // No emote empties the slot.
    void SetData(std::shared_ptr<const DataEmoteDance> emote);
    const DataEmoteDance* EmoteDance() const { return emote.get(); }

protected:
    void OnUpdateData() override;

private:
    std::shared_ptr<const DataEmoteDance> emote;
};
