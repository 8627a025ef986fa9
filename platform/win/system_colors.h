#pragma once

// The table GetSysColor reads. The program always answers with the classic desktop look, so
// that painted output is the same on every machine; tests install another table to paint under
// another colour scheme (a high-contrast black face, for one).

#include "platform/win/colors.h"

#include <array>
#include <initializer_list>
#include <utility>

class ISystemColorTable
{
public:
    virtual ~ISystemColorTable() = default;
    /// The RGB value of an index from 0 to SystemColorCount - 1.
    virtual COLORREF Color(Integer index) const = 0;
};

/// The classic table with some entries changed; indexes outside the table are ignored.
class TEditedSystemColorTable final : public ISystemColorTable
{
public:
    TEditedSystemColorTable(std::initializer_list<std::pair<Integer, COLORREF>> Changes);
    COLORREF Color(Integer index) const override;

private:
    std::array<COLORREF, SystemColorCount> FColors{};
};

/// The installed table.
ISystemColorTable &SystemColorTable();
/// Installs a table (not owned) and returns the previous one; null reinstalls the classic one.
ISystemColorTable *SetSystemColorTable(ISystemColorTable *Table);
