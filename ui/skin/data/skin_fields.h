#pragma once

// One walk over a descriptor's keys serves both reading and writing: each descriptor lists its
// keys once, in reading order, with their types and defaults, and the visitor either reads
// them from a description text or writes them back in the same syntax.

#include "ui/skin/data/skin_values.h"

#include <QString>

class TCustomIniFile;
class TStrings;

class TSkinFieldVisitor
{
public:
    TSkinFieldVisitor(TCustomIniFile *Ini, QString Section, bool Loading)
        : FIni(Ini)
        , FSection(std::move(Section))
        , FLoading(Loading)
    {}

    bool Loading() const { return FLoading; }
    TCustomIniFile *Ini() const { return FIni; }
    const QString &Section() const { return FSection; }

    void Int(const char *Key, Integer &Value, Integer Default = 0);
    void Color(const char *Key, Integer &Value, Integer Default = 0) { Int(Key, Value, Default); }
    void Bool(const char *Key, bool &Value);
    void Rect(const char *Key, TRect &Value);
    void Point(const char *Key, TPoint &Value);
    void Str(const char *Key, QString &Value, const QString &Default = QString());
    void FontStyle(const char *Key, TFontStyles &Value);
    void Alignment(const char *Key, TAlignment &Value);
    void Stretch(const char *Key, TqsStretchType &Value);
    void Morph(const char *Key, TqsMorphKind &Value);
    void Placement(const char *Key, TqsFramesPlacement &Value);
    void Regulator(const char *Key, TqsRegulatorKind &Value);
    void Gauge(const char *Key, TqsGaugeKind &Value);
    void Command(const char *Key, TqsStdCommand &Value);
    /// Reading appends to the list (which the caller cleared or made).
    void LineList(const char *Key, TStrings *Value);

private:
    TCustomIniFile *FIni;
    QString FSection;
    bool FLoading;
};
