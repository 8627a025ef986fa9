/*
 * Measures the platform's radio button, sorts its pixels into a few classes, and colours that
 * pattern for the combinations of look kind, state, check, focus and highlight in one masked image
 * list. The constructor runs Measure, BuildPattern and Prepare in that order because each step
 * reads what the one before stored. PaintImage turns its arguments into a key, finds the image
 * index in FIndexMap and draws that image. Rebuild repeats the colouring alone, so new system
 * colours take effect without measuring again. One shared instance sits behind a file-level
 * pointer, is made on demand and must be freed explicitly.
 */
#include "ui/common/painters/radio_images.h"

#include "platform/win/gdi/edges.h"
#include "platform/win/gdi/gdi_constants.h"
#include "ui/common/core/geometry.h"
#include "ui/common/graphics/bitmaps.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/common/painters/painter_resources.h"
#include "ui/common/painters/painters.h"

namespace {

// The values index the array that ColorMap returns, so a new class needs a larger array there too.
enum : Byte { pcOutside, pcOuterUpper, pcOuterLower, pcInnerUpper, pcInnerLower, pcBody, pcDot };

// Owns the shared cache. It is null before the first request and again after
// FreeRadioButtonImageList.
TqcRadioButtonImageList *gList = nullptr;

std::unique_ptr<TBitmap> MakeCell(Integer W, Integer H, TColor AFill)
{
    auto bitmap = std::make_unique<TBitmap>(W, H, pf32bit);
    bitmap->Canvas()->Brush()->SetColor(AFill);
    bitmap->Canvas()->FillRect({0, 0, W, H});
    return bitmap;
}

/// The colours of pixel classes 1 to 6 (index 0 unused).
std::array<TColor, 7> ColorMap(
    TqcLookAndFeelKind AKind, TqcElementState AState, bool AChecked, bool AFocused, bool AHighlight)
{
    // Normal and default count as neither active nor disabled.
    const bool active = AState == cesHot || AState == cesPressed;
    const bool disabled = AState == cesDisabled;
    TColor body;
    // Tested before the disabled case, so a disabled Office 11 button also takes its body colour
    // from the painter.
    if (AKind == lfOffice11) {
        body = AState == cesNormal
                   ? clWindow
                   : TqcOffice11LookAndFeelPainter::Instance()->GetButtonColor(AState);
    } else if (disabled) {
        body = clBtnFace;
    } else if (AKind == lfUltraFlat) {
        body = AState == cesHot       ? GetLightSelectionColor()
               : AState == cesPressed ? GetLightPressedColor()
                                      : clWindow;
    } else {
        // These two looks have no hot colour: a hot button gets the same body as a normal one.
        body = AState == cesPressed ? clBtnFace : clWindow;
    }
    std::array<TColor, 7> map{};
    switch (AKind) {
    case lfFlat:
    case lfStandard:
        map[pcOuterUpper] = clBtnShadow;
        map[pcOuterLower] = clBtnHighlight;
        // The upper inner ring is the one place where the flat and standard looks differ.
        map[pcInnerUpper] = AKind == lfFlat ? cl3DLight : cl3DDkShadow;
        map[pcInnerLower] = cl3DLight;
        break;
    case lfUltraFlat:
        // Disabled wins over highlight, focus and a hot or pressed state.
        map[pcOuterUpper] = map[pcOuterLower]
            = (AHighlight || active || AFocused) && !disabled ? clHighlight : clBtnShadow;
        // Giving the inner rings the body colour makes them disappear, which leaves a single
        // outline.
        map[pcInnerUpper] = map[pcInnerLower] = body;
        break;
    case lfOffice11:
        map[pcOuterUpper] = map[pcOuterLower]
            = disabled                           ? Office11Colors().Office11DisabledTextColor
              : AHighlight || AFocused || active ? Office11Colors().Office11SelectedBorderColor
                                                 : clBtnText;
        map[pcInnerUpper] = map[pcInnerLower] = body;
        break;
    }
    map[pcBody] = body;
    // An unchecked button paints its dot in the body colour, so one pattern serves both check
    // states.
    if (!AChecked) {
        map[pcDot] = body;
    } else if (!disabled) {
        map[pcDot] = clWindowText;
    } else {
        map[pcDot] = AKind == lfOffice11 ? Office11Colors().Office11DisabledTextColor : clBtnShadow;
    }
    return map;
}

} // namespace

