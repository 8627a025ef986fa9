#pragma once

// The main window's commands in the order of its action list, one row a command: its typed id
// (the action's name is "Action" and the id), its caption, its designed shortcut as shortcut
// text, its category, the radio group of check-marked commands it belongs to (0: none), whether
// it switches a check mark on and off, and the document state that enables it. The picture of
// each command is its row in the command images (resources/commands/). The order is part of the
// shortcut file ("Action1" is the first row), so rows are never moved; a new command goes at the
// end.
//
// Four ids are spelled as the window has always named them, not as English would: Forword,
// HorizontalFormatDecimcal, VerticalFormatVisiable and BarOntheLeft/BarOntheRight. The names made
// from them ("ActionForword", "qxBarButtonBarOntheLeft") are the window's component names, which
// lookups by name (ActionNamed, BarItemNamed, the tests) use, and the captions "&Fast Forword",
// "Decimcal (m:ss.dddd)" and "Visiable" are the text users know; correcting the ids alone would
// part them from both, so they stay as they are.

#include "platform/win/types.h"

#include <QStringView>

#include <span>

/// What enables a command or a bar button, read from the document after every batch of events.
enum class TEnableCondition {
    ByConcern, // nothing in the table: the command's concern decides
    Document,  // a document is open
    NonEmpty,  // ... and it holds samples
    Selection, // ... and a stretch of them is selected
    Clipboard, // a document is open and Copy or Cut filled the clipboard
    FileNamed, // a document is open and its name has an extension
    CanUndo,
    CanRedo,
};

