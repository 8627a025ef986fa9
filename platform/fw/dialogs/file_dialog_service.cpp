#include "platform/fw/dialogs/file_dialog_service.h"

#include "platform/win/framework_bridge.h"
#include "platform/win/replaceable_service.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>

#include <memory>

namespace {

// Qt picks the filter's patterns from its last parenthesised group; the description is shown
// as the program wrote it (HideNameFilterDetails hides the group we add).
QString QtNameFilter(const TFileFilter &Filter)
{
    return Filter.Description + QStringLiteral(" (") + Filter.Masks.join(u' ') + u')';
}

/// Which of `NameFilters` the dialog's `Selected` is. With the details hidden the dialog gives
/// back the filter as it shows it, its last "(...)" taken off and its spaces simplified, so
/// "OGG Vorbis (*.ogg) (*.ogg)" comes back as "OGG Vorbis (*.ogg)"; -1 when none matches.
qsizetype ChosenFilter(const QStringList &NameFilters, const QString &Selected)
{
    const qsizetype exact = NameFilters.indexOf(Selected);
    if (exact >= 0) {
        return exact;
    }
    const QString shown = Selected.simplified();
    for (qsizetype i = 0; i < NameFilters.size(); ++i) {
        const QString &filter = NameFilters.at(i);
        const qsizetype details = filter.lastIndexOf(u'(');
        if (details > 0 && filter.left(details).simplified() == shown) {
            return i;
        }
    }
    return -1;
}

/// The toolkit's dialog gives the detail view's size, type and date columns fixed widths that
/// cut their texts short in our font ("704...KiB"). Each listing fits those columns to what they
/// show; the first time they outgrow the view, the dialog widens by the difference, so that the
/// name column keeps its room beside them.
void FitDetailColumns(QFileDialog &Dialog)
{
    auto *view = Dialog.findChild<QTreeView *>();
    auto *files = Dialog.findChild<QFileSystemModel *>();
    if (view == nullptr || files == nullptr || view->model() == nullptr) {
        return; // a dialog of another make: nothing of ours to fit
    }
    auto widened = std::make_shared<bool>(false);
    const auto fit = [&Dialog, view, widened] {
        QHeaderView *header = view->header();
        for (int column = 1; column < header->count(); ++column) {
            view->resizeColumnToContents(column);
        }
        const int room = view->viewport()->width();
        const int shortfall = header->length() - room;
        if (!*widened && shortfall > 0 && room > 0) {
            *widened = true;
            Dialog.resize(Dialog.width() + shortfall, Dialog.height());
        }
    };
    // Queued: the rows arrive in batches from the model's own thread, and the view lays out
    // after each.
    QObject::connect(files, &QFileSystemModel::directoryLoaded, view, fit, Qt::QueuedConnection);
    QObject::connect(
        view->model(), &QAbstractItemModel::rowsInserted, view, fit, Qt::QueuedConnection);
    QObject::connect(
        view->model(), &QAbstractItemModel::layoutChanged, view, fit, Qt::QueuedConnection);
}

class TQtFileDialogService final : public IFileDialogService
{
public:
    bool Execute(const TFileDialogRequest &Request, TFileDialogAnswer &Answer) override
    {
        if (qobject_cast<QApplication *>(QCoreApplication::instance()) == nullptr) {
            qWarning("A file dialog was asked for in a process without windows: %s",
                     qUtf8Printable(Request.Title));
            return false;
        }
        // Parented to the owner's window, so that it stays above it.
        QFileDialog dialog(
            framework_bridge::DialogParentOf(Request.Owner), Request.Title, Request.InitialDir);
        QStringList nameFilters;
        switch (Request.Kind) {
        case TFileDialogKind::Open:
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            if (Request.AllowMultiSelect) {
                dialog.setFileMode(QFileDialog::ExistingFiles);
            } else {
                dialog.setFileMode(Request.FileMustExist ? QFileDialog::ExistingFile
                                                         : QFileDialog::AnyFile);
            }
            break;
        case TFileDialogKind::Save:
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            dialog.setDefaultSuffix(Request.DefaultExt);
            // The overwrite question is asked by the dialog component, after the default
            // extension is known, so that tests see it too.
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
            break;
        case TFileDialogKind::Folder:
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::Directory);
            dialog.setOption(QFileDialog::ShowDirsOnly);
            if (Request.InitialDir.isEmpty() && !Request.Root.isEmpty()) {
                dialog.setDirectory(Request.Root);
            }
            break;
        }
        if (Request.Kind != TFileDialogKind::Folder) {
            for (const TFileFilter &filter : Request.Filters) {
                nameFilters << QtNameFilter(filter);
            }
            if (!nameFilters.isEmpty()) {
                dialog.setOption(QFileDialog::HideNameFilterDetails);
                dialog.setNameFilters(nameFilters);
                const qsizetype index = Request.FilterIndex - 1;
                dialog.selectNameFilter(nameFilters.value(index, nameFilters.first()));
            }
            if (!Request.FileName.isEmpty()) {
                dialog.selectFile(Request.FileName);
            }
        }
        if (Request.Kind != TFileDialogKind::Folder) {
            FitDetailColumns(dialog);
        }
        framework_bridge::StackToolkitDialog(dialog);
        if (dialog.exec() != QDialog::Accepted) {
            return false;
        }
        Answer.Files = dialog.selectedFiles();
        const qsizetype chosen = ChosenFilter(nameFilters, dialog.selectedNameFilter());
        Answer.FilterIndex = chosen >= 0 ? static_cast<Integer>(chosen + 1) : Request.FilterIndex;
        return !Answer.Files.isEmpty();
    }
};

TQtFileDialogService g_qtService;
constinit TReplaceableService<IFileDialogService> g_service(g_qtService);

} // namespace

QList<TFileFilter> ParseFileFilter(const QString &Filter)
{
    QList<TFileFilter> result;
    const QStringList parts = Filter.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        TFileFilter entry;
        entry.Description = parts.at(i);
        for (const QString &mask : parts.at(i + 1).split(u';')) {
            const QString trimmed = mask.trimmed();
            if (!trimmed.isEmpty()) {
                entry.Masks << trimmed;
            }
        }
        if (entry.Masks.isEmpty()) {
            entry.Masks << QStringLiteral("*");
        }
        result << entry;
    }
    return result;
}

IFileDialogService &FileDialogService()
{
    return g_service.Get();
}

IFileDialogService *SetFileDialogService(IFileDialogService *Service)
{
    return g_service.Set(Service);
}
