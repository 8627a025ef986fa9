#pragma once

// The settings files that could not be read or written while the program starts or ends. Each
// such file falls back to its defaults (or keeps its old content) and the rest goes on, so that
// one bad file neither leaves the main window half built nor keeps the program from ending; the
// user then gets one message for all of them instead of a box per file.

#include "platform/fw/base_exception.h"

#include <QString>
#include <QStringList>

class TSettingsProblems
{
public:
    /// Runs Step; the program's exceptions it raises (a file that cannot be read or written)
    /// are noted instead of passed on.
    template<class F>
    void Guard(F &&Step)
    {
        try {
            Step();
        } catch (const Exception &Error) {
            Note(Error.Message());
        }
    }

    /// Notes one problem; the same text twice is noted once (two steps that write the same
    /// file fail with the same words). Nothing is noted after a missing settings folder.
    void Note(const QString &Message);
    /// The settings folder could not be made: every later problem follows from it, so it is the
    /// one the message names.
    void NoteFolder(const QString &Folder, const QString &Reason);

    bool Empty() const { return FMessages.isEmpty(); }
    const QStringList &Messages() const { return FMessages; }
    /// Heading, each problem in a paragraph of its own, then Consequence.
    QString Text(const QString &Heading, const QString &Consequence) const;

private:
    QStringList FMessages;
    bool FFolderMissing = false;
};

/// Makes Folder with every missing parent. Returns false with the system's reason ("Permission
/// denied.", "Not a directory.") when it cannot.
bool ForceSettingsFolder(const QString &Folder, QString &Error);
