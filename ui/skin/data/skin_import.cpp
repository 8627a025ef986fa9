// Importing a skin on disk into a stored skin: the pictures the description names are read from
// the description's folder and written, with the description's own lines, in the stored-skin
// layout, then compressed.

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/ini_files.h"
#include "platform/fw/string_list.h"
#include "ui/skin/compression/zlib_streams.h"
#include "ui/skin/data/skin_values.h"
#include "ui/skin/data/stored_skin.h"

#include <QFileInfo>

namespace {

// Appends the picture at the stream's current position with no length in front, so pictures can
// only be read back in the order they were written.
void WriteBitmap(TMemoryStream &Out, const QString &Path)
{
    TBitmap bitmap;
    bitmap.LoadFromFile(Path);
    bitmap.SaveToStream(&Out);
}

} // namespace

void TqsCompressedStoredSkin::ImportSkinFile(const QString &FileName)
{
    TStringList lines;
    lines.LoadFromFile(FileName);
    TMemIniFile ini(FileName);
    if (!HasRequiredSections(&ini)) {
        return;
    }
    const QString folder = QFileInfo(FileName).absolutePath() + QLatin1Char('/');
    // Cleared only after the section check, so a description without the required sections leaves
    // the present skin data untouched.
    FCompressedStream->Clear();

    TMemoryStream raw;
    const Integer tag = 2;
    raw.WriteBuffer(&tag, 4);
    const QString pictures = QStringLiteral("PICTURES");
    // The slots carry no names; their order identifies them. Flag 1 means an empty slot, flag 0
    // that a bitmap follows. With only "picture" and "mask" named, the stream gets 0, bitmap, 1,
    // 0, bitmap, 1, 1.
    for (const char *key : {"picture", "inactivepicture", "mask", "rolluppicture", "rollupmask"}) {
        const QString name = ini.ReadString(pictures, QLatin1String(key), QString());
        const Byte flag = name.isEmpty() ? 1 : 0;
        raw.WriteBuffer(&flag, 1);
        if (flag == 0) {
            WriteBitmap(raw, folder + name);
        }
    }
    TStringList active;
    ReadCountedList(&ini, pictures, QStringLiteral("activepictures"), &active);
    const Integer count = active.Count();
    raw.WriteBuffer(&count, 4);
    for (Integer i = 0; i < count; ++i) {
        WriteBitmap(raw, folder + active.Strings(i));
    }
    // The description goes last and has no length or line count, so it runs to the end of the
    // data. Characters outside Latin-1 are lost here.
    for (Integer i = 0; i < lines.Count(); ++i) {
        const QByteArray line = lines.Strings(i).toLatin1() + "\r\n";
        raw.WriteBuffer(line.constData(), Integer(line.size()));
    }
    CompressStreamData(&raw, FCompressedStream.get());
    FCompressedStream->SetPosition(0);
}
