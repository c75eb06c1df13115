/*
 * Looks up the service on each call and ignores the request when there is none.
 */
#include "core/HapticsService.h"

void PlayHaptic(haptics::HapticType type) {
    if (auto* service = HapticsService::Instance()) service->Play(type);
}
