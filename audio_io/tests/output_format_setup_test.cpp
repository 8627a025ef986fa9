/*
 * Checks which calls a set of output settings turns into on the vendor's audio components. A case
 * starts from the default settings, changes some of them and runs the setup twice, once on an
 * editor's file format and once on a file writer, with a fresh call log for either run. The logs
 * lose their object prefixes, so both can be compared with one expected list, order and length
 * included. The remaining tests call the index tables and the extension lookups directly and make
 * one component call fail to see the error come through.
 */
#include "audio_io/formats/output_format_setup.h"

#include "vendor_audio/fakes/fake_audio_components.h"
#include "vendor_audio/fakes/fake_audio_editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Built anew for each case, so a change made by one cannot leak into the next. Cases that change
// nothing depend on the presets chosen here.
TGlobalVars DefaultVars()
{
    TGlobalVars vars;
    SetDefaultSettings(vars, QStringLiteral("/music/"));
    return vars;
}

// The calls of one setup, without the object prefixes, so both sides compare to one text.
QStringList Stripped(const TFakeCallLog &log)
{
    QStringList out;
    for (QString text : log.Texts()) {
        // Calls on the editor object itself have no counterpart on the writer's side and would
        // make the two lists differ.
        if (text.startsWith(QStringLiteral("Editor."))) {
            continue;
        }
        // Keeps what follows the first dot: "FileFormat.SetWMAProfile(10)" becomes
        // "SetWMAProfile(10)". A text without a dot gives index -1 and so is kept whole from
        // position 0.
        out << text.mid(text.indexOf(u'.') + 1);
    }
    return out;
}

QStringList EditorCalls(const TGlobalVars &vars, TSaveFormat format)
{
    // The log comes first because the fakes are built on it; it is then destroyed after them.
    TFakeCallLog log;
    TFakeAudioEditor editor(log);
    TFakeEditorLameEnc encoder(log);
    SetupOutputFormat(vars, format, editor.GetFileFormat(), encoder);
    return Stripped(log);
}

QStringList WriterCalls(const TGlobalVars &vars, TSaveFormat format)
{
    TFakeCallLog log;
    TFakeAudioFile writer(log, QStringLiteral("File."));
    TFakeFileLameEnc encoder(log);
    SetupOutputFormat(vars, format, writer, encoder);
    return Stripped(log);
}

// One row of the table: Change edits the defaults before the setup runs, and Calls is the full
// list expected on either side. An empty list means that the setup must leave the component
// untouched.
struct TSetupCase
{
    const char *Name;
    TSaveFormat Format;
    std::function<void(TGlobalVars &)> Change;
    std::vector<const char *> Calls;
};

// Turns the literals into the type the logs give, so that one comparison covers text, order and
// number of calls.
QStringList Texts(const std::vector<const char *> &calls)
{
    QStringList out;
    for (const char *call : calls) {
        out << QString::fromLatin1(call);
    }
    return out;
}

class OutputFormatSetup : public testing::TestWithParam<TSetupCase>
{};

TEST_P(OutputFormatSetup, IssuesTheSameCallsOnTheEditorAndTheWriter)
{
    const TSetupCase &c = GetParam();
    TGlobalVars vars = DefaultVars();
    c.Change(vars);
    EXPECT_EQ(EditorCalls(vars, c.Format), Texts(c.Calls));
    EXPECT_EQ(WriterCalls(vars, c.Format), Texts(c.Calls));
}

// For the rows that check what the unchanged defaults lead to.
const auto Keep = [](TGlobalVars &) {};

