#pragma once

// Which object a helper of the bar library serves, for lists that show the helper tree.

class TObject;
class TqcAccessibilityHelper;

/// The dock site, bar window, item control, toolbar mark or caption button a helper serves;
/// null for a helper that is not the library's or whose object is gone.
TObject *GetBarHelperObject(TqcAccessibilityHelper *AHelper);
