// The document engine: edits, undo and redo leave exactly the expected samples; markers follow
// edits; positions clamp; progress events pair up also on failure; changes are refused while a
// long operation runs; a failed save leaves the old file intact.

#include "audio_engine/dsp/dsp_effect_factory.h"
#include "audio_engine/dsp/effect_runner.h"
#include "audio_engine/editor/audio_editor_engine.h"
#include "audio_engine/editor/lame_enc.h"
#include "audio_engine/tests/test_support.h"
#include "platform/win/replaceable_service.h"
#include "testing/support/child_process.h"
#include "vendor_audio/audio_error.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using namespace engine_test;

namespace {

// Frame i of the test document holds the value i in both channels, so every edit can be checked
// exactly.
TSampleArray Counting(Integer frames, Integer first = 0)
{
    std::vector<float> v(std::size_t(frames) * 2);
    for (Integer i = 0; i < frames; ++i) {
        v[2 * std::size_t(i)] = v[2 * std::size_t(i) + 1] = float(first + i);
    }
    return TSampleArray::FromValues(std::move(v), 2, 1000);
}

std::vector<float> Left(TAudioEditorEngine &e)
{
    std::vector<float> out(std::size_t(e.Length()) * 2);
    e.Audio().Read(0, e.Length(), out.data());
    std::vector<float> left;
    for (std::size_t i = 0; i < out.size(); i += 2) {
        left.push_back(out[i]);
    }
    return left;
}

std::vector<float> Range(int first, int last) // first..last-1
{
    std::vector<float> v;
    for (int i = first; i < last; ++i) {
        v.push_back(float(i));
    }
    return v;
}

std::vector<float> Cat(std::initializer_list<std::vector<float>> parts)
{
    std::vector<float> v;
    for (const auto &p : parts) {
        v.insert(v.end(), p.begin(), p.end());
    }
    return v;
}

struct TEvents : IAudioEditor2Events
{
    QStringList Log;
    std::function<void()> OnBlock;
    void OnBlockOperation(Smallint) override
    {
        if (Log.isEmpty() || Log.last() != u"block") {
            Log << QStringLiteral("block");
        }
        if (OnBlock) {
            OnBlock();
        }
    }
    void OnEndOperation() override { Log << QStringLiteral("end"); }
    void OnChangePosition() override { ++Positions; }
    int Positions = 0;
};

class TGain : public TEffectProcessor
{
public:
    explicit TGain(float g)
        : G(g)
    {}
    void Start(const TEffectInput &) override {}
    void Process(const float *in, Integer frames, std::vector<float> &out) override
    {
        for (Integer i = 0; i < frames * 2; ++i) {
            out.push_back(in[i] * G);
        }
    }
    void Finish(std::vector<float> &) override {}
    float G;
};

// Amplify scales; SpeedChange(200) keeps every other frame (the length halves); Normalize is
// refused; the other effects make no processor.
class TTestEffects : public TEffectFactory
{
public:
    TProcessor Make(const TEffectRequest &request) override
    {
        if (const auto *amplify = std::get_if<TAmplifyParams>(&request)) {
            return std::make_unique<TGain>(amplify->GainPercent / 100.0f);
        }
        if (std::holds_alternative<TSpeedParams>(request)) {
            return std::make_unique<THalf>();
        }
        if (std::holds_alternative<TNormalizeParams>(request)) {
            throw EAudioArgumentError(audio_result::InvalidArg, QStringLiteral("refused"));
        }
        return nullptr;
    }

private:
    struct THalf : TEffectProcessor
    {
        void Start(const TEffectInput &) override {}
        void Process(const float *in, Integer frames, std::vector<float> &out) override
        {
            for (Integer i = 0; i < frames; ++i, ++FFrame) {
                if (FFrame % 2 == 0) {
                    out.insert(out.end(), in + 2 * i, in + 2 * i + 2);
                }
            }
        }
        void Finish(std::vector<float> &) override {}
        Int64 FFrame = 0;
    };
};

class EditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        E.NewDocument(1000, 2);
        E.InsertSamples(Counting(200000)); // several blocks
    }
    void Select(Integer a, Integer b)
    {
        P().SetSelectionMode(WordTrue);
        P().SetSelectionStart(a);
        P().SetSelectionEnd(b);
    }
    IAudioEditor2Position &P() { return E.GetPosition(); }
    TAudioEditorEngine E{std::make_shared<TTestEffects>()};
};

} // namespace

