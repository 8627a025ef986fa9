#pragma once

// Scope objects for the framework's try ... finally and try ... except-and-reraise blocks, in
// the manner of TUpdateScope (classes.h): the closing step runs when the block ends, by return
// or by exception. When the block ends by an exception, a failure of the closing step is dropped
// so that the first one goes on.

#include <exception>
#include <utility>

/// Runs a step when the block ends, however it ends (try ... finally).
template<class F>
class TFinallyScope
{
public:
    explicit TFinallyScope(F Step)
        : FStep(std::move(Step))
        , FExceptions(std::uncaught_exceptions())
    {}
    ~TFinallyScope() noexcept(false)
    {
        if (std::uncaught_exceptions() <= FExceptions) {
            FStep();
            return;
        }
        try {
            FStep();
        } catch (...) { // NOLINT(bugprone-empty-catch): the exception in flight wins
        }
    }
    TFinallyScope(const TFinallyScope &) = delete;
    TFinallyScope &operator=(const TFinallyScope &) = delete;

private:
    F FStep;
    int FExceptions;
};

/// Runs a step only when the block ends by an exception, which then goes on (try ... except
/// with a re-raise): the undo of what the block had done so far.
template<class F>
class TFailureScope
{
public:
    explicit TFailureScope(F Step)
        : FStep(std::move(Step))
        , FExceptions(std::uncaught_exceptions())
    {}
    ~TFailureScope()
    {
        if (std::uncaught_exceptions() <= FExceptions) {
            return;
        }
        try {
            FStep();
        } catch (...) { // NOLINT(bugprone-empty-catch): the exception in flight wins
        }
    }
    TFailureScope(const TFailureScope &) = delete;
    TFailureScope &operator=(const TFailureScope &) = delete;

private:
    F FStep;
    int FExceptions;
};

/// Sets a flag for the block and clears it when the block ends.
class TFlagScope
{
public:
    explicit TFlagScope(bool &Flag)
        : FFlag(Flag)
    {
        FFlag = true;
    }
    ~TFlagScope() { FFlag = false; }
    TFlagScope(const TFlagScope &) = delete;
    TFlagScope &operator=(const TFlagScope &) = delete;

private:
    bool &FFlag;
};
