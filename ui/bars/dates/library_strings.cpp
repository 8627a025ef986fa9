/*
 * Holds the date library's default texts and ties them to the localization repository under one
 * product name. Initialization hands the repository a callback that feeds it name and record
 * pairs; finalization withdraws the product. Both share one counter, so several users can each
 * pair their own calls. The keyword list reads the same records through a second, ordered table,
 * so a new keyword belongs in both tables.
 */
#include "ui/bars/dates/library_strings.h"

#include <iterator>

// The extern declarations in the header give these const objects external linkage. The doubled
// backslash is C++ escaping: the text holds one backslash before the %s placeholder.
const TqxResourceString sqcCantCreateRegistryKey{u"Can't create the registry key: \\%s"};
const TqxResourceString sqcCantOpenRegistryKey{u"Can't open the registry key: \\%s"};
const TqxResourceString sqcErrorStoreObject{u"Error store %s object"};
const TqxResourceString sqcConverterCantCreateStyleRepository{u"Can't create the Style Repository"};
const TqxResourceString qcSDateToday{u"today"};
const TqxResourceString qcSDateYesterday{u"yesterday"};
const TqxResourceString qcSDateTomorrow{u"tomorrow"};
const TqxResourceString qcSDateSunday{u"Sunday"};
const TqxResourceString qcSDateMonday{u"Monday"};
const TqxResourceString qcSDateTuesday{u"Tuesday"};
const TqxResourceString qcSDateWednesday{u"Wednesday"};
const TqxResourceString qcSDateThursday{u"Thursday"};
const TqxResourceString qcSDateFriday{u"Friday"};
const TqxResourceString qcSDateSaturday{u"Saturday"};
const TqxResourceString qcSDateFirst{u"first"};
const TqxResourceString qcSDateSecond{u"second"};
const TqxResourceString qcSDateThird{u"third"};
const TqxResourceString qcSDateFourth{u"fourth"};
const TqxResourceString qcSDateFifth{u"fifth"};
const TqxResourceString qcSDateSixth{u"sixth"};
const TqxResourceString qcSDateSeventh{u"seventh"};
const TqxResourceString qcSDateBOM{u"bom"};
const TqxResourceString qcSDateEOM{u"eom"};
const TqxResourceString qcSDateNow{u"now"};

const char16_t *const DateLibraryProductName = u"Date Library";

namespace {

// Position carries the meaning: 0 to 2 are today, yesterday and tomorrow, 3 to 9 Sunday to
// Saturday, 10 to 16 first to seventh, 17 to 19 bom, eom and now. Raising the count without adding
// an entry would still compile and leave a null pointer at the end.
const TqxResourceString *const KeywordRecords[SmartDateKeywordCount]
    = {&qcSDateToday,   &qcSDateYesterday, &qcSDateTomorrow, &qcSDateSunday, &qcSDateMonday,
       &qcSDateTuesday, &qcSDateWednesday, &qcSDateThursday, &qcSDateFriday, &qcSDateSaturday,
       &qcSDateFirst,   &qcSDateSecond,    &qcSDateThird,    &qcSDateFourth, &qcSDateFifth,
       &qcSDateSixth,   &qcSDateSeventh,   &qcSDateBOM,      &qcSDateEOM,    &qcSDateNow};

struct TNamedString
{
    const char *Name;
    const TqxResourceString *Record;
};

// The names are plain text, so renaming a record means changing its string by hand; the compiler
// checks only the address beside it.
const TNamedString LibraryStrings[] = {
    {"sqcCantCreateRegistryKey", &sqcCantCreateRegistryKey},
    {"sqcCantOpenRegistryKey", &sqcCantOpenRegistryKey},
    {"sqcErrorStoreObject", &sqcErrorStoreObject},
    {"sqcConverterCantCreateStyleRepository", &sqcConverterCantCreateStyleRepository},
    {"qcSDateToday", &qcSDateToday},
    {"qcSDateYesterday", &qcSDateYesterday},
    {"qcSDateTomorrow", &qcSDateTomorrow},
    {"qcSDateSunday", &qcSDateSunday},
    {"qcSDateMonday", &qcSDateMonday},
    {"qcSDateTuesday", &qcSDateTuesday},
    {"qcSDateWednesday", &qcSDateWednesday},
    {"qcSDateThursday", &qcSDateThursday},
    {"qcSDateFriday", &qcSDateFriday},
    {"qcSDateSaturday", &qcSDateSaturday},
    {"qcSDateFirst", &qcSDateFirst},
    {"qcSDateSecond", &qcSDateSecond},
    {"qcSDateThird", &qcSDateThird},
    {"qcSDateFourth", &qcSDateFourth},
    {"qcSDateFifth", &qcSDateFifth},
    {"qcSDateSixth", &qcSDateSixth},
    {"qcSDateSeventh", &qcSDateSeventh},
    {"qcSDateBOM", &qcSDateBOM},
    {"qcSDateEOM", &qcSDateEOM},
    {"qcSDateNow", &qcSDateNow},
};

Integer InitCount = 0;

} // namespace

QStringList SmartDateKeywords()
{
    QStringList keywords;
    for (const TqxResourceString *record : KeywordRecords) {
        keywords.append(GetLocalizedResString(record));
    }
    return keywords;
}

void RegisterLibraryStrings(TqxProductResourceStrings *Product)
{
    for (const TNamedString &entry : LibraryStrings) {
        Product->AddString(QString::fromLatin1(entry.Name), entry.Record);
    }
}

void InitializeDateLibraryStrings()
{
    // The test sees the count before the increment, so only the step from 0 to 1 registers.
    if (InitCount++ == 0) {
        GetResourceStringsRepository()->RegisterProduct(QString::fromUtf16(DateLibraryProductName),
                                                        &RegisterLibraryStrings);
    }
}

void FinalizeDateLibraryStrings()
{
    // The first test keeps a surplus call from driving the count below zero, which would make the
    // next initialization skip registration.
    if (InitCount > 0 && --InitCount == 0) {
        GetResourceStringsRepository()->UnregisterProduct(
            QString::fromUtf16(DateLibraryProductName));
    }
}
