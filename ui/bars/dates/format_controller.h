#pragma once

// The one shared object that turns the user's locale settings into the date, time and currency
// formats of the date items: a parsed description of the short date and long time formats,
// edit masks in two syntaxes derived from it (the framework's plain masks and regex masks whose
// date masks also take the smart date keywords with a day offset), a currency float format, the
// first day of the week and a first-week-of-year rule. Observers hear when the user changes the
// regional settings or the system time.

#include "platform/win/messages.h"
#include "platform/win/types.h"
#include "ui/common/core/core_services.h"

#include <QString>

#include <vector>

enum TqcFormatPartKind : Byte {
    fpkLiteral = 0,
    fpkYear = 1,
    fpkMonth = 2,
    fpkDay = 3,
    fpkHour = 4,
    fpkMinute = 5,
    fpkSecond = 6,
    fpkMillisecond = 7,
    fpkDayPeriod = 8,
    fpkDateSeparator = 9,
    fpkTimeSeparator = 10
};
constexpr Integer FormatPartKindCount = 11;

struct TqcDateTimeFormatItem
{
    Byte PartKind = fpkLiteral;
    QString PartText;
};

struct TqcDateTimeFormatInfo
{
    bool PresentKinds[FormatPartKindCount] = {};
    std::vector<TqcDateTimeFormatItem> Parts;
};

class IqcFormatObserver
{
public:
    virtual ~IqcFormatObserver() = default;
    virtual void LocaleFormatsChanged() = 0;
};

class IqcTimeObserver
{
public:
    virtual ~IqcTimeObserver() = default;
    virtual void SystemTimeChanged() = 0;
};

class TqcFormatController : public IqxResourceStringsListener
{
public:
    TqcFormatController();
    ~TqcFormatController() override;
    TqcFormatController(const TqcFormatController &) = delete;
    TqcFormatController &operator=(const TqcFormatController &) = delete;

    /// Recomputes every derived value from the locale.
    void ReadLocale();
    void BuildMasks(bool WithKeywords);

    virtual void AddObserver(IqcFormatObserver *Observer);
    virtual void RemoveObserver(IqcFormatObserver *Observer);
    void NotifyObservers();
    void NotifyTimeObservers();
    void TranslationChanged() override;

    void BeginUpdate() { ++FUpdateLock; }
    void EndUpdate() { --FUpdateLock; }

    /// The hidden window that hears setting and time changes (null while no one observes).
    HWND NotifyWindow() const { return FNotifyWindow; }
    Integer ObserverCount() const { return Integer(FObservers.size()); }

    const TqcDateTimeFormatInfo &DateParts() const { return FDateParts; }
    const TqcDateTimeFormatInfo &TimeParts() const { return FTimeParts; }
    const QString &MaskedDateDisplayFormat() const { return FMaskedDateDisplayFormat; }
    const QString &RegexDateMask() const { return FRegexDateMask; }
    const QString &RegexDateTimeMask() const { return FRegexDateTimeMask; }
    const QString &PlainDateMask() const { return FPlainDateMask; }
    /// 0 Sunday .. 6 Saturday.
    Byte WeekStart() const { return FWeekStart; }
    bool UseFrameworkFormats() const { return FUseFrameworkFormats; }

protected:
    virtual void WndProc(TMessage &Message);

private:
    void SafeWndProc(TMessage &Message);

    bool FCurrencyFormatFixed = false;
    bool FRegexDateMaskFixed = false;
    bool FRegexDateTimeMaskFixed = false;
    bool FPlainDateMaskFixed = false;
    bool FPlainDateTimeMaskFixed = false;
    bool FWeekStartFixed = false;
    QString FCurrencyFormatText;
    QString FDateEntryFormat;
    QString FLocaleDateMask;
    TqcDateTimeFormatInfo FDateParts;
    TqcDateTimeFormatInfo FDateTimeParts;
    Byte FWeekOneRule = 0;
    std::vector<IqcFormatObserver *> FObservers;
    Integer FUpdateLock = 0;
    QString FMaskedDateDisplayFormat;
    QString FMaskedDateTimeDisplayFormat;
    QString FRegexDateMask;
    QString FRegexDateTimeMask;
    QString FPlainDateMask;
    QString FPlainDateTimeMask;
    Byte FWeekStart = 0;
    TqcDateTimeFormatInfo FTimeParts;
    bool FUseFrameworkFormats = false;
    HWND FNotifyWindow = nullptr;
};

/// The shared controller, made on the first call.
TqcFormatController *FormatControllerInstance();
/// Frees the shared controller (the end of the date library).
void FreeFormatControllerInstance();

/// 0 the locale's short date format, 1 its long time format, 2 both with a blank between.
QString FormatOfKind(Integer Kind);
/// The locale's first day of the week, 0 Sunday .. 6 Saturday.
Byte ReadLocaleWeekStart();
/// Parses a format into its parts; a format the scanner rejects (era letters) leaves the info
/// empty.
void ParseDateTimeFormat(const QString &Format, TqcDateTimeFormatInfo &Info);
/// Kind 0 date, 1 time, 2 date and time.
QString BuildPlainMask(const TqcDateTimeFormatInfo &Info, Integer Kind);
QString BuildRegexMask(const TqcDateTimeFormatInfo &Info, Integer Kind);
QString BuildMaskDisplayFormat(const TqcDateTimeFormatInfo &Info);
/// The mask or a smart date keyword with an optional signed offset of one to four digits.
QString AddSmartKeywordsToRegex(const QString &Mask, bool WithNow);
/// Each single quote escaped, every run of other characters in single quotes.
QString QuoteRegexLiteral(const QString &Text);
/// The short date format with each lone "d" and "M" doubled; with Trim the first month run is
/// cut to three letters.
QString BuildDateEntryFormat(bool Trim);
/// The float format of currency amounts: positive and negative sections.
QString BuildCurrencyFormat();
