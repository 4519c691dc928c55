#include "common/ui/FolderBrowser.h"

#include "common/KelvoError.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeView>
#include <QStandardPaths>
#include <QTimer>

QString CFolderBrowser::GetFolder() const
{
    if (!m_succeeded)
        throw CKelvoError(QStringLiteral("Need to Run Dialog Before Retrieving Folder!"));
    return m_folder;
}

bool CFolderBrowser::Run(const QString &title)
{
    m_succeeded = false;
    QString folder;
    if (AskUser(title, folder) && !folder.isEmpty()) {
        m_folder = QDir::cleanPath(folder);
        m_succeeded = true;
    }
    return m_succeeded;
}

bool CFolderBrowser::AskUser(const QString &title, QString &folder)
{
    QString start;
    if (!m_startFolder.isEmpty() && QDir::isAbsolutePath(m_startFolder)) {
        QDir folder(QDir::cleanPath(m_startFolder));
        while (!folder.exists() && !folder.isRoot())
            folder.setPath(QFileInfo(folder.path()).path());
        start = folder.path();
    }
    if (start.isEmpty())
        start = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (start.isEmpty() || !QDir(start).exists())
        start = QDir::homePath();
    QFileDialog dialog(nullptr, title, start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // Qt's own dialog (where the desktop offers none) lists the folders in columns, made once
    // it shows: each but the name as wide as what it shows, so that no date is cut, and the
    // name takes the rest.
    QTimer::singleShot(0, &dialog, [&dialog] {
        if (auto *list = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
            list->header()->setStretchLastSection(false);
            list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
            list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        }
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    folder = dialog.selectedFiles().first();
    return !folder.isEmpty();
}
