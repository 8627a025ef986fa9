/*
 * Turns a command kind into what a batch row needs: its caption, its starting values and its
 * settings text. Each lookup goes through BatchCommandEffect first; a kind the effect table does
 * not place is one of the batch's own rows and gets its texts and values here. The order of Values
 * ties the parts together: MakeBatchCommand fills it in the order of Fields, and BatchSettingsText
 * hands it in that same order to the placeholders of the format.
 */
#include "audio_io/batch/batch_command.h"

#include "audio_io/documents/sample_rate_lists.h"
#include "effects/dialogs/effect_table.h"

namespace {

using TField = Integer TGlobalVars::*;

const char *const SilenceFormat = "Silence Time (ms) = %d";

QString OwnName(TBatchCommandKind Kind)
{
    switch (Kind) {
    case TBatchCommandKind::InsertSilenceAtTheStart:
        return QStringLiteral("Insert Silence At The Start");
    case TBatchCommandKind::InsertSilenceAtTheEnd:
        return QStringLiteral("Insert Silence At The End");
    // BatchCommandName asks here only for kinds without an effect, so after the two silences the
    // default is left for the sample-rate row.
    default:
        return QStringLiteral("Convert Sample Rate And Channel");
    }
}

/// The settings fields a new row starts from, in order.
std::vector<TField> Fields(TBatchCommandKind Kind)
{
    std::vector<TField> fields;
    if (const std::optional<TEffectKind> effect = BatchCommandEffect(Kind)) {
        for (const TEffectParam &row : EffectDialogSpec(*effect).Params) {
            fields.push_back(row.Stored);
        }
    } else if (Kind != TBatchCommandKind::ConvertSampleType) {
        // Both silence rows start from this one setting.
        fields.push_back(&TGlobalVars::InsertSilenceTime);
    }
    return fields;
}

constexpr Integer InitialRateIndex = DefaultRateIndex;

/// The format with each "%d" replaced by the next value (0 when the values run out) and "%%" by a
/// percent sign.
QString FormatValues(const char *Format, const std::vector<Integer> &Values)
{
    QString text;
    std::size_t next = 0;
    for (const char *c = Format; *c != 0; ++c) {
        // A lone percent sign falls through to the last branch and is copied. At the end of the
        // format c[1] is the closing zero, which matches neither case. With the value 500,
        // "Silence Time (ms) = %d" becomes "Silence Time (ms) = 500".
        if (c[0] == '%' && c[1] == '%') {
            text += QLatin1Char('%');
            ++c;
        } else if (c[0] == '%' && c[1] == 'd') {
            text += QString::number(next < Values.size() ? Values[next] : 0);
            ++next;
            ++c;
        } else {
            text += QLatin1Char(*c);
        }
    }
    return text;
}

} // namespace

std::optional<TEffectKind> BatchCommandEffect(TBatchCommandKind Kind)
{
    // The effect table places each effect's row in the list; the rows it leaves are the batch's
    // own.
    return EffectOfBatchRow(static_cast<Integer>(Kind));
}

QString BatchCommandName(TBatchCommandKind Kind)
{
    if (const std::optional<TEffectKind> effect = BatchCommandEffect(Kind)) {
        return QString::fromUtf16(EffectFacts(*effect).BatchName);
    }
    return OwnName(Kind);
}

std::optional<TBatchCommandKind> BatchCommandFromName(const QString &Name)
{
    for (Integer i = 0; i < BatchCommandCount; ++i) {
        if (Name == BatchCommandName(static_cast<TBatchCommandKind>(i))) {
            return static_cast<TBatchCommandKind>(i);
        }
    }
    return std::nullopt;
}

Integer BatchCommandFieldCount(TBatchCommandKind Kind)
{
    // These two values come from no settings field, so Fields is empty for this kind and the count
    // has to be given here.
    if (Kind == TBatchCommandKind::ConvertSampleType) {
        return 2;
    }
    return static_cast<Integer>(Fields(Kind).size());
}

TBatchCommand MakeBatchCommand(TBatchCommandKind Kind, const TGlobalVars &Vars)
{
    TBatchCommand command;
    command.Kind = Kind;
    if (Kind == TBatchCommandKind::ConvertSampleType) {
        // Rate index first, channel mode second: BatchSettingsText reads them by these positions.
        command.Values = {InitialRateIndex, BatchChannelStereo};
        return command;
    }
    for (TField field : Fields(Kind)) {
        command.Values.push_back(Vars.*field);
    }
    return command;
}

Integer BatchConvertRate(Integer RateIndex)
{
    return ConvertRateFromIndex(RateIndex);
}

QString BatchSettingsText(const TBatchCommand &Command)
{
    if (Command.Kind == TBatchCommandKind::ConvertSampleType) {
        // A record with too few values shows the defaults. A mode other than BatchChannelMono
        // reads as Stereo.
        const Integer rateIndex = Command.Values.empty() ? InitialRateIndex : Command.Values[0];
        const Integer mode = Command.Values.size() < 2 ? BatchChannelStereo : Command.Values[1];
        return QStringLiteral("Convert Sample Rate = ")
               + QString::number(BatchConvertRate(rateIndex))
               + (mode == BatchChannelMono ? QStringLiteral(", Convert Channel = Mono")
                                           : QStringLiteral(", Convert Channel = Stereo"));
    }
    const std::optional<TEffectKind> effect = BatchCommandEffect(Command.Kind);
    return FormatValues(effect ? EffectFacts(*effect).BatchFormat : SilenceFormat, Command.Values);
}
