/*
 * Moves one value between a field and one key of the visitor's section. The mode given to the
 * constructor decides the direction for the visitor's whole life, so a descriptor's walk never has
 * to ask which way it goes. Integers and strings use the ini object directly; the other types go
 * through a matching pair of read and write helpers that share one text syntax.
 */
#include "ui/skin/data/skin_fields.h"

#include "platform/fw/ini_files.h"

namespace {

// Turns each byte of the key into one character, so key literals have to stay within Latin-1.
QString K(const char *Key)
{
    return QLatin1String(Key);
}

} // namespace

// Default matters only when reading. Writing stores the value even if it equals the default, so a
// stored section spells out every visited integer key.
void TSkinFieldVisitor::Int(const char *Key, Integer &Value, Integer Default)
{
    if (FLoading) {
        Value = FIni->ReadInteger(FSection, K(Key), Default);
    } else {
        FIni->WriteInteger(FSection, K(Key), Value);
    }
}

// Takes no default: on reading, the helper's result replaces the field whether or not the key is
// present, so a field's initialiser does not survive a load.
void TSkinFieldVisitor::Bool(const char *Key, bool &Value)
{
    if (FLoading) {
        Value = ReadBoolean(FIni, FSection, K(Key));
    } else {
        WriteBoolean(FIni, FSection, K(Key), Value);
    }
}

void TSkinFieldVisitor::Rect(const char *Key, TRect &Value)
{
    if (FLoading) {
        Value = ReadRect(FIni, FSection, K(Key));
    } else {
        WriteRect(FIni, FSection, K(Key), Value);
    }
}

void TSkinFieldVisitor::Point(const char *Key, TPoint &Value)
{
    if (FLoading) {
        Value = ReadPoint(FIni, FSection, K(Key));
    } else {
        WritePoint(FIni, FSection, K(Key), Value);
    }
}

void TSkinFieldVisitor::Str(const char *Key, QString &Value, const QString &Default)
{
    if (FLoading) {
        Value = FIni->ReadString(FSection, K(Key), Default);
    } else {
        FIni->WriteString(FSection, K(Key), Value);
    }
}

void TSkinFieldVisitor::FontStyle(const char *Key, TFontStyles &Value)
{
    if (FLoading) {
        Value = ReadFontStyle(FIni, FSection, K(Key));
    } else {
        WriteFontStyle(FIni, FSection, K(Key), Value);
    }
}

void TSkinFieldVisitor::Alignment(const char *Key, TAlignment &Value)
{
    if (FLoading) {
        Value = ReadAlignment(FIni, FSection, K(Key));
    } else {
        WriteAlignment(FIni, FSection, K(Key), Value);
    }
}

void TSkinFieldVisitor::Stretch(const char *Key, TqsStretchType &Value)
{
    if (FLoading) {
        Value = ReadStretchType(FIni, FSection, K(Key));
    } else {
        WriteStretchType(FIni, FSection, K(Key), Value);
    }
}

void TSkinFieldVisitor::Morph(const char *Key, TqsMorphKind &Value)
{
    if (FLoading) {
        Value = ReadMorphKind(FIni, FSection, K(Key));
    } else {
        WriteMorphKind(FIni, FSection, K(Key), Value);
    }
}

void TSkinFieldVisitor::Placement(const char *Key, TqsFramesPlacement &Value)
{
    if (FLoading) {
        Value = ReadFramesPlacement(FIni, FSection, K(Key));
    } else {
        WriteFramesPlacement(FIni, FSection, K(Key), Value);
    }
}

void TSkinFieldVisitor::Regulator(const char *Key, TqsRegulatorKind &Value)
{
    if (FLoading) {
        Value = ReadRegulatorKind(FIni, FSection, K(Key));
    } else {
        WriteRegulatorKind(FIni, FSection, K(Key), Value);
    }
}

void TSkinFieldVisitor::Gauge(const char *Key, TqsGaugeKind &Value)
{
    if (FLoading) {
        Value = ReadGaugeKind(FIni, FSection, K(Key));
    } else {
        WriteGaugeKind(FIni, FSection, K(Key), Value);
    }
}

void TSkinFieldVisitor::Command(const char *Key, TqsStdCommand &Value)
{
    if (FLoading) {
        Value = ReadCommand(FIni, FSection, K(Key));
    } else {
        WriteCommand(FIni, FSection, K(Key), Value);
    }
}

// The list is filled in place rather than replaced, so reading three lines twice into an uncleared
// list leaves six.
void TSkinFieldVisitor::LineList(const char *Key, TStrings *Value)
{
    if (FLoading) {
        ReadLineList(FIni, FSection, K(Key), Value);
    } else {
        WriteLineList(FIni, FSection, K(Key), Value);
    }
}
