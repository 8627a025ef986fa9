#include "testing/support/recording_message_box.h"

#include <gtest/gtest.h>

namespace testing_support {

TRecordingMessageBoxService::TRecordingMessageBoxService()
    : FInstalled(&SetMessageBoxService, *this)
{}

const TMessageBoxCall &TRecordingMessageBoxService::Last() const
{
    static const TMessageBoxCall none;
    if (FCalls.empty()) {
        ADD_FAILURE() << "no message box was shown";
        return none;
    }
    return FCalls.back();
}

Integer TRecordingMessageBoxService::Show(HWND owner,
                                          const QString &text,
                                          const QString &caption,
                                          UINT flags)
{
    FCalls.push_back(TMessageBoxCall{text, caption, flags, owner});
    if (FAnswers.empty()) {
        return MessageBoxDefaultAnswer(flags);
    }
    const Integer answer = FAnswers.front();
    FAnswers.pop_front();
    return answer;
}

} // namespace testing_support
