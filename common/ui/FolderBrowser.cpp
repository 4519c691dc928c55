#include "common/ui/FolderBrowser.h"

#include "common/KelvoError.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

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
    folder = QFileDialog::getExistingDirectory(nullptr, title, start, QFileDialog::ShowDirsOnly);
    return !folder.isEmpty();
}
