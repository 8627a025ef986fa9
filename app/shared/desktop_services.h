#pragma once

// The desktop services the shared routines reach: the screen's busy cursor, the desktop's opener
// for files and web pages, the folder picker, the drive table and the installed screen fonts.
//
// One replaceable object answers them all; tests install their own to record and answer. The
// installed default answers "nothing there" (no opener, no picker answer, no drives, no fonts)
// until the program installs the desktop's own.

#include "platform/win/types.h"

#include <QString>
#include <QStringList>

class TAppDesktop
{
public:
    enum class TDriveKind { NoDrive, Other, Fixed, CDRom };

    TAppDesktop() = default;
    virtual ~TAppDesktop() = default;
    TAppDesktop(const TAppDesktop &) = delete;
    TAppDesktop &operator=(const TAppDesktop &) = delete;

    /// Shows the busy cursor over the whole program, or the ordinary cursor again.
    virtual void ShowBusyCursor(bool Busy);

    /// Opens a file or a web address with the desktop's opener; whether it was handed over.
    virtual bool OpenTarget(const QString &Target);
    /// Whether an opener exists at all.
    virtual bool HasOpener();

    /// The folder picker owned by Owner, titled Title, starting at Initial and limited to Root
    /// when it is not empty; true with the chosen folder when the user picked one.
    virtual bool PickFolder(HWND Owner,
                            const QString &Title,
                            UINT Flags,
                            const QString &Root,
                            const QString &Initial,
                            QString &Chosen);

    /// The drive letters present, bit 0 for A.
    virtual DWORD LogicalDrives();
    virtual TDriveKind DriveKind(QChar Letter);
    /// Free bytes available to the program on the drive; false when the query fails.
    virtual bool FreeBytesAvailable(QChar Letter, UInt64 &Bytes);

    /// The font family names installed for the screen.
    virtual QStringList ScreenFonts();
    /// The font family of hints, the system's small user-interface font.
    virtual QString HintFontName();
};

/// The installed services.
TAppDesktop &AppDesktop();
/// Installs services (not owned) and returns the previous ones; null reinstalls the default.
TAppDesktop *SetAppDesktop(TAppDesktop *Desktop);
