#include "testing/support/scripted_file_dialogs.h"

#include <gtest/gtest.h>

namespace testing_support {

TScriptedFileDialogService::TScriptedFileDialogService()
    : FInstalled(&SetFileDialogService, *this)
{}

void TScriptedFileDialogService::Choose(const QStringList &Files, Integer FilterIndex)
{
    FChoices.push_back(TChoice{false, Files, FilterIndex});
}

void TScriptedFileDialogService::Cancel()
{
    FChoices.push_back(TChoice{true, {}, 0});
}

const TFileDialogRequest &TScriptedFileDialogService::Last() const
{
    static const TFileDialogRequest none;
    if (FRequests.empty()) {
        ADD_FAILURE() << "no file dialog was shown";
        return none;
    }
    return FRequests.back();
}

bool TScriptedFileDialogService::Execute(const TFileDialogRequest &Request,
                                         TFileDialogAnswer &Answer)
{
    FRequests.push_back(Request);
    if (FChoices.empty()) {
        return false;
    }
    const TChoice choice = FChoices.front();
    FChoices.pop_front();
    if (choice.Cancel) {
        return false;
    }
    Answer.Files = choice.Files;
    Answer.FilterIndex = choice.FilterIndex > 0 ? choice.FilterIndex : Request.FilterIndex;
    return true;
}

} // namespace testing_support
