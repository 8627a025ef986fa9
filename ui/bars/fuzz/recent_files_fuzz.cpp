// Feeds arbitrary bytes to the recent-files list as "MRUList.dat" reaches it: any file reads to
// entries (never an error), the list's own operations keep it consistent, and what it writes
// reads back to the same entries.

#include "platform/fw/streams.h"
#include "platform/fw/string_list.h"
#include "testing/support/fuzz_input_file.h"
#include "ui/bars/recent/recent_files_item.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QStringList Entries(TStringList *items)
{
    QStringList entries;
    for (Integer i = 0; i < items->Count(); ++i) {
        entries.append(items->Strings(i));
    }
    return entries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString name = fuzz_support::WriteInputFile(data, size, QStringLiteral("dat"));
    TqxBarMRUListItem recent(nullptr);
    recent.Items()->LoadFromFile(name);
    const QStringList read = Entries(recent.Items());
    if (read.isEmpty()) {
        return 0;
    }
    // Saved and read again: the same entries.
    const QString copy = name + QStringLiteral(".copy");
    recent.Items()->SaveToFile(copy);
    TqxBarMRUListItem again(nullptr);
    again.Items()->LoadFromFile(copy);
    // A first entry that begins with U+FEFF reads back without it: the reader takes it for the
    // byte-order mark of a UTF-8 file (no path begins with it).
    if (Entries(again.Items()) != read && !read.first().startsWith(QChar(0xFEFF))) {
        std::abort();
    }
    // The last entry moved to the front, the first removed, and the list bounded.
    recent.AddItem(read.last());
    if (recent.Items()->Strings(0) != read.last()) {
        std::abort();
    }
    recent.RemoveItem(read.last());
    recent.SetMaxItemCount(3);
    if (recent.Items()->Count() > 3) {
        std::abort();
    }
    return 0;
}
