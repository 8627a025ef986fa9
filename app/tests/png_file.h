#pragma once

// Small files for the start's tests: PNG pictures of one row and files in a temporary folder.

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace apptest {

/// A PNG file of one row of pixels of the given colour type (2: RGB, 6: RGBA), 8 bits.
inline QByteArray TinyPng(int colorType, const std::vector<std::uint8_t> &samples, int width)
{
    const auto crc = [](const QByteArray &bytes) {
        std::uint32_t c = 0xFFFFFFFFU;
        for (const char byte : bytes) {
            c ^= std::uint8_t(byte);
            for (int k = 0; k < 8; ++k) {
                c = (c >> 1) ^ (0xEDB88320U & (0U - (c & 1U)));
            }
        }
        return ~c;
    };
    const auto be32 = [](std::uint32_t v) {
        QByteArray b(4, '\0');
        qToBigEndian(v, b.data());
        return b;
    };
    const auto chunk = [&](const char *type, const QByteArray &data) {
        const QByteArray body = QByteArray(type, 4) + data;
        return be32(std::uint32_t(data.size())) + body + be32(crc(body));
    };
    QByteArray header = be32(std::uint32_t(width)) + be32(1);
    header += char(8);
    header += char(colorType);
    header += QByteArray(3, '\0');
    QByteArray row(1, '\0');
    row += QByteArray(reinterpret_cast<const char *>(samples.data()), qsizetype(samples.size()));
    // qCompress puts the length in front of a zlib stream.
    const QByteArray data = qCompress(row).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", data)
           + chunk("IEND", QByteArray());
}

inline QString WriteFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

} // namespace apptest
