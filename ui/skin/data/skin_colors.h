#pragma once

// The ten colours a skin supplies in place of the platform's system colours.

#include "platform/win/types.h"

class TCustomIniFile;

class TqsSkinColors
{
public:
    /// Sets every colour to the symbolic value of the system colour it replaces.
    void ResetToSystem();
    /// Reads the ten keys of SKINCOLORS, each 0 when missing.
    void LoadSection(TCustomIniFile *IniFile);

    TColor cBtnFace = 0;
    TColor cBtnText = 0;
    TColor cWindow = 0;
    TColor cWindowText = 0;
    TColor cHighLight = 0;
    TColor cHighLightText = 0;
    TColor cBtnHighLight = 0;
    TColor cBtnShadow = 0;
    TColor c3DLight = 0;
    TColor c3DDkShadow = 0;
};
