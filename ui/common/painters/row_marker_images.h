#pragma once

// The row-marker images of the painters: six small masked pictures (arrow, edit, insert,
// several dots, several arrows, filter) in one image list, made on first use and freed when the
// painter unit ends.

#include "ui/common/painters/painter.h"

/// The size of every row-marker image.
TSize RowMarkerImageSize();
/// Draws the marker image of the kind with its top-left corner at (X, Y); nothing for rmkNone
/// or after the painter unit has ended.
void DrawRowMarkerImage(TqcCanvas *ACanvas, Integer X, Integer Y, TqcRowMarkerKind AKind);
/// Frees the image list; it is not made again afterwards.
void FreeRowMarkerImages();
