/*
 * Fills the row and table structures of the effect dialogs from plain arguments and returns them
 * by value. A builder starts with DialogHead, adds rows from SliderRow and EditRow, then sets the
 * remaining fields itself; what no helper sets keeps the structure's default.
 */
#pragma once

// Short ways to write the rows of the dialogs' tables.

#include "effects/frame/effect_rows.h"

// The end labels are made from the range: -40 to 0 with "dB" gives "-40 dB" and "0 dB". Slider is
// left at its default, which EditRow has to turn off.
inline TEffectParam SliderRow(const QString &Name,
                              const QString &Caption,
                              Integer Min,
                              Integer Max,
                              const QString &Unit,
                              Integer MaxChars,
                              Integer TGlobalVars::*Stored,
                              TEditKeys Keys = ekDigits)
{
    TEffectParam param;
    param.Name = Name;
    param.Caption = Caption;
    param.Min = Min;
    param.Max = Max;
    // The blank belongs to the unit, so an empty unit leaves the bare number.
    const QString suffix = Unit.isEmpty() ? QString() : QStringLiteral(" ") + Unit;
    param.MinLabel = QString::number(Min) + suffix;
    param.MaxLabel = QString::number(Max) + suffix;
    param.MaxChars = MaxChars;
    param.Stored = Stored;
    param.Keys = Keys;
    return param;
}

// Takes no unit and sets no end labels; Keys also stays at its default, so a row that needs a sign
// must set it afterwards.
inline TEffectParam EditRow(const QString &Name,
                            const QString &Caption,
                            Integer Min,
                            Integer Max,
                            Integer MaxChars,
                            Integer TGlobalVars::*Stored)
{
    TEffectParam param;
    param.Name = Name;
    param.Caption = Caption;
    param.Min = Min;
    param.Max = Max;
    param.MaxChars = MaxChars;
    param.Slider = false;
    param.Stored = Stored;
    return param;
}

/// A dialog's table with its caption and client size filled in (its preview code is the effect
/// table's, effect_table.h).
inline TEffectDialogSpec
DialogHead(const QString &ClassName, const QString &Caption, Integer Width, Integer Height)
{
    TEffectDialogSpec spec;
    spec.ClassName = ClassName;
    spec.Caption = Caption;
    spec.ClientWidth = Width;
    spec.ClientHeight = Height;
    return spec;
}
