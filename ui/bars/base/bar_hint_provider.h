#pragma once

// What an object under the mouse (an item control, a caption button) tells the bar hint about
// its hint: the texts, whether it is enabled, a view of its own and where the hint goes.

#include "platform/win/types.h"

#include <QString>

class TqxBarCustomHintViewInfo;
class TqxBarManager;

class IqxBarItemHintProvider
{
public:
    virtual ~IqxBarItemHintProvider() = default;
    /// The short hint and the shortcut suffix to show now. False when there is none; AVetoed
    /// tells that the program's hint hook declined it.
    virtual bool GetHintInfo(bool &AVetoed, QString &AHint, QString &AShortCut) = 0;
    /// The view that measures and paints the hint (owned by the caller); null for the plain one.
    virtual TqxBarCustomHintViewInfo *
    CreateHintViewInfo(TqxBarManager *AManager, const QString &AHint, const QString &AShortCut)
        = 0;
    virtual bool GetEnabled() const = 0;
    /// The screen point the hint's top left goes to, for the cursor and the hint's size.
    virtual TPoint CalcHintPosition(TPoint ACursor, TSize AHintSize) = 0;
};