// X(Id, Caption, ShortCut, Category, RadioGroup, Toggle, Enabling)
// clang-format off
#define QUILLON_COMMAND_TABLE(X) \
    X(Undo, u"&Undo", u"Ctrl+Z", u"Edit", 0, false, CanUndo) \
    X(Redo, u"Redo", u"", u"Edit", 0, false, CanRedo) \
    X(Cut, u"Cu&t", u"Ctrl+X", u"Edit", 0, false, Selection) \
    X(Copy, u"&Copy", u"Ctrl+C", u"Edit", 0, false, Selection) \
    X(CopyToNew, u"Copy To &New", u"", u"Edit", 0, false, Selection) \
    X(Paste, u"&Paste", u"Ctrl+V", u"Edit", 0, false, Clipboard) \
    X(Delete, u"&Delete", u"Del", u"Edit", 0, false, Selection) \
    X(SelectAll, u"&Select All", u"Ctrl+A", u"Edit", 0, false, NonEmpty) \
    X(SelectToStart, u"Select To Start", u"Shift+Home", u"Edit", 0, false, NonEmpty) \
    X(SelectToEnd, u"Select To End", u"Shift+End", u"Edit", 0, false, NonEmpty) \
    X(SelectSpecifiedTime, u"Select Specified Time", u"Ctrl+G", u"Edit", 0, false, NonEmpty) \
    X(MixFile, u"&Mix File...", u"", u"Edit", 0, false, Document) \
    X(RepeatLoop, u"Repeat &Loop...", u"", u"Edit", 0, false, Selection) \
    X(NewFile, u"&New File...", u"Ctrl+N", u"File", 0, false, ByConcern) \
    X(OpenFile, u"&Open File...", u"Ctrl+O", u"File", 0, false, ByConcern) \
    X(LoadCD, u"Load from &CD...", u"", u"File", 0, false, ByConcern) \
    X(SaveFile, u"&Save File", u"Ctrl+S", u"File", 0, false, FileNamed) \
    X(SaveAs, u"Save File &As...", u"", u"File", 0, false, NonEmpty) \
    X(CloseFile, u"Close File", u"", u"File", 0, false, Document) \
    X(ConvertSampleRate, u"&Convert Sample Rate and Channels...", u"", u"File", 0, false, Document) \
    X(PasteMix, u"Paste Mi&x...", u"", u"Edit", 0, false, Clipboard) \
    X(Trim, u"Tri&m", u"Ctrl+T", u"Edit", 0, false, Selection) \
    X(EditID3, u"Edit ID3 Tags...", u"", u"File", 0, false, Document) \
    X(Options, u"&Options...", u"", u"File", 0, false, ByConcern) \
    X(Exit, u"E&xit", u"", u"File", 0, false, ByConcern) \
    X(Batch, u"Batch Converter", u"", u"Tools", 0, false, ByConcern) \
    X(Help, u"&Contents", u"F1", u"Help", 0, false, ByConcern) \
    X(About, u"Version", u"", u"Help", 0, false, ByConcern) \
    X(TrimStart, u"Trim St&art", u"Ctrl+M", u"Edit", 0, false, NonEmpty) \
    X(TrimEnd, u"Trim En&d", u"Ctrl+E", u"Edit", 0, false, NonEmpty) \
    X(SilenceSelect, u"Silence Select Re&gion", u"", u"Edit", 0, false, Selection) \
    X(SaveSelect, u"Save Select &Region As...", u"", u"Edit", 0, false, Selection) \
    X(InsertSilenceBegin, u"Begin", u"", u"Edit", 0, false, Document) \
    X(InsertSilenceCurrent, u"Current", u"", u"Edit", 0, false, Document) \
    X(InsertSilenceEnd, u"End", u"", u"Edit", 0, false, Document) \
    X(InsertFileBegin, u"Begin", u"", u"Edit", 0, false, Document) \
    X(InsertFileCurrent, u"Current", u"", u"Edit", 0, false, Document) \
    X(InsertFileEnd, u"End", u"", u"Edit", 0, false, Document) \
    X(Record, u"&Record", u"F5", u"Control", 0, false, ByConcern) \
    X(Play, u"&Play", u"F9", u"Control", 0, false, NonEmpty) \
    X(PlayToEnd, u"Play To End", u"", u"Control", 0, false, NonEmpty) \
    X(LoopPlay, u"L&oop Play", u"Shift+F9", u"Control", 0, false, Selection) \
    X(Pause, u"&Pause", u"", u"Control", 0, false, NonEmpty) \
    X(Stop, u"&Stop", u"Esc", u"Control", 0, false, NonEmpty) \
    X(Start, u"&Go to Start", u"Home", u"Control", 0, false, NonEmpty) \
    X(Rewind, u"Re&wind", u"F7", u"Control", 0, false, NonEmpty) \
    X(Forword, u"&Fast Forword", u"F8", u"Control", 0, false, NonEmpty) \
    X(End, u"Go To &End", u"End", u"Control", 0, false, NonEmpty) \
    X(Amplify, u"&Amplify...", u"", u"Effects", 0, false, NonEmpty) \
    X(Normalize, u"&Normalize...", u"", u"Effects", 0, false, NonEmpty) \
    X(DynamicRangeCompressor, u"Dynamic Range Co&mpressor...", u"", u"Effects", 0, false, NonEmpty) \
    X(HighPass, u"&High-Pass Filter...", u"", u"Effects", 0, false, NonEmpty) \
    X(Equalizer, u"E&qualizer...", u"", u"Effects", 0, false, NonEmpty) \
    X(Echo, u"Ech&o...", u"", u"Effects", 0, false, NonEmpty) \
    X(Reverb, u"&Reverb...", u"", u"Effects", 0, false, NonEmpty) \
    X(Reverse, u"Re&verse", u"", u"Effects", 0, false, NonEmpty) \
    X(FadeIn, u"&Fade In", u"", u"Effects", 0, false, NonEmpty) \
    X(FadeOut, u"&Fade Out", u"", u"Effects", 0, false, NonEmpty) \
    X(FadeOutAndTrim, u"Fade Out and &Trim", u"", u"Effects", 0, false, NonEmpty) \
    X(CrossFade, u"CrossFade...", u"", u"Effects", 0, false, NonEmpty) \
    X(Envelope, u"En&velope...", u"", u"Effects", 0, false, NonEmpty) \
    X(MixStereo, u"&Mix Stereo Channels...", u"", u"Effects", 0, false, NonEmpty) \
    X(NoiseReduction, u"&Noise Reduction...", u"", u"Effects", 0, false, NonEmpty) \
    X(SpeedChange, u"S&peed Change...", u"", u"Effects", 0, false, NonEmpty) \
    X(PitchChange, u"&Pitch Change...", u"", u"Effects", 0, false, NonEmpty) \
    X(Phaser, u"Phaser...", u"", u"Effects", 0, false, NonEmpty) \
    X(Flanger, u"Flanger...", u"", u"Effects", 0, false, NonEmpty) \
    X(Chorus, u"Chorus...", u"", u"Effects", 0, false, NonEmpty) \
    X(SetBookmark, u"&Set Bookmark", u"Ctrl+B", u"Bookmark", 0, false, NonEmpty) \
    X(OpenBookmarkList, u"&Open Bookmark List", u"Shift+Ctrl+B", u"Bookmark", 0, false, NonEmpty) \
    X(AddRegion, u"&Add Region", u"Ctrl+R", u"Region", 0, false, Selection) \
    X(OpenRegionList, u"&Open Region List", u"Shift+Ctrl+R", u"Region", 0, false, Selection) \
    X(FrequencyAnalysis, u"&Frequency Analysis (FFT)", u"", u"Tools", 0, false, NonEmpty) \
    X(TextToSpeech, u"Text To &Speech", u"", u"Tools", 0, false, ByConcern) \
    X(ShowCommandBar, u"Show Command Bar", u"Shift+Ctrl+A", u"View", 0, true, ByConcern) \
    X(BarOntheLeft, u"On the Left", u"", u"View", 1, false, ByConcern) \
    X(BarOntheRight, u"On the Right", u"", u"View", 1, false, ByConcern) \
    X(ZoomIn, u"&Zoom In", u"", u"Window", 0, false, NonEmpty) \
    X(ZoomOut, u"Zoom &Out", u"", u"Window", 0, false, NonEmpty) \
    X(ZoomToSelection, u"Zoom To &Selection", u"", u"Window", 0, false, Selection) \
    X(ZoomFull, u"Zoom &Full", u"", u"Window", 0, false, NonEmpty) \
    X(PlayAndPause, u"...", u"Space", u"Control", 0, false, NonEmpty) \
    X(ProductPage, u"Product Page", u"", u"Help", 0, false, ByConcern) \
    X(TechnicalSupport, u"&Technical Support", u"", u"Help", 0, false, ByConcern) \
    X(CompanyHomepage, u"Company &Homepage", u"", u"Help", 0, false, ByConcern) \
    X(BottomBar, u"Bottom Bar", u"", u"View", 0, false, ByConcern) \
    X(StatusBar, u"Status Bar", u"", u"View", 0, false, ByConcern) \
    X(WelcomeWindow, u"Welcome Window", u"", u"View", 0, false, ByConcern) \
    X(WaveformMode, u"Waveform Mode", u"", u"View", 2, false, Document) \
    X(SpectralMode, u"Spectral Mode", u"", u"View", 2, false, Document) \
    X(HorizontalFormatDecimcal, u"Decimcal (m:ss.dddd)", u"", u"View", 3, false, Document) \
    X(HorizontalFormatSample, u"Sample", u"", u"View", 3, false, Document) \
    X(HorizontalFormatVisible, u"Visible", u"", u"View", 0, true, Document) \
    X(VerticalFormatSample, u"Sample Values", u"", u"View", 4, false, Document) \
    X(VerticalFormatNormalized, u"Normalized Values", u"", u"View", 4, false, Document) \
    X(VerticalFormatDecibel, u"Decibel Values", u"", u"View", 4, false, Document) \
    X(VerticalFormatVisiable, u"Visiable", u"", u"View", 0, true, Document) \
    X(FileMerger, u"File Merger", u"", u"Tools", 0, false, ByConcern) \
    X(WmaInformation, u"WMA Information", u"", u"Tools", 0, false, ByConcern) \
    X(AudioCDBurner, u"Audio CD Burner", u"", u"Tools", 0, false, ByConcern) \
    X(AudioCDRipper, u"Audio CD Ripper", u"", u"Tools", 0, false, ByConcern) \
    X(DiscEraser, u"Disc Eraser", u"", u"Tools", 0, false, ByConcern) \
    X(VerticalZoomIn, u"Vertical Zoom In", u"", u"Window", 0, false, Document) \
    X(VerticalZoomOut, u"Vertical Zoom Out", u"", u"Window", 0, false, Document) \
    X(ZoomToRight, u"Zoom To Right", u"", u"Window", 0, false, NonEmpty) \
    X(ZoomToLeft, u"Zoom To Left", u"", u"Window", 0, false, NonEmpty) \
    X(WindowsMixer, u"&Windows Mixer", u"", u"Tools", 0, false, ByConcern) \
    X(TopTransportBar, u"Top Transport Bar", u"", u"View", 0, false, ByConcern) \
    X(TopZoomBar, u"Top Zoom Bar", u"", u"View", 0, false, ByConcern)
// clang-format on

/// A command of the table, by its row.
enum class TCommandId : Integer {
#define QUILLON_COMMAND_ID(Id, Caption, ShortCut, Category, RadioGroup, Toggle, Enabling) Id,
    QUILLON_COMMAND_TABLE(QUILLON_COMMAND_ID)
#undef QUILLON_COMMAND_ID
};

struct TCommandInfo
{
    TCommandId Id;
    /// The action's name ("ActionUndo").
    const char16_t *Name;
    const char16_t *Caption;
    /// Shortcut text ("Shift+Ctrl+B"); empty for none.
    const char16_t *ShortCut;
    const char16_t *Category;
    Integer ImageIndex;
    /// Of the check-marked commands with the same group (from 1) one at a time is checked.
    Integer RadioGroup;
    /// The command switches a check mark on and off.
    bool Toggle;
    TEnableCondition Enabling;
};

/// The 109 commands in action-list order.
std::span<const TCommandInfo> CommandTable();

/// The row of a command.
const TCommandInfo &Command(TCommandId Id);

/// The row of the command named Name, or -1.
Integer CommandIndex(QStringView Name);
