#pragma once
// A mini-game widget that keeps a score.
class IScoreSystem {
public:
    virtual ~IScoreSystem() = default;
    virtual void AddScore(int points) = 0;
};
