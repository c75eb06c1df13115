/*
 * Keeps references to sound zones and passes audio events on to them. Subscribing and
 * unsubscribing also clear out entries whose zone is gone.
 */
#include "core/audio/emitters/SFXAudioEventRelay.h"

#include <algorithm>

#include "core/audio/emitters/SFXAudio.h"

void SFXAudioEventRelay::SubscribeSFXTriggerer(SFXAudio* triggerer) {
    if (!triggerer) return;
    std::erase_if(triggerers_, [](const auto& t) { return !t; });
    // A zone listed twice would run its actions twice per event.
    for (const auto& t : triggerers_)
        if (t.Get() == triggerer) return;
    triggerers_.emplace_back(triggerer);
}

void SFXAudioEventRelay::UnSubscribeSFXTriggerer(SFXAudio* triggerer) {
    std::erase_if(triggerers_, [&](const auto& t) { return !t || t.Get() == triggerer; });
}

void SFXAudioEventRelay::TriggerAudioEvent(AudioEvents eventType) {
    // A zone's actions may subscribe or drop zones; walk a copy.
    const auto triggerers = triggerers_;
    // A zone destroyed during the walk is skipped; one subscribed during it first hears the next
    // event.
    for (const auto& t : triggerers)
        if (auto* zone = t.Get()) zone->OnAudioEventTriggered(eventType);
}

size_t SFXAudioEventRelay::SubscriberCount() const {
    return static_cast<size_t>(
        std::count_if(triggerers_.begin(), triggerers_.end(), [](const auto& t) { return !!t; }));
}