TEST_F(EditorTest, CutPasteDeleteUndoRedoLeaveExactlyTheExpectedSamples)
{
    const auto original = Range(0, 200000);
    ASSERT_EQ(Left(E), original);

    Select(70000, 140000); // crosses block boundaries
    E.Cut();
    EXPECT_EQ(Left(E), Cat({Range(0, 70000), Range(140000, 200000)}));
    EXPECT_EQ(P().GetCursor(), 70000);
    EXPECT_EQ(P().GetSelectionEnd(), 70000);

    P().SetSelectionMode(WordFalse);
    P().SetCursor(10);
    E.Paste();
    const auto pasted
        = Cat({Range(0, 10), Range(70000, 140000), Range(10, 70000), Range(140000, 200000)});
    EXPECT_EQ(Left(E), pasted);
    EXPECT_EQ(P().GetCursor(), 10); // the cursor stays at the insertion point

    Select(0, 5);
    E.DeleteSelection();
    EXPECT_EQ(Left(E), std::vector<float>(pasted.begin() + 5, pasted.end()));

    E.Undo();
    EXPECT_EQ(Left(E), pasted);
    E.Undo();
    E.Undo();
    EXPECT_EQ(Left(E), original);
    E.Redo();
    E.Redo();
    EXPECT_EQ(Left(E), pasted);
    E.Redo();
    EXPECT_EQ(Left(E), std::vector<float>(pasted.begin() + 5, pasted.end()));
    EXPECT_EQ(E.CanRedo(), WordFalse);
    // A new edit drops the redo history.
    E.Undo();
    Select(0, 1);
    E.DeleteSelection();
    EXPECT_EQ(E.CanRedo(), WordFalse);
}

TEST_F(EditorTest, EditGroupIsOneUndoStepAndRepeatLoopLandsBehindTheSelection)
{
    Select(100, 600); // 500 frames, cursor at the selection start
    const TSampleArray copy = E.GetSamples(500);
    ASSERT_EQ(copy.Frames(), 500u);
    E.BeginEditGroup();
    for (int i = 0; i < 3; ++i) {
        P().SetCursor(P().GetCursor() + 500);
        E.InsertSamples(copy);
    }
    E.EndEditGroup();
    EXPECT_EQ(Left(E),
              Cat({Range(0, 600),
                   Range(100, 600),
                   Range(100, 600),
                   Range(100, 600),
                   Range(600, 200000)}));
    E.Undo();
    EXPECT_EQ(Left(E), Range(0, 200000));
}

TEST_F(EditorTest, TrimKeepsTheSelectionAndOneUndoRestores)
{
    Select(1000, 3000);
    const TSampleArray kept = E.GetSamples(2000);
    E.BeginEditGroup();
    Select(0, P().GetLength());
    E.DeleteSelection();
    E.InsertSamples(kept);
    E.EndEditGroup();
    EXPECT_EQ(Left(E), Range(1000, 3000));
    E.Undo();
    EXPECT_EQ(Left(E), Range(0, 200000));
}

// Undo shows what the view showed before the edit, Redo what it showed after it: an edit that
// shortens the document does not leave the restored audio outside the view, and a round of
// edits, undos and redos does not shrink the view step by step.
TEST_F(EditorTest, UndoAndRedoShowTheViewAsItWasBeforeAndAfterTheEdit)
{
    using TView = std::pair<Integer, Integer>; // view start, view end
    const auto view = [&] { return TView{P().GetViewStart(), P().GetViewEnd()}; };
    const struct
    {
        const char *Name;
        TView Shown;
        std::function<void()> Edit;
    } cases[] = {
        {"delete, whole document in view",
         {0, 200000},
         [&] {
             Select(1000, 2000);
             E.DeleteSelection();
         }},
        {"cut, the end in view",
         {150000, 200000},
         [&] {
             Select(10000, 30000);
             E.Cut();
         }},
        {"trim as one group",
         {0, 200000},
         [&] {
             Select(1000, 3000);
             const TSampleArray kept = E.GetSamples(2000);
             E.BeginEditGroup();
             Select(0, P().GetLength());
             E.DeleteSelection();
             E.InsertSamples(kept);
             E.EndEditGroup();
         }},
        {"a rate given back", {50000, 100000}, [&] { E.ConvertFormat(2000, 2); }},
    };
    for (const auto &c : cases) {
        SetUp();
        E.SetView(c.Shown.first, c.Shown.second);
        ASSERT_EQ(view(), c.Shown) << c.Name;
        c.Edit();
        const TView edited = view();
        ASSERT_NE(edited, c.Shown) << c.Name;
        for (int round = 0; round < 3; ++round) {
            E.Undo();
            EXPECT_EQ(view(), c.Shown) << c.Name << ", round " << round;
            E.Redo();
            EXPECT_EQ(view(), edited) << c.Name << ", round " << round;
        }
    }

    // A view the user moved to after the edit is the one Redo gives back.
    SetUp();
    Select(1000, 2000);
    E.DeleteSelection();
    E.SetView(5000, 6000);
    E.Undo();
    EXPECT_EQ(view(), (TView{0, 200000}));
    E.Redo();
    EXPECT_EQ(view(), (TView{5000, 6000}));
}

