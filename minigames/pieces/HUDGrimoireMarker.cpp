/*
 * Pairs a marker with a key by equal colour codes and fades its picture through fadeOutTween,
 * while ResetMarker makes it opaque again.
 */
#include "minigames/pieces/HUDGrimoireMarker.h"

#include "minigames/pieces/HUDGrimoireKey.h"
#include "minigames/pieces/ImageFadeOut.h"

bool HUDGrimoireMarker::MatchesKey(const HUDGrimoireKey& key) const { return key.GetColorCode() == colorCode; }

void HUDGrimoireMarker::FadeOut() { ImageFadeOut::Start(fadeOutTween, renderer.Get()); }

void HUDGrimoireMarker::TryKillFadeOut() { ImageFadeOut::Complete(fadeOutTween); }

void HUDGrimoireMarker::ResetMarker() {
    if (auto* image = renderer.Get()) image->SetAlpha(1);
}
