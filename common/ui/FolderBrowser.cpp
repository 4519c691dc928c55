#include "common/ui/FolderBrowser.h"

#include "common/KelvoError.h"

#include <QDir>
#include <QFileDialog>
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
    QString start = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (start.isEmpty() || !QDir(start).exists())
        start = QDir::homePath();
    folder = QFileDialog::getExistingDirectory(nullptr, title, start, QFileDialog::ShowDirsOnly);
    return !folder.isEmpty();
}
