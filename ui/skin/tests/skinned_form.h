#pragma once

// A shown form with our recording window's skin loaded, and the pixels of a control as the
// form shows them, for the tests of the skinned controls.

#include "platform/fw/forms/forms.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/window/window_painting.h"
#include "testing/support/pixel_matcher.h"
#include "ui/skin/data/skin_data.h"
#include "ui/skin/data/stored_skin.h"
#include "ui/skin/recording_skin.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace skin_test {

/// 0xRRGGBB of a COLORREF.
inline std::uint32_t Rgb(COLORREF C)
{
    return (std::uint32_t(GetRValue(C)) << 16) | (std::uint32_t(GetGValue(C)) << 8) | GetBValue(C);
}

class SkinnedForm : public ::testing::Test
{
protected:
    SkinnedForm()
    {
        Stored.SetCompressedData(RecordingSkinCompressedData());
        Skin.SetCompressedStoredSkin(&Stored);
        Form->SetBounds(40, 40, 320, 260);
        Form->SetColor(clBtnFace);
        Form->Show();
    }
    ~SkinnedForm() override
    {
        Form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    /// A control of class T on the form, bound to the skin.
    template<class T>
    T *Add(Integer L, Integer Tp, Integer W, Integer H, bool Skinned = true)
    {
        auto *c = new T(Form.get());
        c->SetParent(Form.get());
        c->SetBounds(L, Tp, W, H);
        if (Skinned) {
            c->SetSkinData(&Skin);
        }
        return c;
    }

    /// The control's pixels (0xRRGGBB, row by row) as its window shows them.
    std::vector<std::uint32_t> Painted(TWinControl *C)
    {
        C->Repaint();
        HDC dc = GetDC(C->Handle());
        std::vector<std::uint32_t> pixels;
        for (Integer y = 0; y < C->Height(); ++y) {
            for (Integer x = 0; x < C->Width(); ++x) {
                pixels.push_back(Rgb(GetPixel(dc, x, y)));
            }
        }
        ReleaseDC(C->Handle(), dc);
        return pixels;
    }

    /// A pixel of the skin's picture.
    std::uint32_t SkinPixel(Integer X, Integer Y)
    {
        return Rgb(GetPixel(Skin.ActivePicture(0)->Canvas()->Handle(), X, Y));
    }

    /// Whether the painted W x H rectangle at (X, Y) of the pixels (row length Stride) equals
    /// the skin picture's rectangle at (SX, SY).
    bool ShowsSkin(const std::vector<std::uint32_t> &Pixels,
                   Integer Stride,
                   Integer X,
                   Integer Y,
                   Integer W,
                   Integer H,
                   Integer SX,
                   Integer SY)
    {
        for (Integer j = 0; j < H; ++j) {
            for (Integer i = 0; i < W; ++i) {
                if (Pixels[std::size_t((Y + j) * Stride + X + i)] != SkinPixel(SX + i, SY + j)) {
                    return false;
                }
            }
        }
        return true;
    }

    TqsCompressedStoredSkin Stored{nullptr};
    TqsSkinData Skin{nullptr};
    TOwnedPtr<TForm> Form{new TForm(nullptr)};
};

} // namespace skin_test
