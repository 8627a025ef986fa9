#pragma once

// A desktop for tests: drives, fonts and picker answers set by the test, opened targets and
// cursor changes recorded. Installed for its lifetime.

#include "app/shared/desktop_services.h"

#include <map>
#include <optional>
#include <vector>

class TFakeDesktop : public TAppDesktop
{
public:
    struct TDrive
    {
        TDriveKind Kind = TDriveKind::Fixed;
        std::optional<UInt64> FreeBytes; // none: the query fails
    };

    TFakeDesktop() { FPrevious = SetAppDesktop(this); }
    ~TFakeDesktop() override { SetAppDesktop(FPrevious); }

    void ShowBusyCursor(bool Busy) override { CursorChanges.push_back(Busy); }

    bool OpenTarget(const QString &Target) override
    {
        Opened.push_back(Target);
        return Opener;
    }
    bool HasOpener() override { return Opener; }

    bool PickFolder(HWND,
                    const QString &Title,
                    UINT Flags,
                    const QString &Root,
                    const QString &Initial,
                    QString &Chosen) override
    {
        PickerTitle = Title;
        PickerFlags = Flags;
        PickerRoot = Root;
        PickerInitial = Initial;
        if (!PickerAnswer) {
            return false;
        }
        Chosen = *PickerAnswer;
        return true;
    }

    DWORD LogicalDrives() override
    {
        DWORD mask = 0;
        for (const auto &[letter, drive] : Drives) {
            mask |= DWORD(1) << (letter - u'A');
        }
        return mask;
    }
    TDriveKind DriveKind(QChar Letter) override
    {
        const auto it = Drives.find(Letter.unicode());
        return it == Drives.end() ? TDriveKind::NoDrive : it->second.Kind;
    }
    bool FreeBytesAvailable(QChar Letter, UInt64 &Bytes) override
    {
        const auto it = Drives.find(Letter.unicode());
        if (it == Drives.end() || !it->second.FreeBytes) {
            return false;
        }
        Bytes = *it->second.FreeBytes;
        return true;
    }

    QStringList ScreenFonts() override { return Fonts; }
    QString HintFontName() override { return HintFont; }

    std::vector<bool> CursorChanges;
    std::vector<QString> Opened;
    bool Opener = true;
    std::optional<QString> PickerAnswer;
    QString PickerTitle, PickerRoot, PickerInitial;
    UINT PickerFlags = 0;
    std::map<char16_t, TDrive> Drives;
    QStringList Fonts;
    QString HintFont;

private:
    TAppDesktop *FPrevious = nullptr;
};
