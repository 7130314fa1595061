#pragma once

namespace orc::game {

// A component whose timers the level restarts when it becomes the current one (the unit
// spawners and the gold farm): every timed routine stops and the schedule begins afresh.
// Found on the level's objects with GetComponentsInChildren<ICoroutineResettable>().
class ICoroutineResettable {
public:
    virtual ~ICoroutineResettable() = default;
    virtual void RestartCoroutines() = 0;

protected:
    ICoroutineResettable() = default;
    ICoroutineResettable(const ICoroutineResettable&) = default;
    ICoroutineResettable& operator=(const ICoroutineResettable&) = default;
};

}  // namespace orc::game
