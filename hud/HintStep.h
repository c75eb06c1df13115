#pragma once
// One hint bubble of a tutorial, shown until its own completion condition holds.
#include "ui/UIComponent.h"

class HintSystem;

class HintStep : public UIComponent {
public:
    void SetHintSystem(HintSystem* system) { hintSystem = system; }
    // Starts waiting for the step's completion; IsCompleted then says when it is done.
    virtual void WaitForCompletion();
    virtual bool IsCompleted() const { return true; }

    bool shouldDrawHighlight = true;
    HintSystem* hintSystem = nullptr;

protected:
    // Game-time seconds since the wait started.
    float WaitedFor() const;

private:
    float waitStartedAt_ = 0.0f;
};

// Steps that complete after a fixed time.
class HintStepKillCrewMembers : public HintStep {
public:
    bool IsCompleted() const override { return WaitedFor() >= waitTime; }
    float waitTime = 5.0f;
};

class HintStepWaitLeader : public HintStep {
public:
    bool IsCompleted() const override { return WaitedFor() >= waitTime; }
    float waitTime = 5.0f;
};