TqcRadioButtonImageList::TqcRadioButtonImageList()
{
    Measure();
    BuildPattern();
    Prepare();
}

TqcRadioButtonImageList::~TqcRadioButtonImageList() = default;

// Packs the arguments into one number by fixed weights: state 1, check 4, kind 8, focus 32,
// highlight 64. State value 3, checked, kind value 1, focused and not highlighted gives 2 + 4 + 8
// + 32 = 46. State values 1 to 4 and kind values 0 to 3 keep the keys unique and within 0 to 127;
// a further state or kind would need new weights and a larger FIndexMap.
Integer TqcRadioButtonImageList::ImageKey(
    TqcElementState AState, bool AChecked, TqcLookAndFeelKind AKind, bool AFocused, bool AHighlight)
{
    const Integer state = AState == cesDefault ? cesNormal : AState;
    return state - 1 + 4 * Integer(AChecked) + 8 * Integer(AKind) + 32 * Integer(AFocused)
           + 64 * Integer(AHighlight);
}

// Finds the button's and the dot's rectangles by drawing the system control into a scratch bitmap
// and reading the pixels back. Both rectangles are in cell coordinates with exclusive right and
// bottom edges.
void TqcRadioButtonImageList::Measure()
{
    const TSize cell = CustomLookAndFeelPainter()->GetCheckButtonSize();
    auto bitmap = MakeCell(cell.cx, cell.cy, clBlack);
    TCanvas *canvas = bitmap->Canvas();
    TRect r{0, 0, cell.cx, cell.cy};
    DrawFrameControl(canvas->Handle(), &r, DFC_BUTTON, DFCS_FLAT | DFCS_BUTTONRADIOMASK);
    // The circle is black on white: the columns and rows holding black pixels are the button.
    Integer left = -1;
    Integer width = 0;
    // The break counts a column once however many black pixels it holds. Black in columns 1 to 12
    // gives left 1 and width 12, so the right edge becomes 13.
    for (Integer x = 0; x < cell.cx; ++x) {
        for (Integer y = 0; y < cell.cy; ++y) {
            if (ColorToRGB(canvas->Pixels(x, y)) == 0) {
                if (left < 0) {
                    left = x;
                }
                ++width;
                break;
            }
        }
    }
    Integer top = -1;
    Integer height = 0;
    // The same scan by rows gives the top and the height.
    for (Integer y = 0; y < cell.cy; ++y) {
        for (Integer x = 0; x < cell.cx; ++x) {
            if (ColorToRGB(canvas->Pixels(x, y)) == 0) {
                if (top < 0) {
                    top = y;
                }
                ++height;
                break;
            }
        }
    }
    // The equal edges stored here have no width or height, which is what makes BuildPattern and
    // Prepare stop early.
    if (left < 0 || top < 0) {
        // Nothing measurable: an empty cache rather than images of a made-up shape.
        FRadioRect = {-1, -1, -1, -1};
        return;
    }
    FRadioRect = {left, top, left + width, top + height};

    // The mask has to be wiped before the checked image is drawn, because the pixels are read
    // again below.
    canvas->Brush()->SetColor(clBlack);
    canvas->FillRect({0, 0, cell.cx, cell.cy});
    r = {0, 0, cell.cx, cell.cy};
    DrawFrameControl(
        canvas->Handle(), &r, DFC_BUTTON, DFCS_FLAT | DFCS_CHECKED | DFCS_BUTTONRADIOIMAGE);
    // Resolved to a real RGB value, since the pixels read back are compared with it.
    const TColor dot = ColorToRGB(clWindowText);
    // The bounds test also ends the walks below at the cell's edge.
    auto isDot = [&](Integer x, Integer y) {
        return x >= 0 && y >= 0 && x < cell.cx && y < cell.cy
               && ColorToRGB(canvas->Pixels(x, y)) == dot;
    };
    const Integer midX = left + width / 2 - 1;
    const Integer midY = top + height / 2 - 1;
    // Starts just above the middle and walks up to the dot's first row, then down to the row after
    // its last. With top 0 and height 12 the walk starts at row 4; a dot on rows 4 to 7 gives 4
    // and 8. If neither the start pixel nor the one above it has the dot colour, the height is
    // zero.
    Integer dotTop = top + height / 2 - 2;
    while (isDot(midX, dotTop - 1)) {
        --dotTop;
    }
    Integer dotBottom = dotTop;
    while (isDot(midX, dotBottom)) {
        ++dotBottom;
    }
    // The columns are found the same way along the middle row.
    Integer dotLeft = left + width / 2 - 2;
    while (isDot(dotLeft - 1, midY)) {
        --dotLeft;
    }
    Integer dotRight = dotLeft;
    while (isDot(dotRight, midY)) {
        ++dotRight;
    }
    FCheckRect = {dotLeft, dotTop, dotRight, dotBottom};
}

