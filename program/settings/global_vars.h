#pragma once

// The program-wide settings record. Dialogs and commands read and write its fields directly;
// the fields that bear a key's name are kept in the section "SYSTEM" of the settings file (see
// settings_keys.h for their order, types and defaults), the others live for one run.

#include "platform/fw/sys_utils.h"
#include "platform/win/types.h"

#include <QString>

struct TGlobalVars
{
    // Per-run values, never written to the settings file.
    QString HomePageAddress;
    QString SupportPageAddress;
    QString CompanyPageAddress;
    /// The per-user folder with a trailing "/": settings, favourites, shortcuts, recent files.
    QString UserDataFolder;
    /// The folder that holds the recording in progress, with a trailing "/".
    QString RecordingFolder;
    QString RecordingFileName;
    /// How long a timed recording runs.
    TDateTime TimerRecordDuration = 0;

    // Persisted under "SYSTEM", in file order.
    QString LastOpenDir;
    bool ShowStartDialog = false;
    bool ShowBottomBar = false;
    bool ShowStatusBar = false;
    bool TopTranportBar = false;
    bool TopZoomBar = false;
    Integer BarQuickShowIndex = 0;
    bool AccuEnabled = false;
    Integer AccuAttackTime = 0;
    Integer AccuReleaseTime = 0;
    Integer AccuAttackLevel = 0;
    Integer AccuReleaseLevel = 0;
    bool OP_PromptNewFile = false;
    Integer OP_DefSample = 0;
    Integer OP_DefChannel = 0;
    bool OP_UseDefFolder = false;
    QString OP_WorkingFolder;
    bool OP_PlayAfterOpened = false;
    bool OP_PlayAfterEdit = false;
    bool OP_PlayAfterBookmark = false;
    bool OP_PlayAfterRegion = false;
    Integer RegionFormLeft = 0;
    Integer RegionFormTop = 0;
    Integer RegionFormWidth = 0;
    Integer RegionFormHeight = 0;
    Integer BookmarkFormLeft = 0;
    Integer BookmarkFormTop = 0;
    Integer BookmarkFormWidth = 0;
    Integer BookmarkFormHeight = 0;
    QString ExportFolder;
    Integer ExportFormat = 0;
    Integer FreAnalysisFormLeft = 0;
    Integer FreAnalysisFormTop = 0;
    Integer FreAnalysisFormWidth = 0;
    Integer FreAnalysisFormHeight = 0;
    bool BatchFileFormatUseTheSame = false;
    Integer BatchFileFormatIndex = 0;
    bool BatchFileSaveFolderUseTheSame = false;
    QString BatchFileSaveFolderpath;
    Integer PreviewOperationTypes = 0;
    Byte DefNewFileSampleRate = 0;
    Byte DefNewFileChannels = 0;
    Integer SelectePartPercent = 0;
    Integer AudioInBufferPercent = 0;
    bool IncreaseSelection = false;
    Integer InsertSilenceTime = 0;

