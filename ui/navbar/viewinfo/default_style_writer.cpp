/*
 * Writes the default values of one bar style at a time, as building blocks for the views. The two
 * Assign...Style methods switch on the style's index and report whether they handled it, so a view
 * can deal with the remaining indexes itself. Some styles are copied from others of the same bar,
 * which makes the order in which styles are assigned matter.
 */
#include "ui/navbar/viewinfo/default_style_writer.h"

void TqxNavBarDefaultStyleWriter::Reset(TColor AColor, TColor AColor2)
{
    // Resetting comes first, because it would otherwise wipe the colours set below.
    FStyle->ResetValues();
    FStyle->SetBackColor(AColor);
    FStyle->SetBackColor2(AColor2);
}

void TqxNavBarDefaultStyleWriter::ResetText(TColor AFontColor)
{
    FStyle->ResetValues();
    SetCenteredText(AFontColor);
}

void TqxNavBarDefaultStyleWriter::AssignItem(TColor AFontColor, TColor ADisabledFontColor)
{
    // The disabled item starts as a copy of nbsItem as it stands now, so nbsItem must have been
    // assigned before it.
    if (FStyle->Index() == nbsItemDisabled) {
        Copy(nbsItem);
        SetFontColor(ADisabledFontColor);
    } else {
        ResetText(AFontColor);
    }
}

void TqxNavBarDefaultStyleWriter::Copy(Integer AFrom)
{
    FStyle->Assign(FStyles->GetStyle(AFrom));
}

void TqxNavBarDefaultStyleWriter::SetFontColor(TColor AColor)
{
    FStyle->Font()->SetColor(AColor);
}

void TqxNavBarDefaultStyleWriter::SetCenteredText(TColor AFontColor)
{
    FStyle->Font()->SetColor(AFontColor);
    FStyle->SetHAlignment(haCenter);
}

void TqxNavBarDefaultStyleWriter::AddFontStyle(TFontStyle AFontStyle)
{
    // The set is changed in a local variable and handed back through SetStyle, which keeps the
    // font's other styles.
    TFontStyles style = FStyle->Font()->Style();
    style.Include(AFontStyle);
    FStyle->Font()->SetStyle(style);
}

void TqxNavBarDefaultStyleWriter::RemoveFontStyle(TFontStyle AFontStyle)
{
    TFontStyles style = FStyle->Font()->Style();
    style.Exclude(AFontStyle);
    FStyle->Font()->SetStyle(style);
}

bool TqxNavBarDefaultStyleWriter::AssignNavigationPaneStyle()
{
    switch (FStyle->Index()) {
    case nbsButton:
        Reset(clNone);
        return true;
    case nbsGroupHeader:
        Reset(clNone);
        AddFontStyle(fsBold);
        return true;
    case nbsNavigationPaneHeader:
        Reset(clNone);
        FStyle->Font()->SetColor(clNone);
        FStyle->Font()->SetName(QStringLiteral("Arial"));
        FStyle->Font()->SetSize(11);
        AddFontStyle(fsBold);
        return true;
    default:
        return false;
    }
}

bool TqxNavBarDefaultStyleWriter::AssignOwnColorSetStyle()
{
    switch (FStyle->Index()) {
    case nbsBackground:
    case nbsGroupBackground:
        Reset(clNone);
        return true;
    case nbsGroupHeader:
        Reset(clNone);
        SetFontColor(clNone);
        AddFontStyle(fsBold);
        return true;
    // Takes whatever the plain header holds at this moment, so nbsGroupHeader has to be assigned
    // first.
    case nbsGroupHeaderActive:
        Copy(nbsGroupHeader);
        return true;
    case nbsItem:
        ResetText(clNone);
        return true;
    default:
        return false;
    }
}