// An edit keeps the view's width, so the zoom stays as the user set it and what follows the edit
// moves into view; near the document's end the view moves back instead, and a view of the whole
// document stays a view of the whole document.
TEST_F(EditorTest, AnEditKeepsTheZoomOfTheView)
{
    using TView = std::pair<Integer, Integer>; // view start, view end
    const auto deleting = [&](Integer a, Integer b) {
        return [this, a, b] {
            Select(a, b);
            E.DeleteSelection();
        };
    };
    const auto inserting = [&](Integer at, Integer frames) {
        return [this, at, frames] {
            P().SetSelectionMode(WordFalse);
            P().SetCursor(at);
            E.InsertSamples(Counting(frames));
        };
    };
    const struct
    {
        const char *Name;
        TView Shown;
        std::function<void()> Edit;
        TView Expected;
    } cases[] = {
        {"delete inside a zoomed view", {10000, 17500}, deleting(11000, 12000), {10000, 17500}},
        {"delete past the view's end", {10000, 17500}, deleting(15000, 30000), {10000, 17500}},
        {"delete before the view", {10000, 17500}, deleting(0, 5000), {10000, 17500}},
        {"delete near the document's end",
         {190000, 200000},
         deleting(192000, 194000),
         {188000, 198000}},
        {"delete leaving less than the view", {0, 150000}, deleting(0, 100000), {0, 100000}},
        {"insert inside a zoomed view", {10000, 17500}, inserting(12000, 1000), {10000, 17500}},
        {"delete, whole document in view", {0, 200000}, deleting(0, 1000), {0, 199000}},
        {"insert, whole document in view", {0, 200000}, inserting(5000, 1000), {0, 201000}},
    };
    for (const auto &c : cases) {
        SetUp();
        E.SetView(c.Shown.first, c.Shown.second);
        c.Edit();
        EXPECT_EQ((TView{P().GetViewStart(), P().GetViewEnd()}), c.Expected) << c.Name;
    }

    // Deleting again and again keeps the zoom.
    SetUp();
    E.SetView(11258, 18758);
    for (int i = 0; i < 4; ++i) {
        Select(12000, 13000);
        E.DeleteSelection();
        EXPECT_EQ(P().GetViewEnd() - P().GetViewStart(), 7500) << i;
    }
}

// Inserting at the cursor leaves the cursor before the inserted audio; an empty selection at the
// cursor stays with it, so the selection's times and the cursor line tell one place and the next
// insertion follows the same rule. A selection with audio in it moves with its audio.
TEST_F(EditorTest, InsertingAtTheCursorKeepsAnEmptySelectionWithTheCursor)
{
    QTemporaryDir dir;
    const QString other = dir.filePath(QStringLiteral("o.wav"));
    WriteFile(other, WaveFormat(1000, 2, 32), std::vector<float>(2000, 0.25f), 1000, 2);
    const struct
    {
        const char *Name;
        std::function<void()> Insert;
    } inserts[] = {
        {"samples", [&] { E.InsertSamples(Counting(1000)); }},
        {"silence", [&] { E.GetTransform().InsertSilence(1000); }},
        {"file", [&] { E.InsertFile(other); }},
        {"paste", [&] { E.Paste(); }},
    };
    for (const auto &c : inserts) {
        SetUp();
        Select(0, 1000);
        E.Copy();
        P().SetSelectionMode(WordFalse);
        P().SetCursor(10000);
        c.Insert();
        ASSERT_EQ(E.Length(), 201000) << c.Name;
        EXPECT_EQ(P().GetCursor(), 10000) << c.Name;
        EXPECT_EQ(P().GetSelectionStart(), 10000) << c.Name;
        EXPECT_EQ(P().GetSelectionEnd(), 10000) << c.Name;
    }

    SetUp();
    Select(10000, 11000); // the cursor at the selection's start
    E.InsertSamples(Counting(500));
    EXPECT_EQ(P().GetCursor(), 10000);
    EXPECT_EQ(P().GetSelectionStart(), 10500);
    EXPECT_EQ(P().GetSelectionEnd(), 11500);
}

