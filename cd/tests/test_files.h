#pragma once

// Small file helpers of the CD tests.

#include <QByteArray>
#include <QString>

/// Writes a test file (fails the current test when it cannot).
void WriteTestFile(const QString &path, const QByteArray &content);