    Integer DefAmplify = 0;
    Integer DefNormalize = 0;
    Integer DefCompressorThreshold = 0;
    Integer DefCompressorRate = 0;
    Integer DefHighPass = 0;
    Integer EqualizerBuf1 = 0;
    Integer EqualizerBuf2 = 0;
    Integer EqualizerBuf3 = 0;
    Integer EqualizerBuf4 = 0;
    Integer EqualizerBuf5 = 0;
    Integer EqualizerBuf6 = 0;
    Integer EqualizerBuf7 = 0;
    Integer EqualizerBuf8 = 0;
    Integer EqualizerBuf9 = 0;
    Integer EqualizerBuf10 = 0;
    Integer EqualizerBuf11 = 0;
    Integer EqualizerBuf12 = 0;
    Integer DefEchoDelayTime = 0;
    Integer DefEchoMixDepth = 0;
    Integer DefEchoFeedbackGain = 0;
    Integer DefReverbDelayTime = 0;
    Integer DefReverbMixDepth = 0;
    Integer DefReverbFeedbackGain = 0;
    Integer DefReverbGain = 0;
    Integer DefReverbFrequency = 0;
    Integer DefReverbTaps = 0;
    Integer DefFadeInt = 0;
    Integer DefFadeFin = 0;
    Integer DefMixChanLL = 0;
    Integer DefMixChanLR = 0;
    Integer DefMixChanRL = 0;
    Integer DefMixChanRR = 0;
    Integer DefNoiseReductionThreshold = 0;
    Integer DefNoiseReductionRate = 0;
    Integer DefNoiseReductionRMSTime = 0;
    Integer DefSpeedChange = 0;
    Integer DefPitchChange = 0;
    Integer DefPhaserDelayTime = 0;
    Integer DefPhaserMixDepth = 0;
    Integer DefPhaserFeedbackGain = 0;
    Integer DefFlangerDelayRate = 0;
    Integer DefFlangerMixDepth = 0;
    Integer DefFlangerFeedbackGain = 0;
    Integer DefFlangerSweepDepth = 0;
    Integer DefFlangerSweepRate = 0;
    Integer DefFlangerSweepPhase = 0;
    Integer DefChorusDelayRate = 0;
    Integer DefChorusMixDepth = 0;
    Integer DefChorusFeedbackGain = 0;
    Integer DefChorusSweepDepth = 0;
    Integer DefChorusSweepRate = 0;
    Integer DefChorusSweepPhase = 0;

    Byte OutputWAVType = 0;
    Byte OutputWAVPersets = 0;
    Byte OutputWAVSampleType = 0;
    Byte OutputWAVBitesPerSample = 0;
    Byte OutputWAVMode = 0;
    Byte OutputMP3Type = 0;
    Byte OutputMP3Presets = 0;
    Byte OutputMP3Mode = 0;
    bool OutputMP3CBR = false;
    Byte OutputMP3CBRBitRate = 0;
    Byte OutputMP3VBRBitRateMin = 0;
    Byte OutputMP3VBRBitRateMax = 0;
    bool OutputMP3QualityLevel = false;
    Integer OutputMP3QualityLevelValue = 0;
    Byte OutputMP3ABRBitRate = 0;
    bool OutputMP3WriteXING = false;
    bool OutputMP3Checksum = false;
    Byte OutputOGGType = 0;
    Byte OutputOGGPresets = 0;
    Byte OutputOGGMode = 0;
    bool OutputOGGABR = false;
    Byte OutputOGGABRBitRate = 0;
    Integer OutputOGGQualityValue = 0;
    Byte OutputWMAPresets = 0;

    // Values the filter and vibrato dialogs keep between uses while the program runs; never
    // written to the file.
    Integer DefNotchFrequency = 0;
    Integer DefNotchSteepness = 0;
    Integer DefBandPassFrequency = 0;
    Integer DefBandPassSteepness = 0;
    Integer DefLowPassFrequency = 0;
    Integer DefLowPassSteepness = 0;
    Integer DefLowShelfFrequency = 0;
    Integer DefLowShelfSteepness = 0;
    Integer DefLowShelfGain = 0;
    Integer DefHighShelfFrequency = 0;
    Integer DefHighShelfSteepness = 0;
    Integer DefHighShelfGain = 0;
    Integer DefPeakEQFrequency = 0;
    Integer DefPeakEQSteepness = 0;
    Integer DefPeakEQGain = 0;
    Integer DefVibratoSweepDepth = 0;
    Integer DefVibratoSweepRate = 0;
    Integer DefVibratoSweepPhase = 0;
};

/// The program's settings. Every field is empty or zero until SetDefaultSettings runs.
extern TGlobalVars GlobalVars;

/// Assigns every field its default: the persisted ones from the key table (folders from
/// MyMusicFolder and the record's UserDataFolder, which the caller sets first), the recording
/// timer's 30 seconds and the dialogs' unsaved values. The web-page addresses and the per-run
/// folders stay as they are.
void SetDefaultSettings(TGlobalVars &Vars, const QString &MyMusicFolder);