TEST_F(EditorTest, MarkersAreNumberedFromOneAndFollowEdits)
{
    auto &m = E.GetMarkers();
    m.Add(5000, 0, QStringLiteral("b1"), QStringLiteral("Bookmark"), 0, 0, 0, 0, 0);
    EXPECT_EQ(m.GetCount(), 1);
    m.Add(8000, 2000, QStringLiteral("r1"), QStringLiteral("Region"), 0, 0, 0, 0, 0);
    m.Add(100, 0, QStringLiteral("b2"), QStringLiteral("Bookmark"), 0, 0, 0, 0, 0);
    EXPECT_EQ(m.GetCount(), 3);
    EXPECT_EQ(m.GetCurrentIndex(), 3);

    Select(1000, 2000); // before b1 and r1, after b2
    E.DeleteSelection();
    m.SetCurrentIndex(1);
    EXPECT_EQ(m.GetStart(), 4000);
    m.SetCurrentIndex(2);
    EXPECT_EQ(m.GetStart(), 7000);
    EXPECT_EQ(m.GetLength(), 2000);
    m.SetCurrentIndex(3);
    EXPECT_EQ(m.GetStart(), 100);

    // A deletion through a region clips it; one holding a bookmark moves it to the cut.
    Select(3500, 8000);
    E.DeleteSelection();
    m.SetCurrentIndex(1);
    EXPECT_EQ(m.GetStart(), 3500);
    m.SetCurrentIndex(2);
    EXPECT_EQ(m.GetStart(), 3500);
    EXPECT_EQ(m.GetLength(), 1000);

    E.Undo(); // positions come back, the markers stay
    m.SetCurrentIndex(2);
    EXPECT_EQ(m.GetStart(), 7000);
    EXPECT_EQ(m.GetLength(), 2000);

    // Insertion at the cursor before a marker moves it.
    P().SetSelectionMode(WordFalse);
    P().SetCursor(0);
    E.GetTransform().InsertSilence(1000); // 1000 frames at 1000 Hz
    m.SetCurrentIndex(2);
    EXPECT_EQ(m.GetStart(), 8000);

    m.SetCurrentIndex(1);
    m.DeleteCurrent();
    EXPECT_EQ(m.GetCount(), 2);
    EXPECT_EQ(m.GetName(), QStringLiteral("r1")); // the next one moved down to index 1
    EXPECT_THROW(m.SetCurrentIndex(3), EAudioIndexError);
    EXPECT_THROW(m.SetCurrentIndex(0), EAudioIndexError);
}

TEST_F(EditorTest, PositionsClampAndConvert)
{
    Select(-50, 999999999);
    EXPECT_EQ(P().GetSelectionStart(), 0);
    EXPECT_EQ(P().GetSelectionEnd(), 200000);
    Select(500, 100); // an end before the start pulls the start along
    EXPECT_EQ(P().GetSelectionStart(), 100);
    EXPECT_EQ(P().GetSelectionEnd(), 100);
    Select(300, 400);
    P().SetSelectionStart(900); // a start behind the end moves the end along
    EXPECT_EQ(P().GetSelectionEnd(), 900);
    EXPECT_EQ(P().GetCursor(), 900);
    P().SetSelectionMode(WordFalse);
    P().SetCursor(50);
    EXPECT_EQ(P().GetSelectionStart(), 50);
    EXPECT_EQ(P().GetSelectionEnd(), 50);
    Integer s = 0;
    P().MillisecondsToSamples(1500, s);
    EXPECT_EQ(s, 1500);
    E.ConvertFormat(44100, 2);
    P().MillisecondsToSamples(1, s);
    EXPECT_EQ(s, 44);
    Integer ms = 0;
    P().SamplesToMilliseconds(44099, ms);
    EXPECT_EQ(ms, 1000);
    P().SamplesToMilliseconds(2000000000, ms); // no overflow
    EXPECT_EQ(ms, 45351474);
    E.SetView(-10, 10);
    EXPECT_EQ(P().GetViewStart(), 0);
    E.SetVerticalZoom(-40);
    EXPECT_EQ(E.VerticalZoom(), 1);
}

// A typed time goes to the nearest sample and shows back as typed at every rate a document may
// have, and the samples between two typed times show as the difference of the two.
TEST_F(EditorTest, TypedTimesShowBackAsTypedAtEveryRate)
{
    const Integer rates[] = {8000, 11025, 16000, 22050, 32000, 44100, 48000, 88200, 96000};
    const Integer times[] = {0, 1, 2, 999, 1001, 20123, 21457, 59999, 3599999, 7200001};
    for (const Integer rate : rates) {
        E.NewDocument(rate, 2);
        for (const Integer typed : times) {
            Integer sample = 0;
            Integer shown = -1;
            P().MillisecondsToSamples(typed, sample);
            P().SamplesToMilliseconds(sample, shown);
            EXPECT_EQ(shown, typed) << rate << " Hz, " << typed << " ms";
            Integer start = 0;
            Integer length = -1;
            P().MillisecondsToSamples(20123, start);
            P().SamplesToMilliseconds(sample - start, length);
            EXPECT_EQ(length, typed - 20123) << rate << " Hz, " << typed << " ms";
        }
    }
}