// Builds the class pattern in layers: outline, body, inner ring, dot. The order matters, because
// the body fill stops at the outline, the ring is carved out of the body, and the dot overwrites
// whatever lies beneath it.
void TqcRadioButtonImageList::BuildPattern()
{
    const Integer w = FRadioRect.Width();
    const Integer h = FRadioRect.Height();
    // Negative sizes are clamped before the cast, as they would turn into huge unsigned values.
    FPattern.assign(size_t(std::max(h, 0)), std::vector<Byte>(size_t(std::max(w, 0)), pcOutside));
    if (w <= 0 || h <= 0) {
        return;
    }
    // Tells whether a pixel lies on the lower right of the diagonal from the top right to the
    // bottom left corner, by cross-multiplying instead of dividing. Pixels exactly on the diagonal
    // are split at the middle: in a 12 by 12 pattern (11, 0) counts as lower and (0, 11) as upper.
    auto below = [&](Integer j, Integer i) {
        const Integer lhs = (h - 1) * (w - 1 - j);
        const Integer rhs = i * (w - 1);
        return lhs < rhs || (lhs == rhs && j > w / 2 - 1);
    };
    auto outline = MakeCell(w, h, clWhite);
    outline->Canvas()->Pen()->SetColor(clBlack);
    // A clear brush leaves the inside white, so the black pixels are the outline alone.
    outline->Canvas()->Brush()->SetStyle(bsClear);
    outline->Canvas()->Ellipse(0, 0, w, h);
    for (Integer i = 0; i < h; ++i) {
        for (Integer j = 0; j < w; ++j) {
            // The comparison is strict here, so outline pixels on the diagonal go to the upper
            // class, unlike in the ring.
            if (ColorToRGB(outline->Canvas()->Pixels(j, i)) == 0) {
                FPattern[size_t(i)][size_t(j)]
                    = (h - 1) * (w - 1 - j) < i * (w - 1) ? pcOuterLower : pcOuterUpper;
            }
        }
    }
    auto at = [&](Integer j, Integer i) -> Byte & { return FPattern[size_t(i)][size_t(j)]; };
    auto isOutline = [&](Integer j, Integer i) {
        return at(j, i) == pcOuterUpper || at(j, i) == pcOuterLower;
    };
    // Body: from the middle outward up to the outline.
    for (Integer i = 1; i < h - 1; ++i) {
        for (Integer j = w / 2 - 1; j >= 0 && !isOutline(j, i); --j) {
            at(j, i) = pcBody;
        }
        for (Integer j = w / 2; j < w && !isOutline(j, i); ++j) {
            at(j, i) = pcBody;
        }
    }
    // Changes body pixels only, so a pixel reached by both passes keeps its first class and the
    // outline stays intact.
    auto ring = [&](Integer j, Integer i) {
        if (at(j, i) == pcBody) {
            at(j, i) = below(j, i) ? pcInnerLower : pcInnerUpper;
        }
    };
    // Ring pixels count as inner too; otherwise the column pass would take the pixels behind those
    // already marked as its ends and thicken the ring.
    auto isInner = [&](Integer j, Integer i) {
        return at(j, i) == pcBody || at(j, i) == pcInnerUpper || at(j, i) == pcInnerLower;
    };
    // The first and last inner pixels of a row touch the outline and become ring. Rows 1 and h - 2
    // lie right beside the outline's top and bottom, so all their inner pixels do.
    for (Integer i = 1; i < h - 1; ++i) {
        Integer first = -1;
        Integer last = -1;
        for (Integer j = 0; j < w; ++j) {
            if (isInner(j, i)) {
                if (first < 0) {
                    first = j;
                }
                last = j;
                if (i == 1 || i == h - 2) {
                    ring(j, i);
                }
            }
        }
        if (first >= 0) {
            ring(first, i);
            ring(last, i);
        }
    }
    // The column pass adds the pixels that touch the outline from above or below but lie in the
    // middle of their row.
    for (Integer j = 1; j < w - 1; ++j) {
        Integer first = -1;
        Integer last = -1;
        for (Integer i = 0; i < h; ++i) {
            if (isInner(j, i)) {
                if (first < 0) {
                    first = i;
                }
                last = i;
                if (j == 1 || j == w - 2) {
                    ring(j, i);
                }
            }
        }
        if (first >= 0) {
            ring(j, first);
            ring(j, last);
        }
    }
    // The check dot.
    auto dot = MakeCell(w, h, clWhite);
    dot->Canvas()->Pen()->SetColor(clBlack);
    dot->Canvas()->Brush()->SetColor(clBlack);
    // FCheckRect is in cell coordinates and the pattern starts at the button's corner, so that
    // corner is subtracted: a dot at 5 in a button at 1 lands on 4.
    dot->Canvas()->Ellipse(RectOffsetXY(FCheckRect, -FRadioRect.Left, -FRadioRect.Top));
    for (Integer i = 0; i < h; ++i) {
        for (Integer j = 0; j < w; ++j) {
            if (ColorToRGB(dot->Canvas()->Pixels(j, i)) == 0) {
                at(j, i) = pcDot;
            }
        }
    }
}

