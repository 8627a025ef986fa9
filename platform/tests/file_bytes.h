#pragma once

// Whole-file helpers for the framework tests: write exact bytes, read them back.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace fw_test {

/// The file's bytes, or "<unreadable>" when it cannot be read.
inline QByteArray ReadBytes(const QString &Path)
{
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

inline void WriteBytes(const QString &Path, const QByteArray &Bytes)
{
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << Path.toStdString();
    ASSERT_EQ(f.write(Bytes), Bytes.size());
}

} // namespace fw_test
