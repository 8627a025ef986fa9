#include "platform/fw/dialogs/file_dialog_service.h"
#include "platform/fw/dialogs/file_dialogs.h"
#include "testing/support/recording_message_box.h"
#include "testing/support/scripted_file_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

using testing_support::TRecordingMessageBoxService;
using testing_support::TScriptedFileDialogService;

const QString kOpenFilter = QStringLiteral(
    "All Supported Formats|*.wav;*.mp3;*.mp2|Wave Files (*.wav)|*.wav|MPEG Layer 3 Files "
    "(*.mp3;*.mp2;*.mpga)|*.mp3;*.mp2;*.mpga");
const QString kSaveFilter
    = QStringLiteral("Wave (*.wav)|*.wav|MPEG Layer-3  (*.mp3)|*.mp3|OGG Vorbis (*.ogg)|*.ogg");

class ServicesDialogsTest : public ::testing::Test
{
protected:
    QString Touch(const QString &name)
    {
        const QString path = Dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    QTemporaryDir Dir;
    TScriptedFileDialogService Dialogs;
    TRecordingMessageBoxService Boxes;
    TOwnedPtr<TComponent> Owner{new TComponent(nullptr)};
};

TEST(ServicesFileFilter, ParsesPairsAndToleratesOddInput)
{
    const QList<TFileFilter> filters = ParseFileFilter(kSaveFilter);
    ASSERT_EQ(filters.size(), 3);
    EXPECT_EQ(filters[1].Description, QStringLiteral("MPEG Layer-3  (*.mp3)")); // kept as written
    EXPECT_EQ(filters[1].Masks, QStringList({QStringLiteral("*.mp3")}));
    EXPECT_EQ(ParseFileFilter(QStringLiteral("A| *.a ; *.b ;|Dangling")),
              QList<TFileFilter>(
                  {{QStringLiteral("A"), {QStringLiteral("*.a"), QStringLiteral("*.b")}}}));
    EXPECT_EQ(ParseFileFilter(QStringLiteral("Everything|")),
              QList<TFileFilter>({{QStringLiteral("Everything"), {QStringLiteral("*")}}}));
    EXPECT_TRUE(ParseFileFilter(QString()).isEmpty());
}

TEST_F(ServicesDialogsTest, OpenDialogAsksWithItsPropertiesAndReturnsTheChoice)
{
    auto *dialog = new TOpenDialog(Owner.get());
    dialog->SetFilter(kOpenFilter);
    dialog->SetInitialDir(Dir.path());
    dialog->SetOptions(dialog->Options() + TOpenOptions{ofFileMustExist, ofPathMustExist});
    const QString take = Touch(QStringLiteral("take.wav"));
    Dialogs.Choose(take, 2);
    ASSERT_TRUE(dialog->Execute());
    EXPECT_EQ(dialog->FileName(), take);
    EXPECT_EQ(dialog->Files(), QStringList({take}));
    EXPECT_EQ(dialog->FilterIndex(), 2);

    const TFileDialogRequest &request = Dialogs.Last();
    EXPECT_EQ(request.Kind, TFileDialogKind::Open);
    EXPECT_EQ(request.InitialDir, Dir.path());
    EXPECT_EQ(request.Filters.size(), 3);
    EXPECT_EQ(request.Filters[2].Masks.size(), 3);
    EXPECT_TRUE(request.FileMustExist);
    EXPECT_FALSE(request.AllowMultiSelect);
}

TEST_F(ServicesDialogsTest, MultiSelectKeepsTheDialogsOrderAndCancelKeepsTheOldChoice)
{
    auto *dialog = new TOpenDialog(Owner.get());
    dialog->SetOptions(dialog->Options() + TOpenOptions{ofAllowMultiSelect});
    const QString b = Touch(QStringLiteral("b.mp3"));
    const QString a = Touch(QStringLiteral("a.wav"));
    Dialogs.Choose({b, a});
    ASSERT_TRUE(dialog->Execute());
    EXPECT_TRUE(Dialogs.Last().AllowMultiSelect);
    EXPECT_EQ(dialog->Files(), QStringList({b, a}));
    EXPECT_EQ(dialog->FileName(), b);

    Dialogs.Cancel();
    EXPECT_FALSE(dialog->Execute());
    EXPECT_EQ(dialog->FileName(), b);
}

TEST_F(ServicesDialogsTest, MissingFileIsRefusedAndTheDialogShownAgain)
{
    auto *dialog = new TOpenDialog(Owner.get());
    dialog->SetOptions(dialog->Options() + TOpenOptions{ofFileMustExist});
    const QString missing = Dir.filePath(QStringLiteral("gone.wav"));
    Dialogs.Choose(missing);
    // No second choice: the dialog shown again is cancelled.
    EXPECT_FALSE(dialog->Execute());
    ASSERT_EQ(Boxes.Calls().size(), 1u);
    EXPECT_TRUE(Boxes.Last().Text.startsWith(missing + QStringLiteral("\nFile not found.")));
    EXPECT_EQ(Boxes.Last().Caption, QStringLiteral("Open"));
    ASSERT_EQ(Dialogs.Requests().size(), 2u);
    EXPECT_EQ(Dialogs.Requests()[1].InitialDir, Dir.path());
    EXPECT_EQ(Dialogs.Requests()[1].FileName, QStringLiteral("gone.wav"));
}

TEST_F(ServicesDialogsTest, SaveAddsTheDefaultExtensionAndAsksBeforeReplacing)
{
    auto *dialog = new TSaveDialog(Owner.get());
    dialog->SetFilter(kSaveFilter);
    dialog->SetDefaultExt(QStringLiteral(".wav"));
    dialog->SetOptions(dialog->Options() + TOpenOptions{ofOverwritePrompt});
    dialog->SetFileName(QStringLiteral("Untitled"));
    const QString existing = Touch(QStringLiteral("take.wav"));

    Dialogs.Choose(Dir.filePath(QStringLiteral("take"))); // typed without extension
    Dialogs.Choose(Dir.filePath(QStringLiteral("take.mp3")), 2);
    Boxes.Answer(IDNO);
    ASSERT_TRUE(dialog->Execute());
    EXPECT_EQ(Dialogs.Requests()[0].DefaultExt, QStringLiteral("wav"));
    EXPECT_EQ(Dialogs.Requests()[0].FileName, QStringLiteral("Untitled"));
    ASSERT_EQ(Boxes.Calls().size(), 1u);
    EXPECT_EQ(Boxes.Last().Text,
              existing + QStringLiteral(" already exists.\nDo you want to replace it?"));
    EXPECT_EQ(Boxes.Last().Flags, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
    EXPECT_EQ(Dialogs.Requests()[1].FileName, QStringLiteral("take.wav")); // shown again there
    EXPECT_EQ(dialog->FileName(), Dir.filePath(QStringLiteral("take.mp3")));
    EXPECT_EQ(dialog->FilterIndex(), 2);
    EXPECT_TRUE(dialog->Options().Contains(ofExtensionDifferent));

    Dialogs.Choose(Dir.filePath(QStringLiteral("take")));
    Boxes.Answer(IDYES);
    ASSERT_TRUE(dialog->Execute());
    EXPECT_EQ(dialog->FileName(), existing);
    EXPECT_FALSE(dialog->Options().Contains(ofExtensionDifferent));
}

TEST_F(ServicesDialogsTest, SaveWithoutPromptReplacesAndRefusesFolders)
{
    auto *dialog = new TSaveDialog(Owner.get());
    const QString existing = Touch(QStringLiteral("a.wav"));
    Dialogs.Choose(existing);
    ASSERT_TRUE(dialog->Execute());
    EXPECT_TRUE(Boxes.Calls().empty());

    QDir(Dir.path()).mkdir(QStringLiteral("folder"));
    Dialogs.Choose(Dir.filePath(QStringLiteral("folder")));
    EXPECT_FALSE(dialog->Execute());
    EXPECT_EQ(Boxes.Calls().size(), 1u);
}

TEST_F(ServicesDialogsTest, FolderPickerReturnsTheChosenFolder)
{
    QString folder = Dir.path();
    QDir(Dir.path()).mkdir(QStringLiteral("export"));
    Dialogs.Choose(Dir.filePath(QStringLiteral("export/")));
    ASSERT_TRUE(SelectDirectory(QStringLiteral("Please select a folder"), QString(), folder));
    EXPECT_EQ(folder, Dir.filePath(QStringLiteral("export")));
    EXPECT_EQ(Dialogs.Last().Kind, TFileDialogKind::Folder);
    EXPECT_EQ(Dialogs.Last().Title, QStringLiteral("Please select a folder"));
    EXPECT_EQ(Dialogs.Last().InitialDir, Dir.path());

    Dialogs.Cancel();
    EXPECT_FALSE(SelectDirectory(QStringLiteral("t"), Dir.path(), folder));
    EXPECT_EQ(Dialogs.Last().Root, Dir.path());
    EXPECT_EQ(folder, Dir.filePath(QStringLiteral("export")));
}

} // namespace

// The toolkit's own dialog, driven as a person does: the type picked from the list, a name typed
// without an extension. The type must come back, or a caller that adds the type's extension to
// such a name saves in the first type instead (an OGG asked for, a WAV written).
TEST(ServicesQtFileDialog, TheTypePickedInTheDialogComesBack)
{
    QTemporaryDir dir;
    const QList<TFileFilter> filters = ParseFileFilter(kSaveFilter);
    for (Integer picked = 1; picked <= Integer(filters.size()); ++picked) {
        SCOPED_TRACE(picked);
        TFileDialogRequest request;
        request.Kind = TFileDialogKind::Save;
        request.Title = QStringLiteral("Save As");
        request.InitialDir = dir.path();
        request.Filters = filters;
        request.FilterIndex = 1;
        QTimer::singleShot(0, [picked] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->selectNameFilter(dialog->nameFilters().at(picked - 1));
            dialog->selectFile(QStringLiteral("music"));
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        TFileDialogAnswer answer;
        ASSERT_TRUE(FileDialogService().Execute(request, answer));
        EXPECT_EQ(answer.FilterIndex, picked);
        EXPECT_EQ(QFileInfo(answer.Files.value(0)).fileName(), QStringLiteral("music"));
    }
}

// The detail view's size, type and date columns show their texts whole, in the open and the save
// dialog alike, and all four columns fit in the view without scrolling sideways.
TEST(ServicesQtFileDialog, TheDetailColumnsShowTheirTextsWhole)
{
    QTemporaryDir dir;
    const QStringList names = {QStringLiteral("take.wav"),
                               QStringLiteral("take.mp3"),
                               QStringLiteral("take.ogg"),
                               QStringLiteral("take.flac"),
                               QStringLiteral("notes.txt")};
    for (const QString &name : names) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(720000, 'x'));
    }
    for (const TFileDialogKind kind : {TFileDialogKind::Open, TFileDialogKind::Save}) {
        SCOPED_TRACE(kind == TFileDialogKind::Open ? "open" : "save");
        TFileDialogRequest request;
        request.Kind = kind;
        request.Title = QStringLiteral("Files");
        request.InitialDir = dir.path();
        QTimer::singleShot(0, [count = int(names.size())] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto *view = dialog->findChild<QTreeView *>();
            ASSERT_NE(view, nullptr);
            QAbstractItemView *items = view;
            const auto whole = [&] {
                for (int column = 1; column < view->header()->count(); ++column) {
                    if (view->columnWidth(column) < items->sizeHintForColumn(column)
                        || view->columnWidth(column) < view->header()->sectionSizeHint(column)) {
                        return false;
                    }
                }
                return view->header()->length() <= view->viewport()->width();
            };
            // The listing comes from the model's own thread: wait until the view shows it,
            // then let the view handle what the listing posted.
            while (view->model()->rowCount(view->rootIndex()) < count) {
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            }
            for (int round = 0; round < 20 && !whole(); ++round) {
                QCoreApplication::processEvents();
            }
            EXPECT_EQ(view->model()->rowCount(view->rootIndex()), count);
            for (int column = 1; column < view->header()->count(); ++column) {
                EXPECT_GE(view->columnWidth(column), items->sizeHintForColumn(column))
                    << "column " << column;
                EXPECT_GE(view->columnWidth(column), view->header()->sectionSizeHint(column))
                    << "header " << column;
            }
            EXPECT_LE(view->header()->length(), view->viewport()->width());
            dialog->reject();
        });
        TFileDialogAnswer answer;
        EXPECT_FALSE(FileDialogService().Execute(request, answer));
    }
}
