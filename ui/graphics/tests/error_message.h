#pragma once

// The message of an expected exception, for comparing error texts in tables of cases.

#include <QString>

#include <functional>

namespace graphicstest {

/// The message of the exception of class E that `action` raises, or a marker when it raises none.
template<class E>
QString MessageOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const E &e) {
        return e.Message();
    }
    return QStringLiteral("<no exception>");
}

} // namespace graphicstest
