/*
 * Holds the settings tables as compile-time data: the persisted keys with their fields and
 * defaults, the defaults of values that live for one run, and the rows of the view settings. Small
 * builder functions make the rows of the key table, so that a field and its default have matching
 * types, and static assertions check that table during the build. Other code reaches the tables
 * through the accessors at the end, which give views of static storage and copy nothing.
 */
#include "program/settings/settings_keys.h"

#include <array>

namespace {

// The key is the field's name, spelled once.
#define KEY(Name) u"" #Name, &TGlobalVars::Name

// KEY supplies the first two arguments: KEY(LastOpenDir) becomes u"LastOpenDir",
// &TGlobalVars::LastOpenDir. The default is a choice of folder and not a path, because the folders
// are known only at run time; SetDefaultSettings turns it into one.
constexpr TSettingKey Str(const char16_t *Key, QString TGlobalVars::*Field, TFolderDefault Default)
{
    return {Key, Field, Default};
}

// The parameter types tie the row together: a KEY that names an Integer field does not compile
// here, so the visitor for bool fields finds a bool default.
constexpr TSettingKey Bool(const char16_t *Key, bool TGlobalVars::*Field, bool Default)
{
    return {Key, Field, Default};
}

constexpr TSettingKey Int(const char16_t *Key, Integer TGlobalVars::*Field, Integer Default)
{
    return {Key, Field, Default};
}

// The default stays an Integer, which is the type that SetDefaultSettings and ByteDefaultsFit ask
// the variant for; a Byte here would make their std::get fail. The range is checked by the
// assertion below the table.
constexpr TSettingKey Byt(const char16_t *Key, Byte TGlobalVars::*Field, Integer Default)
{
    return {Key, Field, Default};
}

// The rows stand in file order. A new setting needs a field of the matching type in TGlobalVars, a
// row here and a higher count in the assertion below. KEY takes the key's text from the field's
// name, so renaming a field renames its key too, and a value saved under the old name is no longer
// found.
constexpr std::array Keys = {
    Str(KEY(LastOpenDir), TFolderDefault::MyMusic),
    Bool(KEY(ShowStartDialog), true),
    Bool(KEY(ShowBottomBar), true),
    Bool(KEY(ShowStatusBar), false),
    Bool(KEY(TopTranportBar), false),
    Bool(KEY(TopZoomBar), true),
    Int(KEY(BarQuickShowIndex), 1),
    Bool(KEY(AccuEnabled), false),
    Int(KEY(AccuAttackTime), 100),
    Int(KEY(AccuReleaseTime), 300),
    Int(KEY(AccuAttackLevel), -45),
    Int(KEY(AccuReleaseLevel), -45),
    Bool(KEY(OP_PromptNewFile), true),
    Int(KEY(OP_DefSample), 44100),
    Int(KEY(OP_DefChannel), 2),
    Bool(KEY(OP_UseDefFolder), true),
    Str(KEY(OP_WorkingFolder), TFolderDefault::UserDataFolder),
    Bool(KEY(OP_PlayAfterOpened), false),
    Bool(KEY(OP_PlayAfterEdit), false),
    Bool(KEY(OP_PlayAfterBookmark), false),
    Bool(KEY(OP_PlayAfterRegion), false),
    Int(KEY(RegionFormLeft), 0),
    Int(KEY(RegionFormTop), 0),
    Int(KEY(RegionFormWidth), 550),
    Int(KEY(RegionFormHeight), 200),
    Int(KEY(BookmarkFormLeft), 0),
    Int(KEY(BookmarkFormTop), 200),
    Int(KEY(BookmarkFormWidth), 550),
    Int(KEY(BookmarkFormHeight), 200),
    Str(KEY(ExportFolder), TFolderDefault::MyMusic),
    Int(KEY(ExportFormat), 0),
    Int(KEY(FreAnalysisFormLeft), 0),
    Int(KEY(FreAnalysisFormTop), 0),
    Int(KEY(FreAnalysisFormWidth), 550),
    Int(KEY(FreAnalysisFormHeight), 300),
    Bool(KEY(BatchFileFormatUseTheSame), true),
    Int(KEY(BatchFileFormatIndex), 1),
    Bool(KEY(BatchFileSaveFolderUseTheSame), true),
    Str(KEY(BatchFileSaveFolderpath), TFolderDefault::MyMusic),
    Int(KEY(PreviewOperationTypes), -1),
    Byt(KEY(DefNewFileSampleRate), 3),
    Byt(KEY(DefNewFileChannels), 0),
    Int(KEY(SelectePartPercent), 100),
    Int(KEY(AudioInBufferPercent), 100),
    Bool(KEY(IncreaseSelection), true),
    Int(KEY(InsertSilenceTime), 100),
    Int(KEY(DefAmplify), 25),
    Int(KEY(DefNormalize), 100),
    Int(KEY(DefCompressorThreshold), -10),
    Int(KEY(DefCompressorRate), 50),
    Int(KEY(DefHighPass), 200),
    Int(KEY(EqualizerBuf1), 0),
    Int(KEY(EqualizerBuf2), 0),
    Int(KEY(EqualizerBuf3), 0),
    Int(KEY(EqualizerBuf4), 0),
    Int(KEY(EqualizerBuf5), 0),
    Int(KEY(EqualizerBuf6), 0),
    Int(KEY(EqualizerBuf7), 0),
    Int(KEY(EqualizerBuf8), 0),
    Int(KEY(EqualizerBuf9), 0),
    Int(KEY(EqualizerBuf10), 0),
    Int(KEY(EqualizerBuf11), 0),
    Int(KEY(EqualizerBuf12), 0),
    Int(KEY(DefEchoDelayTime), 200),
    Int(KEY(DefEchoMixDepth), 70),
    Int(KEY(DefEchoFeedbackGain), 40),
    Int(KEY(DefReverbDelayTime), 30),
    Int(KEY(DefReverbMixDepth), 60),
    Int(KEY(DefReverbFeedbackGain), 60),
    Int(KEY(DefReverbGain), 30),
    Int(KEY(DefReverbFrequency), 11025),
    Int(KEY(DefReverbTaps), 8),
    Int(KEY(DefFadeInt), 50),
    Int(KEY(DefFadeFin), 50),
    Int(KEY(DefMixChanLL), 50),
    Int(KEY(DefMixChanLR), 50),
    Int(KEY(DefMixChanRL), 50),
    Int(KEY(DefMixChanRR), 50),
    Int(KEY(DefNoiseReductionThreshold), -13),
    Int(KEY(DefNoiseReductionRate), 99),
    Int(KEY(DefNoiseReductionRMSTime), 55),
    Int(KEY(DefSpeedChange), 100),
    Int(KEY(DefPitchChange), 100),
    Int(KEY(DefPhaserDelayTime), 300),
    Int(KEY(DefPhaserMixDepth), 30),
    Int(KEY(DefPhaserFeedbackGain), 45),
    Int(KEY(DefFlangerDelayRate), 14),
    Int(KEY(DefFlangerMixDepth), 50),
    Int(KEY(DefFlangerFeedbackGain), 30),
    Int(KEY(DefFlangerSweepDepth), 99),
    Int(KEY(DefFlangerSweepRate), 18),
    Int(KEY(DefFlangerSweepPhase), 40),
    Int(KEY(DefChorusDelayRate), 10),
    Int(KEY(DefChorusMixDepth), 20),
    Int(KEY(DefChorusFeedbackGain), 60),
    Int(KEY(DefChorusSweepDepth), 0),
    Int(KEY(DefChorusSweepRate), 0),
    Int(KEY(DefChorusSweepPhase), 90),
    Byt(KEY(OutputWAVType), 0),
    Byt(KEY(OutputWAVPersets), 1),
    Byt(KEY(OutputWAVSampleType), 7),
    Byt(KEY(OutputWAVBitesPerSample), 1),
    Byt(KEY(OutputWAVMode), 0),
    Byt(KEY(OutputMP3Type), 0),
    Byt(KEY(OutputMP3Presets), 8),
    Byt(KEY(OutputMP3Mode), 0),
    Bool(KEY(OutputMP3CBR), true),
    Byt(KEY(OutputMP3CBRBitRate), 10),
    Byt(KEY(OutputMP3VBRBitRateMin), 8),
    Byt(KEY(OutputMP3VBRBitRateMax), 12),
    Bool(KEY(OutputMP3QualityLevel), true),
    Int(KEY(OutputMP3QualityLevelValue), 2),
    Byt(KEY(OutputMP3ABRBitRate), 10),
    Bool(KEY(OutputMP3WriteXING), true),
    Bool(KEY(OutputMP3Checksum), false),
    Byt(KEY(OutputOGGType), 0),
    Byt(KEY(OutputOGGPresets), 4),
    Byt(KEY(OutputOGGMode), 0),
    Bool(KEY(OutputOGGABR), false),
    Byt(KEY(OutputOGGABRBitRate), 4),
    Int(KEY(OutputOGGQualityValue), 60),
    Byt(KEY(OutputWMAPresets), 5),
};

#undef KEY

// Folds only A to Z, so u'Q' gives u'q' and other characters pass unchanged. It is constexpr
// because the assertions below run it during the build.
constexpr char16_t AsciiLower(char16_t C)
{
    return C >= u'A' && C <= u'Z' ? char16_t(C - u'A' + u'a') : C;
}

/// Key names match without regard to case in the file, so two keys that differ only in case
/// would be one entry.
constexpr bool SameKey(const char16_t *A, const char16_t *B)
{
    // Stops at the first difference or at the end of the shorter name.
    for (; *A != 0 && *B != 0; ++A, ++B) {
        if (AsciiLower(*A) != AsciiLower(*B)) {
            return false;
        }
    }
    // Both characters are zero only if the names ended together: "Path" against "PathX" arrives
    // here with 0 and 'X' and is not the same key.
    return *A == *B;
}

constexpr bool KeysAreDistinct()
{
    for (std::size_t i = 0; i < Keys.size(); ++i) {
        // Starting after i compares each pair once and no key with itself; 122 keys make 122 * 121
        // / 2 = 7381 pairs, all checked by the compiler.
        for (std::size_t j = i + 1; j < Keys.size(); ++j) {
            if (SameKey(Keys[i].Key, Keys[j].Key)) {
                return false;
            }
        }
    }
    return true;
}

constexpr bool ByteDefaultsFit()
{
    for (const TSettingKey &key : Keys) {
        // Integer rows are passed over, as they may be negative: AccuAttackLevel defaults to -45.
        if (key.Type() == TSettingType::stByte) {
            const Integer value = std::get<Integer>(key.Default);
            // The cast in SetDefaultSettings would turn 256 into 0 and -1 into 255 without a sign,
            // so such a row stops the build instead.
            if (value < 0 || value > 255) {
                return false;
            }
        }
    }
    return true;
}

// A row added or dropped by accident fails here; an intended change has to update the number as
// well.
static_assert(Keys.size() == 122, "the section holds 122 keys");
static_assert(KeysAreDistinct(), "every key appears once");
static_assert(ByteDefaultsFit(), "Byte defaults lie in 0..255");

// These fields are all Integer, so a plain member pointer does and no visitor is needed. The size
// is written out: with fewer rows than 18 the rest would be empty entries that SetDefaultSettings
// still writes through, so size and rows must change together.
constexpr std::array<TRunSettingDefault, 18> RunDefaults = {{
    {&TGlobalVars::DefNotchFrequency, 10000},
    {&TGlobalVars::DefNotchSteepness, 50},
    {&TGlobalVars::DefBandPassFrequency, 10000},
    {&TGlobalVars::DefBandPassSteepness, 50},
    {&TGlobalVars::DefLowPassFrequency, 10000},
    {&TGlobalVars::DefLowPassSteepness, 50},
    {&TGlobalVars::DefLowShelfFrequency, 10000},
    {&TGlobalVars::DefLowShelfSteepness, 50},
    {&TGlobalVars::DefLowShelfGain, -10},
    {&TGlobalVars::DefHighShelfFrequency, 10000},
    {&TGlobalVars::DefHighShelfSteepness, 50},
    {&TGlobalVars::DefHighShelfGain, -10},
    {&TGlobalVars::DefPeakEQFrequency, 10000},
    {&TGlobalVars::DefPeakEQSteepness, 50},
    {&TGlobalVars::DefPeakEQGain, -10},
    {&TGlobalVars::DefVibratoSweepDepth, 40},
    {&TGlobalVars::DefVibratoSweepRate, 15},
    {&TGlobalVars::DefVibratoSweepPhase, 95},
}};

// The order matters, because ViewSettingKey uses the enumerator's value as the index. "Format" and
// "Visible" each occur twice, so a row is told apart by both of its strings together. The last
// value is a number even in the stBoolean rows.
constexpr std::array ViewKeys = {
    TViewSettingKey{
        TViewSetting::HorizontalFormat, u"Horizontal", u"Format", TSettingType::stInteger, 2},
    TViewSettingKey{
        TViewSetting::HorizontalVisible, u"Horizontal", u"Visible", TSettingType::stBoolean, 1},
    TViewSettingKey{
        TViewSetting::VerticalFormat, u"Vertical", u"Format", TSettingType::stInteger, 3},
    TViewSettingKey{
        TViewSetting::VerticalVisible, u"Vertical", u"Visible", TSettingType::stBoolean, 1},
    TViewSettingKey{TViewSetting::WaveMode, u"WaveMode", u"Mode", TSettingType::stInteger, 1},
    TViewSettingKey{TViewSetting::CommandBarOnTheLeft,
                    u"System",
                    u"CommandBarOnTheLeft",
                    TSettingType::stBoolean,
                    1},
    TViewSettingKey{
        TViewSetting::ShowCommandBar, u"System", u"ShowCommandBar", TSettingType::stBoolean, 1},
};

} // namespace

// A setting whose value is 2 gets the third row. The index is not checked, so a new enumerator
// needs its row at the same position before it is asked for.
const TViewSettingKey &ViewSettingKey(TViewSetting Setting)
{
    // The rows are in the order of the enumeration.
    return ViewKeys[static_cast<std::size_t>(Setting)];
}

// The span looks at the static table, so it stays valid for the whole run, and walking it gives
// the keys in file order.
std::span<const TSettingKey> SystemSettingKeys()
{
    return Keys;
}

// Kept apart from the persisted keys, so code that walks SystemSettingKeys does not meet these
// fields.
std::span<const TRunSettingDefault> RunSettingDefaults()
{
    return RunDefaults;
}