// Colours the pattern once per key and records where each image went. It appends to FImages, so a
// repeated run needs the list cleared first, as Rebuild does.
void TqcRadioButtonImageList::Prepare()
{
    const Integer w = FRadioRect.Width();
    const Integer h = FRadioRect.Height();
    if (w <= 0 || h <= 0) {
        return;
    }
    // The list and the mask depend on the size alone, so a rebuild keeps them.
    if (FImages == nullptr) {
        FImages = std::make_unique<TImageList>(w, h, nullptr);
        FImages->SetMasked(true);
        FButtonMask = std::make_unique<TBitmap>(w, h, pf1bit);
        TCanvas *mask = FButtonMask->Canvas();
        mask->Brush()->SetColor(clWhite);
        mask->FillRect({0, 0, w, h});
        mask->Brush()->SetColor(clBlack);
        mask->Pen()->SetColor(clBlack);
        mask->RoundRect(0, 0, w, h, w - 1, h - 1);
    }
    // Clears the indexes of an earlier run, which no longer apply once the list has been emptied.
    FIndexMap.assign(128, -1);
    auto image = MakeCell(w, h, clBlack);
    for (Integer highlight = 0; highlight < 2; ++highlight) {
        for (Integer focus = 0; focus < 2; ++focus) {
            for (Integer kind = lfFlat; kind <= lfOffice11; ++kind) {
                for (Integer checked = 0; checked < 2; ++checked) {
                    for (Integer state = cesNormal; state <= cesDisabled; ++state) {
                        const auto map = ColorMap(TqcLookAndFeelKind(kind),
                                                  TqcElementState(state),
                                                  checked != 0,
                                                  focus != 0,
                                                  highlight != 0);
                        for (Integer i = 0; i < h; ++i) {
                            for (Integer j = 0; j < w; ++j) {
                                const Byte cls = FPattern[size_t(i)][size_t(j)];
                                // System colours are resolved to fixed RGB values here, so the
                                // images stay as they are until Rebuild runs.
                                image->Canvas()->SetPixels(
                                    j, i, cls == pcOutside ? clBlack : ColorToRGB(map[cls]));
                            }
                        }
                        const Integer key = ImageKey(TqcElementState(state),
                                                     checked != 0,
                                                     TqcLookAndFeelKind(kind),
                                                     focus != 0,
                                                     highlight != 0);
                        // The returned index is stored rather than assumed equal to the key, so
                        // the loops may be nested in another order.
                        FIndexMap[size_t(key)] = FImages->Add(image.get(), FButtonMask.get());
                    }
                }
            }
        }
    }
    ++FBuildCount;
}

