/*
 * Fills a skin's colours either with the system's own or from the skin description; TqsSkinData
 * uses the first on release and the second on load.
 */
#include "ui/skin/data/skin_colors.h"

#include "platform/fw/ini_files.h"
#include "platform/win/colors.h"

void TqsSkinColors::ResetToSystem()
{
    cBtnFace = clBtnFace;
    cBtnText = clBtnText;
    cWindow = clWindow;
    cWindowText = clWindowText;
    cHighLight = clHighlight;
    cHighLightText = clHighlightText;
    cBtnHighLight = clBtnHighlight;
    cBtnShadow = clBtnShadow;
    c3DLight = cl3DLight;
    c3DDkShadow = cl3DDkShadow;
}

// Overwrites all ten fields, so a key absent from the section does not keep the system colour that
// ResetToSystem put there.
void TqsSkinColors::LoadSection(TCustomIniFile *IniFile)
{
    const QString section = QStringLiteral("SKINCOLORS");
    auto read
        = [&](const char *Key) { return IniFile->ReadInteger(section, QLatin1String(Key), 0); };
    cBtnFace = read("cbtnface");
    cBtnText = read("cbtntext");
    cWindow = read("cwindow");
    cWindowText = read("cwindowtext");
    cHighLight = read("chighlight");
    cHighLightText = read("chighlighttext");
    cBtnHighLight = read("cbtnhighlight");
    cBtnShadow = read("cbtnshadow");
    c3DLight = read("c3dlight");
    c3DDkShadow = read("c3ddkshadow");
}
