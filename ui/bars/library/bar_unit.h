#pragma once

// The bar library's start and end, which register what every floor of the library adds.

/// The bar library's start: its strings, the manager list, the screen depth, the dithered brush,
/// the live bar windows and the item classes with their controls. Runs once however often it is
/// called; each call is matched by one FinalizeBarUnit.
void InitializeBarUnit();
/// The end: frees the library's shared objects, after which they are not made again.
void FinalizeBarUnit();
