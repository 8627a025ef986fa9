#pragma once

// The row-marker images of the painters: six small masked pictures (arrow, edit, insert,
// several dots, several arrows, filter) in one image list, made when the painter unit starts and
// freed when it ends.

#include "ui/common/painters/painter.h"

/// The size of every row-marker image.
TSize RowMarkerImageSize();
/// Draws the marker image of the kind with its top-left corner at (X, Y) (the painter unit starts
/// on first use); nothing for rmkNone or after the painter unit has ended.
void DrawRowMarkerImage(TqcCanvas *ACanvas, Integer X, Integer Y, TqcRowMarkerKind AKind);
/// Makes the image list (the painter unit's start).
void BuildRowMarkerImages();
/// Frees the image list (the painter unit's end).
void FreeRowMarkerImages();
