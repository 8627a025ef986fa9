#include "cd/tests/test_files.h"

#include <QFile>

#include <gtest/gtest.h>

void WriteTestFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(content), content.size());
}
