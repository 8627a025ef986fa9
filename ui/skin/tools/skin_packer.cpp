// Packs a skin on disk (an INI description and its BMP pictures) into a stored skin and writes
// its compressed data as a C++ source file holding RecordingSkinCompressedData().
//
//     skin_packer <skin.ini> <output.cpp>

#include "platform/fw/exceptions.h"
#include "ui/skin/data/stored_skin.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace {

// Data needs at least one byte, because an array without a stated size cannot have an empty
// initializer. The generated function wraps the array without copying it, which works because
// SkinBytes lives as long as the program.
QByteArray SourceText(const QByteArray &Data)
{
    QByteArray text = "// Made by skin_packer from resources/skin at build time.\n\n"
                      "#include \"ui/skin/recording_skin.h\"\n\n"
                      "namespace {\n\n"
                      "const unsigned char SkinBytes[] = {";
    for (qsizetype i = 0; i < Data.size(); ++i) {
        // Starts a new line at bytes 0, 16, 32 and so on.
        text += i % 16 == 0 ? "\n    " : " ";
        // Without the cast to Byte a value such as 200 could come out negative, which does not fit
        // an unsigned char initializer. The comma after the last number is allowed in C++.
        text += QByteArray::number(Byte(Data[i])) + ',';
    }
    text += "\n};\n\n} // namespace\n\n"
            "QByteArray RecordingSkinCompressedData()\n{\n"
            "    return QByteArray::fromRawData(reinterpret_cast<const char *>(SkinBytes),\n"
            "                                   qsizetype(sizeof(SkinBytes)));\n}\n";
    return text;
}

} // namespace

// Exits with 0 on success, 1 when reading or writing fails and 2 on wrong usage.
int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: skin_packer <skin.ini> <output.cpp>\n");
        return 2;
    }
    const QString input = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    try {
        TqsCompressedStoredSkin skin(nullptr);
        skin.ImportSkinFile(input);
        if (skin.IsEmpty()) {
            std::fprintf(stderr, "skin_packer: %s lacks a required section\n", argv[1]);
            return 1;
        }
        QSaveFile file(output);
        // QSaveFile replaces the output only on commit, so a failure before that leaves an
        // existing file as it was.
        if (!file.open(QIODevice::WriteOnly) || file.write(SourceText(skin.CompressedData())) < 0
            || !file.commit()) {
            std::fprintf(stderr, "skin_packer: cannot write %s\n", argv[2]);
            return 1;
        }
    } catch (const Exception &e) {
        std::fprintf(stderr, "skin_packer: %s\n", e.what());
        return 1;
    }
    return 0;
}
