#pragma once

// The steps the views' default-style switches share: each view's AssignDefaultStyle keeps only
// the colours, fonts and alignments in which it differs, and writes them through this class.

#include "ui/navbar/styles/nav_bar_styles.h"

/// Writes one default style of a bar; the calls keep the order the style sees its changes in.
class TqxNavBarDefaultStyleWriter
{
public:
    TqxNavBarDefaultStyleWriter(TqxNavBarDefaultStyle *AStyle, TqxNavBarDefaultStyles *AStyles)
        : FStyle(AStyle)
        , FStyles(AStyles)
    {}

    /// Clears the style to its construction values, then sets both back colours.
    void Reset(TColor AColor) { Reset(AColor, AColor); }
    void Reset(TColor AColor, TColor AColor2);
    /// Clears the style and gives it centred text in AFontColor (the item styles).
    void ResetText(TColor AFontColor);
    /// The item style (centred text in AFontColor) or, for the disabled item, that style again
    /// with ADisabledFontColor.
    void AssignItem(TColor AFontColor, TColor ADisabledFontColor);
    /// Takes over every value of the bar's default style AFrom.
    void Copy(Integer AFrom);
    void SetFontColor(TColor AColor);
    /// Sets the font colour and centres the text.
    void SetCenteredText(TColor AFontColor);
    void AddFontStyle(TFontStyle AFontStyle);
    void RemoveFontStyle(TFontStyle AFontStyle);
    /// The styles every view with the navigation pane's look sets alike: the button, the group
    /// header and the pane's header (a bold 11-point font). False, and the style untouched, for
    /// any other style.
    bool AssignNavigationPaneStyle();

    /// The styles of the views that take every colour left at clNone from their own colour set:
    /// backgrounds, the group header (bold; active alike) and the item, all in no set colour.
    /// False, and the style untouched, for any other style.
    bool AssignOwnColorSetStyle();

private:
    TqxNavBarDefaultStyle *FStyle;
    TqxNavBarDefaultStyles *FStyles;
};
