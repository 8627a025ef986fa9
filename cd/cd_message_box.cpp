#include "cd/cd_message_box.h"

#include <QDebug>

namespace {

class TLogMessageBox : public ICdMessageBox
{
public:
    void ShowError(const QString &text, const QString &caption) override
    {
        qWarning().noquote() << caption << ':' << text;
    }
};

TLogMessageBox DefaultMessageBox;
ICdMessageBox *CurrentMessageBox = &DefaultMessageBox;

} // namespace

ICdMessageBox &CdMessageBox()
{
    return *CurrentMessageBox;
}

ICdMessageBox *SetCdMessageBox(ICdMessageBox *messageBox)
{
    ICdMessageBox *previous = CurrentMessageBox == &DefaultMessageBox ? nullptr : CurrentMessageBox;
    CurrentMessageBox = messageBox != nullptr ? messageBox : &DefaultMessageBox;
    return previous;
}
