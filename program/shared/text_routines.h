#pragma once

// Small text routines of the windows: splitting a time text into its parts and finding the
// first blank.

#include "platform/fw/string_list.h"

#include <QString>

#include <memory>

/// The pieces of Text between the occurrences of Delimiter, in order: "1:02:03" gives "1", "02"
/// and "03"; "7:" gives "7" and ""; "" gives one empty piece.
std::unique_ptr<TStringList> SplitToList(const QString &Text, QChar Delimiter);

/// 1-based position of the first blank; the text's length when it has none.
Integer FirstSpacePos(const QString &Text);
