/*
 * Expands the command table into one constant array and looks rows up in it, by id as a direct
 * index and by name with a linear search.
 */
#include "app/main_form/command_table.h"

#include <array>

namespace {

using enum TEnableCondition;

// The ids and these rows come from the same macro, so a row's position, its id and its ImageIndex
// are one number: Redo is 1 in all three.
constexpr std::array Commands = {
#define QUILLON_COMMAND_ROW(Id, Caption, ShortCut, Category, RadioGroup, Toggle, Enabling)         \
    TCommandInfo{TCommandId::Id,                                                                   \
                 u"Action" #Id,                                                                    \
                 Caption,                                                                          \
                 ShortCut,                                                                         \
                 Category,                                                                         \
                 static_cast<Integer>(TCommandId::Id),                                             \
                 RadioGroup,                                                                       \
                 Toggle,                                                                           \
                 Enabling},
    QUILLON_COMMAND_TABLE(QUILLON_COMMAND_ROW)
#undef QUILLON_COMMAND_ROW
};

// Adding a row stops the build until this count is raised.
static_assert(Commands.size() == 109);

} // namespace

std::span<const TCommandInfo> CommandTable()
{
    return Commands;
}

const TCommandInfo &Command(TCommandId Id)
{
    return Commands[static_cast<std::size_t>(Id)];
}

Integer CommandIndex(QStringView Name)
{
    // The match is exact and case-sensitive: "ActionRedo" gives 1, while "Redo" gives -1.
    for (std::size_t i = 0; i < Commands.size(); ++i) {
        if (Name == QStringView(Commands[i].Name)) {
            return static_cast<Integer>(i);
        }
    }
    return -1;
}
