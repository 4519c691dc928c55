#pragma once

#include <QString>

// Lets the user pick a folder. Run shows the desktop's folder picker; GetFolder gives the
// folder picked by the last successful Run.
class CFolderBrowser
{
public:
    virtual ~CFolderBrowser() = default;

    // The chosen folder (without a trailing separator). Raises CKelvoError when no Run has
    // succeeded yet.
    virtual QString GetFolder() const;
    // Shows the picker with the title; true when the user chose a folder. Cancelling leaves
    // the previous folder text but clears the success flag.
    virtual bool Run(const QString &title);

    // The picker opens at this folder (or the nearest folder above it that exists); without
    // one, at the desktop folder.
    void SetStartFolder(const QString &folder) { m_startFolder = folder; }
    const QString &GetStartFolder() const { return m_startFolder; }

protected:
    // Asks the user; true with the folder set when one was chosen. Tests replace it.
    virtual bool AskUser(const QString &title, QString &folder);

private:
    bool m_succeeded = false;
    QString m_folder;
    QString m_startFolder;
};
