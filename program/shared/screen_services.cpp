/*
 * Forwards cursor and font requests to the framework's screen through an object that can be
 * replaced.
 */
#include "program/shared/screen_services.h"

#include "platform/fw/forms/screen.h"
#include "platform/fw/string_list.h"
#include "platform/win/replaceable_service.h"

namespace {

TAppScreen DefaultScreen;
// constinit rules out initialization at run time, so the holder is ready before dynamic
// initializers run.
constinit TReplaceableService<TAppScreen> InstalledScreen(DefaultScreen);

} // namespace

void TAppScreen::SetCursor(TCursor Cursor)
{
    // Without a screen object the request is dropped, and Fonts gives an empty list.
    if (Screen != nullptr) {
        Screen->SetCursor(Cursor);
    }
}

QStringList TAppScreen::Fonts()
{
    QStringList fonts;
    if (Screen != nullptr) {
        TStrings *installed = Screen->Fonts();
        for (Integer i = 0; i < installed->Count(); ++i) {
            fonts << installed->Strings(i);
        }
    }
    return fonts;
}

TAppScreen &AppScreen()
{
    return InstalledScreen.Get();
}

TAppScreen *SetAppScreen(TAppScreen *Installed)
{
    return InstalledScreen.Set(Installed);
}
