#include "desktop/file_dialog.h"

#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QMimeDatabase>
#include <QTreeView>

namespace vorta::desktop {
namespace {

/// Tells files apart by their names alone. Qt's own provider reads the first bytes of every file whose name does not
/// settle its type, for the icon and the type column, and the close that ends such a read drops every lock that this
/// process holds on the file: SQLite's on the database and its side files among them.
class ByNameOnly : public QFileIconProvider {
public:
    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo& info) const override {
        return info.isDir() ? icon(Folder) : QIcon::fromTheme(by_name(info).iconName(), icon(File));
    }
    QString type(const QFileInfo& info) const override {
        return info.isFile() ? by_name(info).comment() : QFileIconProvider::type(info);
    }

private:
    QMimeType by_name(const QFileInfo& info) const {
        return types_.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    }

    QMimeDatabase types_;
};

/// Shows sizes and dates in the application's language: the model's own follow the system's, which may be none.
class InOurLocale : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        constexpr int size_column = 1, date_column = 3;
        const auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || (index.column() != size_column && index.column() != date_column))
            return QIdentityProxyModel::data(index, role);
        const QFileInfo info = files->fileInfo(mapToSource(index));
        if (index.column() == date_column) return QLocale{}.toString(info.lastModified(), QLocale::ShortFormat);
        return info.isDir() ? QString{} : QLocale{}.formattedDataSize(info.size());
    }
};

/// Wide enough for every column to show whole beside a name of some length.
void show_every_column(QFileDialog& dialog) {
    dialog.resize(900, 520);
    auto* view = dialog.findChild<QTreeView*>("treeView");
    if (!view) return;
    QHeaderView* header = view->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

}  // namespace

QString choose_file(QWidget* parent, const QString& caption, const QString& start, QFileDialog::AcceptMode mode,
                    const QString& filter) {
    ByNameOnly names;
    QFileDialog dialog{parent, caption};
    // The desktop's own dialog would run in this process as well, and it looks into files for icons and previews.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&names);
    dialog.setProxyModel(new InOurLocale{&dialog});
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!filter.isEmpty()) dialog.setNameFilter(filter);
    if (const QFileInfo at{start}; at.isDir()) {
        dialog.setDirectory(start);
    } else if (!start.isEmpty()) {
        dialog.setDirectory(at.absolutePath());
        dialog.selectFile(at.fileName());
    }
    show_every_column(dialog);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString{};
}

}  // namespace vorta::desktop
