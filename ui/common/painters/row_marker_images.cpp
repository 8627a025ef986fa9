/*
 * Draws small black row markers from pictures stored as text. Building turns each picture into a
 * bitmap and adds it to one masked image list in table order; drawing takes the marker kind minus
 * one as the index, so the order of the table and of the kinds must agree. The list handle is
 * shared by the functions here: building does nothing while it is set, and freeing clears it so
 * that the list can be built again.
 */
#include "ui/common/painters/row_marker_images.h"

#include "platform/fw/graphics/bitmap.h"
#include "platform/win/gdi/image_lists.h"
#include "ui/common/painters/painter_resources.h"

#include <cstring>

namespace {

constexpr Integer MarkerWidth = 8;
constexpr Integer MarkerHeight = 9;

// '#' is black, '.' white, which the list treats as transparent.
constexpr const char *Pictures[6][MarkerHeight] = {
    {"........",
     ".#......",
     ".##.....",
     ".###....",
     ".####...",
     ".###....",
     ".##.....",
     ".#......",
     "........"},
    {".##.##..",
     "...#....",
     "...#....",
     "...#....",
     "...#....",
     "...#....",
     "...#....",
     "...#....",
     ".##.##.."},
    {"........",
     "...#....",
     ".#.#.#..",
     "..###...",
     "...#....",
     "..###...",
     ".#.#.#..",
     "...#....",
     "........"},
    {"........",
     "........",
     "........",
     "........",
     "##.##.##",
     "##.##.##",
     "........",
     "........",
     "........"},
    {"........",
     "#.......",
     "##......",
     "###.....",
     "####.##.",
     "###..##.",
     "##......",
     "#.......",
     "........"},
    {"........",
     "########",
     ".######.",
     "..####..",
     "...##...",
     "...##...",
     "...##...",
     "...##...",
     "........"},
};

// Owned here and released with ImageList_Destroy; null means that there is nothing to draw.
HIMAGELIST gImages = nullptr;

} // namespace

void BuildRowMarkerImages()
{
    if (gImages != nullptr) {
        return;
    }
    gImages = ImageList_Create(MarkerWidth, MarkerHeight, ILC_COLOR4 | ILC_MASK, 6, 0);
    for (const auto &picture : Pictures) {
        TBitmap bitmap(MarkerWidth, MarkerHeight, pf24bit);
        TCanvas *canvas = bitmap.Canvas();
        for (Integer y = 0; y < MarkerHeight; ++y) {
            for (Integer x = 0; x < MarkerWidth; ++x) {
                canvas->SetPixels(x, y, picture[y][x] == '#' ? clBlack : clWhite);
            }
        }
        // The image list copies the pixels, so the bitmap may go at the end of the iteration.
        // White must match the colour written above, or the background would be drawn too.
        ImageList_AddMasked(gImages, bitmap.Handle(), RGB(255, 255, 255));
    }
}

TSize RowMarkerImageSize()
{
    return {MarkerWidth, MarkerHeight};
}

void DrawRowMarkerImage(TqcCanvas *ACanvas, Integer X, Integer Y, TqcRowMarkerKind AKind)
{
    // Keeps the index within the six pictures: the kind with value 1 draws picture 0.
    if (AKind == rmkNone || AKind > rmkFilter) {
        return;
    }
    // The images belong to the painter unit, which makes them when it starts.
    GetExtendedStylePainters();
    if (gImages != nullptr) {
        ImageList_Draw(gImages, Integer(AKind) - 1, ACanvas->GetHandle(), X, Y, ILD_TRANSPARENT);
    }
}

void FreeRowMarkerImages()
{
    if (gImages != nullptr) {
        ImageList_Destroy(gImages);
        gImages = nullptr;
    }
}
