#include "ui/common/painters/painter.h"

void TqcCustomLookAndFeelPainter::PaintBackground(TqcCanvas *ACanvas,
                                                  const TRect &R,
                                                  bool ATransparent,
                                                  TColor AColor,
                                                  TBitmap *ABackgroundBitmap) const
{
    if (!ATransparent) {
        ACanvas->FillRectWithColor(R, AColor);
    } else if (ABackgroundBitmap != nullptr) {
        ACanvas->FillRectTiled(R, ABackgroundBitmap);
    }
}
