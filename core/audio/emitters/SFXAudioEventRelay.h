#pragma once
// Hands audio events to the subscribed sound zones, in subscription order.
#include <vector>

#include "core/Singleton.h"
#include "core/audio/emitters/AudioEvents.h"
#include "platform/engine/Ref.h"

class SFXAudio;

class SFXAudioEventRelay : public Singleton<SFXAudioEventRelay> {
public:
    // Adds a zone once.
    void SubscribeSFXTriggerer(SFXAudio* triggerer);
    void UnSubscribeSFXTriggerer(SFXAudio* triggerer);
    // Calls OnAudioEventTriggered on every subscribed zone that still exists.
    void TriggerAudioEvent(AudioEvents eventType);
    size_t SubscriberCount() const;

private:
    std::vector<engine::Ref<SFXAudio>> triggerers_;
};
