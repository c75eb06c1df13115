#pragma once
// One task the match server assigned to the local player: its game data and one step per entry
// of it. Once every step is done it raises onTaskCompleted with its id, for the player object to
// tell the server.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/data/DataTask.h"
#include "tasks/LocalPlayerTaskAction.h"

class LocalPlayerTask {
public:
    using CompletedHandler = std::function<void(int32_t taskId)>;

    explicit LocalPlayerTask(std::shared_ptr<const DataTask> taskData);
    // The map's triggers hold actions on this task's steps: it neither copies nor moves.
    LocalPlayerTask(const LocalPlayerTask&) = delete;
    LocalPlayerTask& operator=(const LocalPlayerTask&) = delete;
    ~LocalPlayerTask() { Destroy(); }

    int32_t Id() const { return id_; }
    const DataTask& Data() const { return *data_; }
    // The server's completion flag as last received; never derived from the steps.
    bool IsCompleted() const { return isCompleted_; }
    void SetIsCompleted(bool value) { isCompleted_ = value; }
    const std::vector<std::unique_ptr<LocalPlayerTaskAction>>& Actions() const { return actions_; }

    // Creates a step per entry of the data, binds each to its trigger and gives it its first
    // status: Completed for a fake task, Disabled for later steps of an ordered task, else
    // Pending.
    void InitAndHookToMap(bool isFakeTask);
    // The first Pending or InProgress step; else the first step; none without steps.
    LocalPlayerTaskAction* GetCurrentAction() const;
    int32_t GetCompletedActionsTotal() const;
    // A step just completed: unlocks the earliest disabled step, or reports the task when every
    // step is done.
    void OnActionCompleted(LocalPlayerTaskAction& action);
    // Destroys every step in order.
    void Destroy();

    // Adds a listener of onTaskCompleted.
    void SubscribeCompleted(CompletedHandler handler) {
        if (handler) onTaskCompleted_.push_back(std::move(handler));
    }

private:
    int32_t id_;
    std::shared_ptr<const DataTask> data_;
    bool isCompleted_ = false;
    std::vector<std::unique_ptr<LocalPlayerTaskAction>> actions_;
    std::vector<CompletedHandler> onTaskCompleted_;
};
