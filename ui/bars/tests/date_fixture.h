#pragma once

// A fixed United States English locale for the date tests (the machine's own locale never
// reaches them) and a fresh format controller for each test.

#include "platform/fw/date_formats.h"
#include "platform/win/locale.h"
#include "ui/bars/dates/format_controller.h"

#include <gtest/gtest.h>

class TDateLocaleTest : public ::testing::Test
{
protected:
    TDateLocaleTest()
    {
        FPreviousLocale = SetLocaleTable(&FLocale);
        ApplyLocale();
    }
    ~TDateLocaleTest() override
    {
        FreeFormatControllerInstance();
        SetLocaleTable(FPreviousLocale);
        GetFormatSettings();
    }

    /// After a change of FLocale: the framework's settings and the controller read it again.
    void ApplyLocale()
    {
        GetFormatSettings();
        FormatControllerInstance()->ReadLocale();
    }

    static TDateTime Day(int year, int month, int day)
    {
        return EncodeDateTime(QDate(year, month, day), QTime(0, 0));
    }

    TLocaleTable FLocale;

private:
    const TLocaleTable *FPreviousLocale = nullptr;
};
