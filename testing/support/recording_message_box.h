#pragma once

// A message-box service for tests: records every box (text, caption, flags, owner) and answers
// with the answers queued by the test, in order, or else with the box's default button. Installed
// for its lifetime.

#include "platform/fw/message_box.h"
#include "platform/win/replaceable_service.h"

#include <deque>
#include <vector>

namespace testing_support {

struct TMessageBoxCall
{
    QString Text;
    QString Caption;
    UINT Flags = 0;
    /// The window the box belongs to (null: none, the box stands on its own).
    HWND Owner = nullptr;
};

class TRecordingMessageBoxService final : public IMessageBoxService
{
public:
    TRecordingMessageBoxService();
    TRecordingMessageBoxService(const TRecordingMessageBoxService &) = delete;
    TRecordingMessageBoxService &operator=(const TRecordingMessageBoxService &) = delete;

    /// Queues the answer of the next box not yet answered.
    void Answer(Integer answer) { FAnswers.push_back(answer); }

    const std::vector<TMessageBoxCall> &Calls() const { return FCalls; }
    /// The last box shown; fails the test when none was.
    const TMessageBoxCall &Last() const;

    Integer Show(HWND owner, const QString &text, const QString &caption, UINT flags) override;

private:
    std::deque<Integer> FAnswers;
    std::vector<TMessageBoxCall> FCalls;
    // Last, so that the rest is ready when it is installed and it is removed first.
    TServiceScope<IMessageBoxService> FInstalled;
};

} // namespace testing_support
