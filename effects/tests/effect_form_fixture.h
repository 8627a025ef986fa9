/*
 * Opens one effect dialog at a time for a test and records what it asks of its surroundings. The
 * clock, the recorded message boxes, the fake host and GlobalVars last through the whole test, so
 * their counts and values carry over from one opened form to the next. Settings go back to their
 * defaults before and after each test.
 */
#pragma once

// An effect dialog opened as its opener does, over a fake of the main window's preview side, with
// the fake clock driving the monitor timer and the message boxes recorded.

#include "effects/dialogs/effect_kinds.h"
#include "effects/frame/effect_form.h"
#include "effects/frame/preview_host.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "testing/support/fake_clock.h"
#include "testing/support/recording_message_box.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

/// The main window's side of a preview, as a dialog sees it.
class TFakePreviewHost : public IEffectPreviewHost
{
public:
    void StartPreview() override
    {
        ++Starts;
        // Sampled here so a test can tell that the dialog stored its values before starting the
        // preview.
        StoredCodeAtStart = GlobalVars.PreviewOperationTypes;
        // With DeviceFails the start is counted, but the host is neither playing nor busy
        // afterwards.
        Playing = !DeviceFails;
        Busy = !DeviceFails;
    }
    void StopPreview() override
    {
        ++Stops;
        Playing = false;
    }
    bool PreviewPlaying() const override { return Playing; }
    void SetPreviewPlaying(bool Value) override { Playing = Value; }
    bool PreviewTransformBusy() const override { return Busy; }

    bool Playing = false;
    bool Busy = false;
    bool DeviceFails = false;
    Integer Starts = 0;
    Integer Stops = 0;
    Integer StoredCodeAtStart = 0;
};

class TEffectFormTest : public ::testing::Test
{
protected:
    TEffectFormTest() { SetDefaultSettings(GlobalVars, QStringLiteral("/tmp")); }
    ~TEffectFormTest() override { SetDefaultSettings(GlobalVars, QStringLiteral("/tmp")); }

    TEffectForm *Open(TEffectKind Kind, IEffectPreviewHost *Host = nullptr, bool Load = true)
    {
        // The new form is created before reset destroys the old one, so two exist for a moment.
        Form.reset(CreateEffectForm(Kind, nullptr, Host != nullptr ? Host : &PreviewHost));
        if (Load) {
            Form->LoadParams();
        }
        Form->Show();
        return Form.get();
    }

    TEffectForm *OpenWithoutHost(TEffectKind Kind)
    {
        Form.reset(CreateEffectForm(Kind, nullptr, nullptr));
        Form->Show();
        return Form.get();
    }

    void ChoosePreset(Integer Item)
    {
        Form->ComboBoxPreset()->SetItemIndex(Item);
        Form->ComboBoxPresetChange(Form->ComboBoxPreset());
    }

    std::vector<QString> EditTexts() const
    {
        std::vector<QString> texts;
        for (Integer i = 0; i < Form->ParamCount(); ++i) {
            // A parameter without a box gives an empty string, which keeps indexes equal to
            // parameter numbers.
            texts.push_back(Form->Edit(i) != nullptr ? Form->Edit(i)->Text() : QString());
        }
        return texts;
    }

    testing_support::TFakeClock Clock;
    testing_support::TRecordingMessageBoxService Boxes;
    TFakePreviewHost PreviewHost;
    // Declared last, so it is destroyed before the clock and host it uses.
    std::unique_ptr<TEffectForm, TObjectDeleter> Form;
};
