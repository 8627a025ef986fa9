#pragma once

// Helpers the view informations of the bar, its groups and its links share: moving a
// rectangle, measuring a caption on the screen canvas and finding an element in a list.

#include "platform/win/gdi/text.h"
#include "ui/common/graphics/canvas.h"

#include <cstddef>

namespace navbar_view_info {

inline TRect Offset(const TRect &R, Integer DX, Integer DY)
{
    return {R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY};
}

inline Integer FontTextHeight(TFont *AFont, const QString &AText)
{
    TqcScreenCanvas *canvas = GetScreenCanvas();
    canvas->SetFont(AFont);
    const Integer height = canvas->GetTextHeight(AText);
    canvas->ReleaseHandle();
    return height;
}

/// The position of the first element the test accepts, -1 when none.
template<class V, class P>
Integer IndexWhere(const V &AList, P ATest)
{
    for (std::size_t i = 0; i < AList.size(); ++i) {
        if (ATest(AList[i].get())) {
            return static_cast<Integer>(i);
        }
    }
    return -1;
}

template<class V, class P>
auto FindWhere(const V &AList, P ATest) -> decltype(AList.front().get())
{
    const Integer index = IndexWhere(AList, ATest);
    return index == -1 ? nullptr : AList[std::size_t(index)].get();
}

} // namespace navbar_view_info