TEST_F(EditorTest, EffectsRunOverTheSelectionThroughTheSeamAndFailSafely)
{
    TEvents ev;
    E.SetEvents(&ev);
    Select(10, 20);
    E.GetTransform().Amplify(50);
    auto left = Left(E);
    EXPECT_EQ(left[9], 9.0f);
    EXPECT_EQ(left[10], 5.0f);
    EXPECT_EQ(left[19], 9.5f);
    EXPECT_EQ(left[20], 20.0f);
    EXPECT_EQ(ev.Log, (QStringList{QStringLiteral("block"), QStringLiteral("end")}));

    Select(100, 200);
    E.GetTransform().SpeedChange(200);
    EXPECT_EQ(E.Length(), 200000 - 50);
    EXPECT_EQ(P().GetSelectionEnd(), 150);

    ev.Log.clear();
    const auto before = Left(E);
    EXPECT_THROW(E.GetTransform().Normalize(100, -1), EAudioArgumentError);
    EXPECT_EQ(Left(E), before);
    Select(0, 10);
    E.GetTransform().Reverse();
    E.GetTransform().Invert();
    left = Left(E);
    EXPECT_EQ(left[0], -9.0f);
    EXPECT_EQ(left[9], -0.0f);
    E.GetTransform().SilenceSelection();
    EXPECT_EQ(Left(E)[5], 0.0f);
}

// An editor made without a factory asks the installed one at each effect, so a factory installed
// after the editor was made is used, and the engine's own effects answer again once it goes.
TEST(Editor, EffectsWithoutAFactoryOfTheirOwnUseTheInstalledOne)
{
    TAudioEditorEngine editor;
    editor.NewDocument(1000, 2);
    editor.InsertSamples(Counting(100));
    editor.GetPosition().SetSelectionMode(WordTrue);
    editor.GetPosition().SetSelectionStart(0);
    editor.GetPosition().SetSelectionEnd(100);
    TTestEffects effects;
    {
        const TServiceScope<TEffectFactory> scope(SetEffectFactory, effects);
        editor.GetTransform().SpeedChange(200); // the test factory keeps every other frame
        EXPECT_EQ(editor.Length(), 50);
    }
    EXPECT_EQ(&EffectFactory(), SetEffectFactory(nullptr));
    editor.GetPosition().SetSelectionStart(0);
    editor.GetPosition().SetSelectionEnd(50);
    editor.GetTransform().SpeedChange(50); // the engine's own: twice as long
    EXPECT_EQ(editor.Length(), 100);
}

// The engine's own effects over a selection of many blocks that starts and ends inside blocks
// (read, processed and summarised on several cores, the channels of some side by side) give the
// samples of the processor fed the selection in order, and leave the rest as it was.
TEST(Editor, EffectsOverManyBlocksGiveTheProcessorsSamples)
{
    constexpr Integer Rate = 44100;
    constexpr Integer Frames = 9 * 65536 + 321;
    const std::vector<float> tone = Tone(Frames, 2, Rate, 523.0);
    struct TCase
    {
        TEffectRequest Request;
        std::function<void(IAudioEditor2Transform &)> Apply;
    };
    const TCase cases[] = {
        {TReverbParams{30, 60, 60, 30, 11025, 8}, // the channels side by side
         [](IAudioEditor2Transform &t) { t.Reverb(30, 60, 60, 30, 11025, 8); }},
        {TLowPassParams{1000, 50}, [](IAudioEditor2Transform &t) { t.LowPass(1000, 50); }},
        {TCompressorParams{-10, 50, 100},
         [](IAudioEditor2Transform &t) { t.DynamicRangeCompressor(-10, 50, 100); }},
    };
    for (const TCase &c : cases) {
        const TEffectRequest &r = c.Request;
        TAudioEditorEngine editor(std::make_shared<TDspEffectFactory>());
        editor.NewDocument(Rate, 2);
        editor.InsertSamples(TSampleArray::FromValues(tone, 2, Rate));
        const Integer first = 1000;
        const Integer last = Frames - 5000;
        editor.GetPosition().SetSelectionMode(WordTrue);
        editor.GetPosition().SetSelectionStart(first);
        editor.GetPosition().SetSelectionEnd(last);
        c.Apply(editor.GetTransform());
        std::vector<float> expected = tone;
        auto effect = CreateEffect(r, TDspFormat{2, Rate}, last - first);
        const std::vector<float> processed
            = RunEffect(*effect,
                        std::vector<float>(tone.begin() + 2 * first, tone.begin() + 2 * last),
                        TRunEnd::Whole);
        std::copy(processed.begin(), processed.end(), expected.begin() + 2 * first);
        std::vector<float> got(expected.size());
        ASSERT_EQ(editor.Length(), Frames);
        editor.Audio().Read(0, Frames, got.data());
        EXPECT_EQ(got, expected) << "effect #" << r.index();
    }
}