INSTANTIATE_TEST_SUITE_P(
    Cases,
    OutputFormatSetup,
    testing::Values(
        TSetupCase{"WavDefaultPreset", TSaveFormat::Wav, Keep, {"SetWaveFormat(44100, 2, 16)"}},
        TSetupCase{"WavPresetFm",
                   TSaveFormat::Wav,
                   [](TGlobalVars &v) { v.OutputWAVPersets = 0; },
                   {"SetWaveFormat(22050, 2, 16)"}},
        TSetupCase{"WavPresetHiFi",
                   TSaveFormat::Wav,
                   [](TGlobalVars &v) { v.OutputWAVPersets = 2; },
                   {"SetWaveFormat(96000, 2, 16)"}},
        TSetupCase{"WavPresetOutOfRange",
                   TSaveFormat::Wav,
                   [](TGlobalVars &v) { v.OutputWAVPersets = 9; },
                   {"SetWaveFormat(44100, 2, 16)"}},
        TSetupCase{"WavSpecified",
                   TSaveFormat::Wav,
                   [](TGlobalVars &v) {
                       // Type 1 takes the format from three separate indexes instead of a preset:
                       // sample type 0 gives 8000 Hz, 2 gives 24 bits and mode 1 gives one
                       // channel.
                       v.OutputWAVType = 1;
                       v.OutputWAVSampleType = 0;
                       v.OutputWAVBitesPerSample = 2;
                       v.OutputWAVMode = 1;
                   },
                   {"SetWaveFormat(8000, 1, 24)"}},
        TSetupCase{"WavSpecifiedOutOfTables",
                   TSaveFormat::Wav,
                   [](TGlobalVars &v) {
                       // All three indexes lie past their tables, and each falls back by itself:
                       // 44100 Hz, two channels, 16 bits. A bad MP3, OGG or WMA preset, by
                       // contrast, yields no call at all.
                       v.OutputWAVType = 1;
                       v.OutputWAVSampleType = 10;
                       v.OutputWAVBitesPerSample = 7;
                       v.OutputWAVMode = 5;
                   },
                   {"SetWaveFormat(44100, 2, 16)"}},
        TSetupCase{"Mp3DefaultPreset",
                   TSaveFormat::Mp3,
                   Keep,
                   {"SetPreset(9)", "SetMP3Encoder(\"LameEnc\")"}},
        TSetupCase{"Mp3PresetOutOfRange",
                   TSaveFormat::Mp3,
                   [](TGlobalVars &v) { v.OutputMP3Presets = 11; },
                   {}},
        TSetupCase{"Mp3ConstantDefault",
                   TSaveFormat::Mp3,
                   [](TGlobalVars &v) { v.OutputMP3Type = 1; },
                   {"SetMP3Format(44100, 192, 2)"}},
        TSetupCase{"Mp3ConstantMono",
                   TSaveFormat::Mp3,
                   [](TGlobalVars &v) {
                       // Mode 3 is mono, hence one channel. Bit rate index 13 gives 320 and is the
                       // last that counts, since 14 falls back to 192.
                       v.OutputMP3Type = 1;
                       v.OutputMP3Mode = 3;
                       v.OutputMP3CBRBitRate = 13;
                   },
                   {"SetMP3Format(44100, 320, 1)"}},
        TSetupCase{"Mp3VariableQualityDefault",
                   TSaveFormat::Mp3,
                   [](TGlobalVars &v) {
                       // With the constant rate switched off the settings go to the encoder one by
                       // one, and the encoder is handed over last, after it is fully set.
                       v.OutputMP3Type = 1;
                       v.OutputMP3CBR = false;
                   },
                   {"SetChannels(2)",
                    "SetStereoMode(1)",
                    "SetMaxBitrate(320)",
                    "SetMinBitrate(128)",
                    "SetVBRMode(0)",
                    "SetVBRQuality(7)",
                    "SetWriteXingHeader(-1)",
                    "SetChecksum(0)",
                    "SetMP3Encoder(\"LameEnc\")"}},
        TSetupCase{"Mp3VariableBestQualityMono",
                   TSaveFormat::Mp3,
                   [](TGlobalVars &v) {
                       v.OutputMP3Type = 1;
                       v.OutputMP3CBR = false;
                       // For mono the channel count is sent without a stereo mode, so the list is
                       // one call shorter than for the default mode.
                       v.OutputMP3Mode = 3;
                       // The quality scale is turned round on its way to the encoder: level 0 goes
                       // out as 9, and level 9, in the next case, as 0.
                       v.OutputMP3QualityLevelValue = 0;
                       // Switches travel as WordBool values, so true appears as -1 in the log and
                       // false as 0.
                       v.OutputMP3Checksum = true;
                   },
                   {"SetChannels(1)",
                    "SetMaxBitrate(320)",
                    "SetMinBitrate(128)",
                    "SetVBRMode(0)",
                    "SetVBRQuality(9)",
                    "SetWriteXingHeader(-1)",
                    "SetChecksum(-1)",
                    "SetMP3Encoder(\"LameEnc\")"}},
        TSetupCase{"Mp3VariableLowestQualityDual",
                   TSaveFormat::Mp3,
                   [](TGlobalVars &v) {
                       v.OutputMP3Type = 1;
                       v.OutputMP3CBR = false;
                       v.OutputMP3Mode = 2;
                       v.OutputMP3QualityLevelValue = 9;
                       v.OutputMP3WriteXING = false;
                   },
                   {"SetChannels(2)",
                    "SetStereoMode(4)",
                    "SetMaxBitrate(320)",
                    "SetMinBitrate(128)",
                    "SetVBRMode(0)",
                    "SetVBRQuality(0)",
                    "SetWriteXingHeader(0)",
                    "SetChecksum(0)",
                    "SetMP3Encoder(\"LameEnc\")"}},
        TSetupCase{"Mp3AverageJointUnknownMode",
                   TSaveFormat::Mp3,
                   [](TGlobalVars &v) {
                       v.OutputMP3Type = 1;
                       v.OutputMP3CBR = false;
                       // Mode 7 is unknown, so neither a channel count nor a stereo mode is sent
                       // and the encoder keeps its own.
                       v.OutputMP3Mode = 7;
                       // Without a quality level the average rate is used: VBR mode 4 and an ABR
                       // bitrate, where index 0 gives 32, take the place of mode 0 and the quality
                       // call.
                       v.OutputMP3QualityLevel = false;
                       v.OutputMP3ABRBitRate = 0;
                       // The limits come from separate lookups: index 12 gives a minimum of 256,
                       // index 0 a maximum of 40.
                       v.OutputMP3VBRBitRateMin = 12;
                       v.OutputMP3VBRBitRateMax = 0;
                   },
                   {"SetMaxBitrate(40)",
                    "SetMinBitrate(256)",
                    "SetVBRMode(4)",
                    "SetABRBitrate(32)",
                    "SetWriteXingHeader(-1)",
                    "SetChecksum(0)",
                    "SetMP3Encoder(\"LameEnc\")"}},
        TSetupCase{
            "OggDefaultPreset", TSaveFormat::Ogg, Keep, {"SetOGGFormat(44100, 2, 192, 0, 0, -1)"}},
        TSetupCase{"OggVoicePreset",
                   TSaveFormat::Ogg,
                   [](TGlobalVars &v) { v.OutputOGGPresets = 0; },
                   {"SetOGGFormat(44100, 1, 64, 0, 0, -1)"}},
        TSetupCase{"OggBestPreset",
                   TSaveFormat::Ogg,
                   [](TGlobalVars &v) { v.OutputOGGPresets = 6; },
                   {"SetOGGFormat(44100, 2, 320, 0, 0, -1)"}},
        TSetupCase{"OggPresetOutOfRange",
                   TSaveFormat::Ogg,
                   [](TGlobalVars &v) { v.OutputOGGPresets = 7; },
                   {}},
        TSetupCase{"OggQuality",
                   TSaveFormat::Ogg,
                   [](TGlobalVars &v) { v.OutputOGGType = 1; },
                   {"SetOGGFormat(44100, 2, 0, 0, 0, 600)"}},
        TSetupCase{"OggAverageTop",
                   TSaveFormat::Ogg,
                   [](TGlobalVars &v) {
                       // Type 1 chooses between quality and average rate. Here the average is on,
                       // so index 6 gives 350 and the quality argument is -1; in the case above
                       // the rates are 0 and the quality is 600.
                       v.OutputOGGType = 1;
                       v.OutputOGGABR = true;
                       v.OutputOGGABRBitRate = 6;
                       v.OutputOGGMode = 1;
                   },
                   {"SetOGGFormat(44100, 1, 350, 0, 0, -1)"}},
        TSetupCase{
            "OggUnknownType", TSaveFormat::Ogg, [](TGlobalVars &v) { v.OutputOGGType = 2; }, {}},
        TSetupCase{"WmaDefault", TSaveFormat::Wma, Keep, {"SetWMAProfile(10)"}},
        TSetupCase{"WmaPhone",
                   TSaveFormat::Wma,
                   [](TGlobalVars &v) { v.OutputWMAPresets = 0; },
                   {"SetWMAProfile(36)"}},
        TSetupCase{"WmaStudio",
                   TSaveFormat::Wma,
                   [](TGlobalVars &v) { v.OutputWMAPresets = 6; },
                   {"SetWMAProfile(8)"}},
        TSetupCase{
            "WmaOutOfRange", TSaveFormat::Wma, [](TGlobalVars &v) { v.OutputWMAPresets = 7; }, {}}),
    [](const testing::TestParamInfo<TSetupCase> &caseInfo) {
        // The name becomes part of the test's own name, so it has to be unique and made of
        // letters, digits or underscores.
        return std::string(caseInfo.param.Name);
    });

