#include "app/main_form/command_table.h"

#include <array>

namespace {

// The picture of each command is its row in the command images (resources/commands/).
constexpr std::array Commands = {
    TCommandInfo{u"ActionUndo", u"&Undo", u"Ctrl+Z", u"Edit", 0},
    TCommandInfo{u"ActionRedo", u"Redo", u"", u"Edit", 1},
    TCommandInfo{u"ActionCut", u"Cu&t", u"Ctrl+X", u"Edit", 2},
    TCommandInfo{u"ActionCopy", u"&Copy", u"Ctrl+C", u"Edit", 3},
    TCommandInfo{u"ActionCopyToNew", u"Copy To &New", u"", u"Edit", 4},
    TCommandInfo{u"ActionPaste", u"&Paste", u"Ctrl+V", u"Edit", 5},
    TCommandInfo{u"ActionDelete", u"&Delete", u"Del", u"Edit", 6},
    TCommandInfo{u"ActionSelectAll", u"&Select All", u"Ctrl+A", u"Edit", 7},
    TCommandInfo{u"ActionSelectToStart", u"Select To Start", u"Shift+Home", u"Edit", 8},
    TCommandInfo{u"ActionSelectToEnd", u"Select To End", u"Shift+End", u"Edit", 9},
    TCommandInfo{u"ActionSelectSpecifiedTime", u"Select Specified Time", u"Ctrl+G", u"Edit", 10},
    TCommandInfo{u"ActionMixFile", u"&Mix File...", u"", u"Edit", 11},
    TCommandInfo{u"ActionRepeatLoop", u"Repeat &Loop...", u"", u"Edit", 12},
    TCommandInfo{u"ActionNewFile", u"&New File...", u"Ctrl+N", u"File", 13},
    TCommandInfo{u"ActionOpenFile", u"&Open File...", u"Ctrl+O", u"File", 14},
    TCommandInfo{u"ActionLoadCD", u"Load from &CD...", u"", u"File", 15},
    TCommandInfo{u"ActionSaveFile", u"&Save File", u"Ctrl+S", u"File", 16},
    TCommandInfo{u"ActionSaveAs", u"Save File &As...", u"", u"File", 17},
    TCommandInfo{u"ActionCloseFile", u"Close File", u"", u"File", 18},
    TCommandInfo{
        u"ActionConvertSampleRate", u"&Convert Sample Rate and Channels...", u"", u"File", 19},
    TCommandInfo{u"ActionPasteMix", u"Paste Mi&x...", u"", u"Edit", 20},
    TCommandInfo{u"ActionTrim", u"Tri&m", u"Ctrl+T", u"Edit", 21},
    TCommandInfo{u"ActionEditID3", u"Edit ID3 Tags...", u"", u"File", 22},
    TCommandInfo{u"ActionOptions", u"&Options...", u"", u"File", 23},
    TCommandInfo{u"ActionExit", u"E&xit", u"", u"File", 24},
    TCommandInfo{u"ActionBatch", u"Batch Converter", u"", u"Tools", 25},
    TCommandInfo{u"ActionHelp", u"&Contents", u"F1", u"Help", 26},
    TCommandInfo{u"ActionAbout", u"Version", u"", u"Help", 27},
    TCommandInfo{u"ActionTrimStart", u"Trim St&art", u"Ctrl+M", u"Edit", 28},
    TCommandInfo{u"ActionTrimEnd", u"Trim En&d", u"Ctrl+E", u"Edit", 29},
    TCommandInfo{u"ActionSilenceSelect", u"Silence Select Re&gion", u"", u"Edit", 30},
    TCommandInfo{u"ActionSaveSelect", u"Save Select &Region As...", u"", u"Edit", 31},
    TCommandInfo{u"ActionInsertSilenceBegin", u"Begin", u"", u"Edit", 32},
    TCommandInfo{u"ActionInsertSilenceCurrent", u"Current", u"", u"Edit", 33},
    TCommandInfo{u"ActionInsertSilenceEnd", u"End", u"", u"Edit", 34},
    TCommandInfo{u"ActionInsertFileBegin", u"Begin", u"", u"Edit", 35},
    TCommandInfo{u"ActionInsertFileCurrent", u"Current", u"", u"Edit", 36},
    TCommandInfo{u"ActionInsertFileEnd", u"End", u"", u"Edit", 37},
    TCommandInfo{u"ActionRecord", u"&Record", u"F5", u"Control", 38},
    TCommandInfo{u"ActionPlay", u"&Play", u"F9", u"Control", 39},
    TCommandInfo{u"ActionPlayToEnd", u"Play To End", u"", u"Control", 40},
    TCommandInfo{u"ActionLoopPlay", u"L&oop Play", u"Shift+F9", u"Control", 41},
    TCommandInfo{u"ActionPause", u"&Pause", u"", u"Control", 42},
    TCommandInfo{u"ActionStop", u"&Stop", u"Esc", u"Control", 43},
    TCommandInfo{u"ActionStart", u"&Go to Start", u"Home", u"Control", 44},
    TCommandInfo{u"ActionRewind", u"Re&wind", u"F7", u"Control", 45},
    TCommandInfo{u"ActionForword", u"&Fast Forword", u"F8", u"Control", 46},
    TCommandInfo{u"ActionEnd", u"Go To &End", u"End", u"Control", 47},
    TCommandInfo{u"ActionAmplify", u"&Amplify...", u"", u"Effects", 48},
    TCommandInfo{u"ActionNormalize", u"&Normalize...", u"", u"Effects", 49},
    TCommandInfo{
        u"ActionDynamicRangeCompressor", u"Dynamic Range Co&mpressor...", u"", u"Effects", 50},
    TCommandInfo{u"ActionHighPass", u"&High-Pass Filter...", u"", u"Effects", 51},
    TCommandInfo{u"ActionEqualizer", u"E&qualizer...", u"", u"Effects", 52},
    TCommandInfo{u"ActionEcho", u"Ech&o...", u"", u"Effects", 53},
    TCommandInfo{u"ActionReverb", u"&Reverb...", u"", u"Effects", 54},
    TCommandInfo{u"ActionReverse", u"Re&verse", u"", u"Effects", 55},
    TCommandInfo{u"ActionFadeIn", u"&Fade In", u"", u"Effects", 56},
    TCommandInfo{u"ActionFadeOut", u"&Fade Out", u"", u"Effects", 57},
    TCommandInfo{u"ActionFadeOutAndTrim", u"Fade Out and &Trim", u"", u"Effects", 58},
    TCommandInfo{u"ActionCrossFade", u"CrossFade...", u"", u"Effects", 59},
    TCommandInfo{u"ActionEnvelope", u"En&velope...", u"", u"Effects", 60},
    TCommandInfo{u"ActionMixStereo", u"&Mix Stereo Channels...", u"", u"Effects", 61},
    TCommandInfo{u"ActionNoiseReduction", u"&Noise Reduction...", u"", u"Effects", 62},
    TCommandInfo{u"ActionSpeedChange", u"S&peed Change...", u"", u"Effects", 63},
    TCommandInfo{u"ActionPitchChange", u"&Pitch Change...", u"", u"Effects", 64},
    TCommandInfo{u"ActionPhaser", u"Phaser...", u"", u"Effects", 65},
    TCommandInfo{u"ActionFlanger", u"Flanger...", u"", u"Effects", 66},
    TCommandInfo{u"ActionChorus", u"Chorus...", u"", u"Effects", 67},
    TCommandInfo{u"ActionSetBookmark", u"&Set Bookmark", u"Ctrl+B", u"Bookmark", 68},
    TCommandInfo{
        u"ActionOpenBookmarkList", u"&Open Bookmark List", u"Shift+Ctrl+B", u"Bookmark", 69},
    TCommandInfo{u"ActionAddRegion", u"&Add Region", u"Ctrl+R", u"Region", 70},
    TCommandInfo{u"ActionOpenRegionList", u"&Open Region List", u"Shift+Ctrl+R", u"Region", 71},
    TCommandInfo{u"ActionFrequencyAnalysis", u"&Frequency Analysis (FFT)", u"", u"Tools", 72},
    TCommandInfo{u"ActionTextToSpeech", u"Text To &Speech", u"", u"Tools", 73},
    TCommandInfo{u"ActionShowCommandBar", u"Show Command Bar", u"Shift+Ctrl+A", u"View", 74},
    TCommandInfo{u"ActionBarOntheLeft", u"On the Left", u"", u"View", 75},
    TCommandInfo{u"ActionBarOntheRight", u"On the Right", u"", u"View", 76},
    TCommandInfo{u"ActionZoomIn", u"&Zoom In", u"", u"Window", 77},
    TCommandInfo{u"ActionZoomOut", u"Zoom &Out", u"", u"Window", 78},
    TCommandInfo{u"ActionZoomToSelection", u"Zoom To &Selection", u"", u"Window", 79},
    TCommandInfo{u"ActionZoomFull", u"Zoom &Full", u"", u"Window", 80},
    TCommandInfo{u"ActionPlayAndPause", u"...", u"Space", u"Control", 81},
    TCommandInfo{u"ActionProductPage", u"Product Page", u"", u"Help", 82},
    TCommandInfo{u"ActionTechnicalSupport", u"&Technical Support", u"", u"Help", 83},
    TCommandInfo{u"ActionCompanyHomepage", u"Company &Homepage", u"", u"Help", 84},
    TCommandInfo{u"ActionBottomBar", u"Bottom Bar", u"", u"View", 85},
    TCommandInfo{u"ActionStatusBar", u"Status Bar", u"", u"View", 86},
    TCommandInfo{u"ActionWelcomeWindow", u"Welcome Window", u"", u"View", 87},
    TCommandInfo{u"ActionWaveformMode", u"Waveform Mode", u"", u"View", 88},
    TCommandInfo{u"ActionSpectralMode", u"Spectral Mode", u"", u"View", 89},
    TCommandInfo{u"ActionHorizontalFormatDecimcal", u"Decimcal (m:ss.dddd)", u"", u"View", 90},
    TCommandInfo{u"ActionHorizontalFormatSample", u"Sample", u"", u"View", 91},
    TCommandInfo{u"ActionHorizontalFormatVisible", u"Visible", u"", u"View", 92},
    TCommandInfo{u"ActionVerticalFormatSample", u"Sample Values", u"", u"View", 93},
    TCommandInfo{u"ActionVerticalFormatNormalized", u"Normalized Values", u"", u"View", 94},
    TCommandInfo{u"ActionVerticalFormatDecibel", u"Decibel Values", u"", u"View", 95},
    TCommandInfo{u"ActionVerticalFormatVisiable", u"Visiable", u"", u"View", 96},
    TCommandInfo{u"ActionFileMerger", u"File Merger", u"", u"Tools", 97},
    TCommandInfo{u"ActionWmaInformation", u"WMA Information", u"", u"Tools", 98},
    TCommandInfo{u"ActionAudioCDBurner", u"Audio CD Burner", u"", u"Tools", 99},
    TCommandInfo{u"ActionAudioCDRipper", u"Audio CD Ripper", u"", u"Tools", 100},
    TCommandInfo{u"ActionDiscEraser", u"Disc Eraser", u"", u"Tools", 101},
    TCommandInfo{u"ActionVerticalZoomIn", u"Vertical Zoom In", u"", u"Window", 102},
    TCommandInfo{u"ActionVerticalZoomOut", u"Vertical Zoom Out", u"", u"Window", 103},
    TCommandInfo{u"ActionZoomToRight", u"Zoom To Right", u"", u"Window", 104},
    TCommandInfo{u"ActionZoomToLeft", u"Zoom To Left", u"", u"Window", 105},
    TCommandInfo{u"ActionWindowsMixer", u"&Windows Mixer", u"", u"Tools", 106},
    TCommandInfo{u"ActionTopTransportBar", u"Top Transport Bar", u"", u"View", 107},
    TCommandInfo{u"ActionTopZoomBar", u"Top Zoom Bar", u"", u"View", 108},
};

static_assert(Commands.size() == 109);

} // namespace

std::span<const TCommandInfo> CommandTable()
{
    return Commands;
}

Integer CommandIndex(QStringView Name)
{
    for (std::size_t i = 0; i < Commands.size(); ++i) {
        if (Name == QStringView(Commands[i].Name)) {
            return static_cast<Integer>(i);
        }
    }
    return -1;
}
