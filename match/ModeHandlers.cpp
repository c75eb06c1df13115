/*
 * Chooses the handler object for a game mode, and stops the operation still running in the shared
 * runner data when a handler is disposed.
 */
#include "match/ModeHandlers.h"

#include "match/GameRunner.h"

void BaseModeHandler::Dispose() {
    if (!data || !data->isOperationRunning) return;
    // Cleared before Stop, so code run by the stop already sees no running operation, and a
    // repeated Dispose returns at the check above.
    data->isOperationRunning = false;
    if (data->runningOperation) data->runningOperation->Stop();
    data->runningOperation.reset();
}

std::unique_ptr<IModeHandler> CreateModeHandler(GameMode mode, GameRunner* runner, GameRunnerData* data) {
    switch (mode) {
        case GameMode::Core:
            return std::make_unique<CoreModeHandler>(runner, data);
        case GameMode::HideAndSeek:
            return std::make_unique<HideAndSeekModeHandler>(runner, data);
        case GameMode::Hangout:
            return std::make_unique<HangoutModeHandler>(runner, data);
        case GameMode::Fishing:
            return std::make_unique<FishingModeHandler>(runner, data);
    }
    // Reached for a byte that names no enumerator.
    return std::make_unique<UnknownModeHandler>(runner, data, mode);
}
