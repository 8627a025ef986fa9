#include "app/shared/screen_services.h"

#include "platform/win/replaceable_service.h"

namespace {

TAppScreen DefaultScreen;
constinit TReplaceableService<TAppScreen> InstalledScreen(DefaultScreen);

} // namespace

void TAppScreen::SetCursor(TCursor) {}

QStringList TAppScreen::Fonts()
{
    return {};
}

TAppScreen &AppScreen()
{
    return InstalledScreen.Get();
}

TAppScreen *SetAppScreen(TAppScreen *Screen)
{
    return InstalledScreen.Set(Screen);
}
