#pragma once

// The date library's translatable texts: the smart date keywords and a few error texts.

#include "ui/common/core/core_services.h"

extern const TqxResourceString sqcCantCreateRegistryKey;
extern const TqxResourceString sqcCantOpenRegistryKey;
extern const TqxResourceString sqcErrorStoreObject;
extern const TqxResourceString sqcConverterCantCreateStyleRepository;
extern const TqxResourceString qcSDateToday;
extern const TqxResourceString qcSDateYesterday;
extern const TqxResourceString qcSDateTomorrow;
extern const TqxResourceString qcSDateSunday;
extern const TqxResourceString qcSDateMonday;
extern const TqxResourceString qcSDateTuesday;
extern const TqxResourceString qcSDateWednesday;
extern const TqxResourceString qcSDateThursday;
extern const TqxResourceString qcSDateFriday;
extern const TqxResourceString qcSDateSaturday;
extern const TqxResourceString qcSDateFirst;
extern const TqxResourceString qcSDateSecond;
extern const TqxResourceString qcSDateThird;
extern const TqxResourceString qcSDateFourth;
extern const TqxResourceString qcSDateFifth;
extern const TqxResourceString qcSDateSixth;
extern const TqxResourceString qcSDateSeventh;
extern const TqxResourceString qcSDateBOM;
extern const TqxResourceString qcSDateEOM;
extern const TqxResourceString qcSDateNow;

/// The group under which the texts are registered.
extern const char16_t *const DateLibraryProductName;

constexpr Integer SmartDateKeywordCount = 20;
/// The keywords in their fixed order (today, yesterday, tomorrow, Sunday .. Saturday, first ..
/// seventh, bom, eom, now), reloaded from the localized texts on every call.
QStringList SmartDateKeywords();

void RegisterLibraryStrings(TqxProductResourceStrings *Product);
/// Counted: the first call registers the group, the last matching finalization removes it.
void InitializeDateLibraryStrings();
void FinalizeDateLibraryStrings();