void TqcRadioButtonImageList::Rebuild()
{
    if (FImages != nullptr) {
        FImages->Clear();
    }
    Prepare();
}

Integer TqcRadioButtonImageList::ImageCount() const
{
    return FImages != nullptr ? FImages->Count() : 0;
}

Byte TqcRadioButtonImageList::PixelClass(Integer X, Integer Y) const
{
    // The row test comes first: with an empty pattern it rejects any Y, so FPattern[0] is not
    // read.
    if (Y < 0 || Y >= Integer(FPattern.size()) || X < 0 || X >= Integer(FPattern[0].size())) {
        return pcOutside;
    }
    return FPattern[size_t(Y)][size_t(X)];
}

void TqcRadioButtonImageList::PaintImage(TqcCanvas *ACanvas,
                                         Integer X,
                                         Integer Y,
                                         TColor ABackgroundColor,
                                         TqcLookAndFeelKind AKind,
                                         TqcElementState AState,
                                         bool AChecked,
                                         bool AHighlight,
                                         bool AFocused)
{
    // Without a measurable button there are no images, and nothing is painted.
    if (FImages == nullptr || FIndexMap.empty()) {
        return;
    }
    const Integer index
        = FIndexMap[size_t(ImageKey(AState, AChecked, AKind, AFocused, AHighlight))];
    // With clDefault the image goes straight onto the target, and what is already there shows
    // around the circle.
    if (ABackgroundColor == clDefault) {
        FImages->Draw(ACanvas->Canvas(), X, Y, index);
        return;
    }
    const TSize size = GetImageSize();
    // With a real colour, background and image are combined off screen and copied in one step, so
    // the target does not show the bare background first.
    auto buffer = MakeCell(size.cx, size.cy, ABackgroundColor);
    FImages->Draw(buffer->Canvas(), 0, 0, index);
    ACanvas->Canvas()->Draw(X, Y, buffer.get());
}

TqcRadioButtonImageList *GetRadioButtonImageList()
{
    // The cache belongs to the painter unit, whose primary palette notifier rebuilds it.
    if (gList == nullptr && GetExtendedStylePainters() != nullptr) {
        gList = new TqcRadioButtonImageList;
    }
    return gList;
}

TqcRadioButtonImageList *CurrentRadioButtonImageList()
{
    return gList;
}

void FreeRadioButtonImageList()
{
    delete gList;
    // Without this reset, later calls would return a pointer to the deleted cache.
    gList = nullptr;
}
