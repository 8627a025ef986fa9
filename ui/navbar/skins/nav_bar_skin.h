#pragma once

// The navigation bar's skins: a skin read from the skins the program carries, found by its name
// without regard to letter case (the skin "Office12_Blue" is the resource OFFICE12_BLUE).

#include "ui/navbar/skins/skin.h"

class TqxNavBarSkin : public TqxSkin
{
    FW_CLASS(TqxNavBarSkin, TqxSkin)

public:
    /// With ALoadNow the skin of that name is read at once (and raises as LoadFromResource).
    explicit TqxNavBarSkin(const QString &AName, bool ALoadNow = false);

    /// Reads the built-in skin of this skin's name; EqxSkin when there is none, or the reading
    /// error of a damaged one (the skin then stays as it was).
    void LoadFromResource();
    /// Whether a built-in skin of that name exists.
    static bool ResourceExists(const QString &AName);
};