TEST_F(EditorTest, LongOperationsPairTheirEventsAndRefuseChangesMeanwhile)
{
    QTemporaryDir dir;
    TEvents ev;
    E.SetEvents(&ev);
    // Inside a progress event (where the host pumps messages) a change is refused, reads work.
    bool refused = false;
    Integer length = -1;
    ev.OnBlock = [&] {
        length = P().GetLength();
        try {
            E.DeleteSelection();
        } catch (const EAudioStateError &e) {
            refused = e.Code() == audio_result::Busy;
        }
    };
    const QString path = dir.filePath(QStringLiteral("a.wav"));
    E.SaveAs(path, WordFalse, 1);
    EXPECT_TRUE(refused);
    EXPECT_EQ(length, 200000);
    EXPECT_EQ(ev.Log.count(QStringLiteral("end")), 1);

    ev.Log.clear();
    ev.OnBlock = {};
    EXPECT_THROW(E.Open(dir.filePath(QStringLiteral("missing.wav")), 0), EAudioFileError);
    EXPECT_EQ(ev.Log, (QStringList{QStringLiteral("block"), QStringLiteral("end")}));
    EXPECT_EQ(E.Length(), 200000); // the old document stays

    E.Open(path, 0);
    EXPECT_EQ(E.Length(), 200000);
    EXPECT_EQ(E.SampleRate(), 1000);
    EXPECT_EQ(E.CanUndo(), WordFalse);
}

TEST_F(EditorTest, SaveWritesEveryFormatAndAFailedSaveKeepsTheOldFile)
{
    QUILLON_STARTS_PROCESSES();
    QTemporaryDir dir;
    E.ConvertFormat(44100, 2);
    Select(0, 44100);
    E.GetFileInfo().SetTitle(QStringLiteral("Song"));
    E.GetFileInfo().SetGenre(17);
    const QString wav = dir.filePath(QStringLiteral("s.wav"));
    E.GetFileFormat().SetWaveFormat(22050, 1, 24);
    E.SaveAs(wav, WordTrue, 1);
    EXPECT_EQ(Probe(wav, QStringLiteral("sample_rate")), QStringLiteral("22050"));
    EXPECT_EQ(Probe(wav, QStringLiteral("duration_ts")), QStringLiteral("22050"));
    EXPECT_EQ(Probe(wav, QStringLiteral("title"), true), QStringLiteral("Song"));
    EXPECT_TRUE(E.FileName().isEmpty()); // a selection save does not rename the document

    TAudioEditor2LameEnc lame;
    lame.SetPreset(5);
    E.GetFileFormat().SetMP3Encoder(lame);
    E.SaveAs(dir.filePath(QStringLiteral("s.mp3")), WordTrue, 2);
    EXPECT_EQ(Probe(dir.filePath(QStringLiteral("s.mp3")), QStringLiteral("channels")),
              QStringLiteral("1"));
    E.GetFileFormat().SetWMAProfile(36);
    E.SaveAs(dir.filePath(QStringLiteral("s.wma")), WordTrue, 11);
    EXPECT_EQ(Probe(dir.filePath(QStringLiteral("s.wma")), QStringLiteral("bit_rate")),
              QStringLiteral("24000"));
    E.GetFileFormat().SetOGGFormat(44100, 2, 0, 0, 0, 300);
    E.SaveAs(dir.filePath(QStringLiteral("s.ogg")), WordFalse, 6);
    EXPECT_EQ(E.FileName(), dir.filePath(QStringLiteral("s.ogg")));
    EXPECT_TRUE(E.GetFileInfo().GetFormatDescription().startsWith(u"OGG Vorbis"));

    QFile f(wav);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    EXPECT_THROW(E.SaveAs(wav, WordFalse, 3), EAudioArgumentError); // unknown code
    EXPECT_THROW(E.GetFileFormat().SetWaveFormat(44100, 2, 12), EAudioArgumentError);
    EXPECT_THROW(E.SaveAs(dir.filePath(QStringLiteral("no/such/dir/x.wav")), WordFalse, 1),
                 EAudioFileError);
    // The name is a folder's: the file cannot take its place, and the folder stays.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.wav")));
    EXPECT_THROW(E.SaveAs(dir.filePath(QStringLiteral("taken.wav")), WordFalse, 1),
                 EAudioFileError);
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("taken.wav"))).isDir());
    // A save that fails half-way (here the progress handler throws after some blocks).
    TEvents ev;
    int blocks = 0;
    ev.OnBlock = [&] {
        if (++blocks == 3) {
            throw EAudioError(audio_result::Fail, QStringLiteral("stopped"));
        }
    };
    E.SetEvents(&ev);
    EXPECT_THROW(E.SaveAs(wav, WordFalse, 1), EAudioError);
    EXPECT_EQ(ev.Log.count(QStringLiteral("end")), 1);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);
}

