/*
 * Splits a text at a delimiter and finds its first blank.
 */
#include "program/shared/text_routines.h"

std::unique_ptr<TStringList> SplitToList(const QString &Text, QChar Delimiter)
{
    auto list = std::make_unique<TStringList>();
    qsizetype from = 0;
    for (qsizetype at = Text.indexOf(Delimiter); at >= 0; at = Text.indexOf(Delimiter, from)) {
        list->Add(Text.mid(from, at - from));
        from = at + 1;
    }
    // Added even when empty, so n delimiters give n + 1 pieces.
    list->Add(Text.mid(from));
    return list;
}

Integer FirstSpacePos(const QString &Text)
{
    const qsizetype at = Text.indexOf(QLatin1Char(' '));
    // "ab c" and "abc" both give 3.
    return static_cast<Integer>(at < 0 ? Text.size() : at + 1);
}