TEST(OutputFormatSetupTables, IndexTablesFallBackOutsideTheirRange)
{
    // Tried at the last valid index and just beyond it. The minimum and maximum tables are not the
    // same: index 12 gives 256 in one and 320 in the other, while 13 falls back to 192 in both.
    EXPECT_EQ(WavRateFromIndex(9), 96000);
    EXPECT_EQ(WavRateFromIndex(-1), 44100);
    EXPECT_EQ(Mp3VbrMinKbps(12), 256);
    EXPECT_EQ(Mp3VbrMinKbps(13), 192);
    EXPECT_EQ(Mp3VbrMaxKbps(12), 320);
    EXPECT_EQ(Mp3VbrMaxKbps(13), 192);
    EXPECT_EQ(Mp3CbrKbps(14), 192);
    EXPECT_EQ(OggAbrKbps(6), 350);
    EXPECT_EQ(OggAbrKbps(7), 192);
}

TEST(OutputFormatSetupTables, ExtensionsAndSaveCodes)
{
    const struct
    {
        const char *Ext;
        TSaveFormat Format;
        // The save codes have gaps, 1, 2, 6 and 11, so they cannot be had by adding one to the
        // format's index.
        Integer Code;
    } cases[] = {{".wav", TSaveFormat::Wav, 1},
                 {".MP3", TSaveFormat::Mp3, 2},
                 {".Ogg", TSaveFormat::Ogg, 6},
                 {".wma", TSaveFormat::Wma, 11}};
    for (const auto &c : cases) {
        TSaveFormat format = TSaveFormat::Wav;
        // The lookup ignores case, while the extension given back is in lower case. The check is
        // fatal because a failed lookup leaves no format worth comparing.
        ASSERT_TRUE(OutputFormatFromExtension(QString::fromLatin1(c.Ext), format)) << c.Ext;
        EXPECT_EQ(format, c.Format);
        EXPECT_EQ(OutputFormatSaveCode(format), c.Code);
        EXPECT_EQ(OutputFormatExtension(format), QString::fromLatin1(c.Ext).toLower());
    }
    TSaveFormat format = TSaveFormat::Wav;
    // An unknown extension, a null string and an index past the last format are all answered with
    // false rather than with a default format.
    EXPECT_FALSE(OutputFormatFromExtension(QStringLiteral(".flac"), format));
    EXPECT_FALSE(OutputFormatFromExtension(QString(), format));
    EXPECT_FALSE(OutputFormatFromIndex(4, format));
}

TEST(OutputFormatSetupFailure, AFailingComponentCallReachesTheCaller)
{
    TFakeCallLog log;
    TFakeAudioEditor editor(log);
    TFakeEditorLameEnc encoder(log);
    // Makes the fake answer this one call with an error result, which the setup has to turn into
    // an exception instead of passing over it.
    log.Fail(QStringLiteral("FileFormat.SetWMAProfile"), audio_result::InvalidArg);
    EXPECT_THROW(SetupWmaOutputFormat(DefaultVars(), editor.GetFileFormat()), EAudioError);
}

} // namespace