TEST_F(EditorTest, InsertMixAndConvertWorkInTheDocumentFormat)
{
    QTemporaryDir dir;
    const QString other = dir.filePath(QStringLiteral("o.wav"));
    // A mono file at another rate: 2000 frames of 0.25 at 2000 Hz = 1000 frames here.
    WriteFile(other, WaveFormat(2000, 1, 32), std::vector<float>(2000, 0.25f), 2000, 1);
    P().SetSelectionMode(WordFalse);
    P().SetCursor(0);
    E.InsertFile(other);
    EXPECT_NEAR(E.Length(), 201000, 2);
    EXPECT_NEAR(Left(E)[500], 0.25f, 1e-3);

    Select(1000, 1010);
    E.Copy();
    Select(0, 20);
    E.PasteMix(100, 100); // the clipboard (frames 0..9 of the original) mixes into the start
    EXPECT_NEAR(Left(E)[5], 0.25f + 5.0f, 1e-3);
    EXPECT_NEAR(Left(E)[15], 0.25f, 1e-3); // past the clipboard's end only the selection
    E.MixFile(0, other, 200);
    EXPECT_NEAR(Left(E)[5], 0.5f, 1e-3);

    E.GetMarkers().Add(100000, 0, QStringLiteral("m"), QStringLiteral("Bookmark"), 0, 0, 0, 0, 0);
    E.ConvertFormat(2000, 1);
    EXPECT_EQ(E.Channels(), 1);
    EXPECT_NEAR(E.Length(), 402000, 4);
    EXPECT_EQ(E.GetMarkers().GetStart(), 200000);
    E.Undo();
    EXPECT_EQ(E.Channels(), 2);
    EXPECT_EQ(E.SampleRate(), 1000);
    EXPECT_EQ(E.GetMarkers().GetStart(), 100000);
}

TEST_F(EditorTest, MixingAtACursorMixesTheWholeAudioAsFarAsTheDocumentReaches)
{
    QTemporaryDir dir;
    const QString other = dir.filePath(QStringLiteral("o.wav"));
    WriteFile(other, WaveFormat(1000, 2, 32), std::vector<float>(2 * 300, 1.0f), 1000, 2);
    Select(1000, 1010); // 10 frames of 1000 .. 1009 on the clipboard
    E.Copy();

    // A file longer than the selection: every one of its 300 frames mixes in from the start.
    Select(5000, 5100);
    E.MixFile(100, other, 100);
    const std::vector<float> mixed = Left(E);
    EXPECT_EQ(mixed[5299], 5299.0f + 1.0f);
    EXPECT_EQ(mixed[5300], 5300.0f);
    EXPECT_EQ(P().GetSelectionEnd(), 5100);
    E.Undo();

    // Mixed frame i from the cursor: cursor + i + the clipboard's 1000 + i.
    const struct
    {
        Integer Cursor;
        Integer MixedFrames;
    } cases[] = {
        {500, 10},   // the clipboard mixes in whole
        {199995, 5}, // up to the document's end
        {200000, 0}, // at the end nothing is mixed, and nothing is added to undo
    };
    for (const auto &c : cases) {
        P().SetSelectionMode(WordFalse);
        P().SetCursor(c.Cursor);
        const std::vector<float> before = Left(E);
        E.PasteMix(100, 100);
        std::vector<float> expected = before;
        for (Integer i = 0; i < c.MixedFrames; ++i) {
            expected[std::size_t(c.Cursor + i)] = float(c.Cursor + i + 1000 + i);
        }
        EXPECT_EQ(Left(E), expected) << c.Cursor;
        EXPECT_EQ(P().GetSelectionStart(), c.Cursor); // the selection stays as it was
        EXPECT_EQ(P().GetSelectionEnd(), c.Cursor);
        if (c.MixedFrames > 0) {
            E.Undo();
            EXPECT_EQ(Left(E), before);
        } else {
            E.Undo(); // undoes the document's filling: the mix left no step of its own
            EXPECT_EQ(E.Length(), 0);
        }
    }
}

TEST(Editor, WithoutADocumentChangesFailAndReadsAnswerNothing)
{
    // No sound device.
    TAudioEditorEngine e(nullptr, [] { return std::unique_ptr<TDocumentPlayback>(); });
    EXPECT_EQ(e.GetPosition().GetLength(), 0);
    EXPECT_TRUE(e.GetSamples(10).IsEmpty());
    EXPECT_THROW(e.Cut(), EAudioStateError);
    EXPECT_THROW(e.GetTransform().Reverse(), EAudioStateError);
    EXPECT_THROW(e.NewDocument(10, 2), EAudioArgumentError);
    EXPECT_THROW(e.GetFileInfo().GetGenreName(148), EAudioIndexError);
    EXPECT_EQ(e.GetFileInfo().GetGenreName(17), QStringLiteral("Rock"));
    e.NewDocument(8000, 1);
    EXPECT_THROW(e.Play(1), EAudioDeviceError) << "no playback device";
}

