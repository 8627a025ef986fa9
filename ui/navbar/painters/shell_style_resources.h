#pragma once

// The shell-style resources of the explorer bar in the desktop's visual style: the pictures,
// fonts and group border colour of the shell's style module (the group captions, their signs
// and the bar's background; the link and caption fonts and the box border read from the
// module's style sheet). One counted set for the process: the first reference loads it, a
// refresh reloads it while it is referenced, the last release frees it. Without the module
// every picture is null, the fonts keep the message font and the border colour stays clNone.

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/graphics_objects.h"

#include <QString>

#include <memory>

/// Which group sign: special or normal group, expanded or collapsed, hot or not.
constexpr Integer ShellStyleSignIndex(bool ASpecial, bool AExpanded, bool AHot)
{
    return (ASpecial ? 4 : 0) + (AExpanded ? 0 : 2) + (AHot ? 1 : 0);
}

struct TqxNavBarShellStyleResources
{
    TBitmap *SpecialCaption = nullptr;
    TBitmap *Caption = nullptr;
    TBitmap *Background = nullptr;
    /// By ShellStyleSignIndex.
    TBitmap *Signs[8] = {};
    TFont *LinkFont = nullptr;
    TFont *HotLinkFont = nullptr;
    TFont *CaptionFont = nullptr;
    TFont *HotCaptionFont = nullptr;
    TColor GroupBorderColor = clNone;
};

const TqxNavBarShellStyleResources &NavBarShellStyleResources();
void AddRefShellStyleResources();
void RefreshShellStyleResources();
void ReleaseShellStyleResources();
Integer NavBarShellStyleResourcesRefCount();
/// The set holds the module's handle (it is referenced and the desktop has the module).
bool HasShellStyleModule();

/// A picture of the module by number; null without the module or the picture.
std::unique_ptr<TBitmap> LoadShellStyleBitmap(Integer AId);
/// A style sheet of the module as text up to its first zero byte; empty when missing.
QString LoadShellStyleSheet(const QString &AName);
/// Gives the font the desktop's message font (the stock GUI font when that cannot be read).
void CreateMessageFont(TFont *AFont);
