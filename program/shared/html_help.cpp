#include "program/shared/html_help.h"

#include "platform/fw/base_exception.h"
#include "platform/fw/sys_utils.h"
#include "platform/win/folders.h"
#include "program/shared/file_names.h"

namespace {

bool HelpBound = false;
DWORD HelpCookie = 0;

} // namespace

QString HelpTopicAddress(const QString &Topic)
{
    return Format(u"%s::/%s.htm",
                  {StripExtension(ParamStr(0)) + QStringLiteral(".chm"), Topic.toLower()});
}

Integer ShowHtmlHelp(HWND Window, const QString &Address, UINT Command, UINT_PTR Data)
{
    if (!HelpBound) {
        if (!HtmlHelpInstalled()) {
            throw Exception(QString::fromUtf16(SHelpNotInstalled));
        }
        HelpBound = true;
        HtmlHelp(nullptr, QString(), HH_INITIALIZE, reinterpret_cast<UINT_PTR>(&HelpCookie));
    }
    return static_cast<Integer>(HtmlHelp(Window, Address, Command, Data));
}