namespace {

// Records what the editor asks of its playback and lets the test report back.
struct TRecordingPlayback : TDocumentPlayback
{
    struct TLog
    {
        std::vector<TPlaybackRequest> Starts;
        QStringList Calls;
        TDocumentPlaybackEvents *Events = nullptr;
        bool Fail = false;
    };
    explicit TRecordingPlayback(TLog &log)
        : L(log)
    {}
    bool Start(const TPlaybackRequest &r, TDocumentPlaybackEvents &events) override
    {
        L.Starts.push_back(r);
        L.Events = &events;
        return !L.Fail;
    }
    void Stop() override { L.Calls << QStringLiteral("stop"); }
    void Pause() override { L.Calls << QStringLiteral("pause"); }
    void Resume() override { L.Calls << QStringLiteral("resume"); }
    TLog &L;
};

} // namespace

TEST(Editor, PlayModesRangesAndStates)
{
    TRecordingPlayback::TLog log;
    TAudioEditorEngine e(nullptr, [&] { return std::make_unique<TRecordingPlayback>(log); });
    e.NewDocument(1000, 2);
    e.InsertSamples(Counting(5000));
    auto &p = e.GetPosition();
    p.SetSelectionMode(WordTrue);
    p.SetSelectionStart(1000);
    p.SetSelectionEnd(2000);

    e.Play(1);
    ASSERT_EQ(log.Starts.size(), 1u);
    EXPECT_EQ(log.Starts[0].First, 1000);
    EXPECT_EQ(log.Starts[0].Last, 2000);
    EXPECT_FALSE(log.Starts[0].Loop);
    EXPECT_EQ(e.GetPlayState(), 1);
    log.Events->PlaybackPosition(1500); // a real selection stays while the cursor follows
    EXPECT_EQ(p.GetCursor(), 1500);
    EXPECT_EQ(p.GetSelectionStart(), 1000);
    e.Pause();
    EXPECT_EQ(e.GetPlayState(), 5);
    e.Resume();
    EXPECT_EQ(e.GetPlayState(), 1);
    log.Events->PlaybackEnded();
    EXPECT_EQ(e.GetPlayState(), 0);

    // Looping is playing too: state 1, paused 5, resumed 1 again.
    e.Play(3);
    EXPECT_TRUE(log.Starts[1].Loop);
    EXPECT_EQ(e.GetPlayState(), 1);
    e.Pause();
    EXPECT_EQ(e.GetPlayState(), 5);
    e.Resume();
    EXPECT_EQ(e.GetPlayState(), 1);
    e.Stop();
    EXPECT_EQ(e.GetPlayState(), 0);

    p.SetSelectionMode(WordFalse);
    p.SetCursor(4000);
    e.Play(1); // nothing selected: from the cursor to the end
    EXPECT_EQ(log.Starts[2].First, 4000);
    EXPECT_EQ(log.Starts[2].Last, 5000);
    log.Events->PlaybackPosition(4200); // an empty selection travels with the play position
    EXPECT_EQ(p.GetSelectionStart(), 4200);
    e.Stop();

    log.Fail = true;
    EXPECT_THROW(e.Play(2), EAudioDeviceError);
    EXPECT_EQ(e.GetPlayState(), 0);
    EXPECT_EQ(log.Calls,
              (QStringList{QStringLiteral("pause"),
                           QStringLiteral("resume"),
                           QStringLiteral("pause"),
                           QStringLiteral("resume"),
                           QStringLiteral("stop"),
                           QStringLiteral("stop")}));
}

TEST(Editor, EveryPlayModeLeavesThePlayingState)
{
    TRecordingPlayback::TLog log;
    TAudioEditorEngine e(nullptr, [&] { return std::make_unique<TRecordingPlayback>(log); });
    e.NewDocument(1000, 2);
    e.InsertSamples(Counting(3000));
    for (const bool selected : {false, true}) {
        e.GetPosition().SetSelectionMode(selected ? WordTrue : WordFalse);
        e.GetPosition().SetSelectionStart(500);
        e.GetPosition().SetSelectionEnd(selected ? 1500 : 500);
        for (const Integer mode : {1, 2, 3}) {
            e.Play(mode);
            EXPECT_EQ(e.GetPlayState(), 1) << "mode " << mode << " selected " << selected;
            e.Stop();
            EXPECT_EQ(e.GetPlayState(), 0);
        }
    }
}
