#pragma once

#include "common/Constants.h"

#include <QString>
#include <QStringList>

class IReportHost;

// The saved projects of a survey: the names of the project files (".zrp") in the survey's data
// folder, upper-cased and trimmed, and whether a project was loaded and whether its rates or
// ratings changed since it was last saved.
class CProjectList : public QStringList
{
public:
    virtual ~CProjectList() = default;

    // The file of a project: folder + name + extension, naming the file that is there when its
    // name differs only in letter case.
    virtual QString ProjectPath(const QString &name) const;
    // Lets the user pick a project ("Available Projects"); the name, or "" when cancelled.
    virtual QString ChooseProject(IReportHost &host) const;
    virtual bool IsModified() const { return m_modified; }
    virtual bool IsLoaded() const { return m_loaded; }
    // Clears both flags, keeps folder (with its trailing separator) and extension, and lists
    // every file of the folder with that extension, each name once. Names that cannot be a
    // project name are left out.
    virtual void ListProjects(const QString &folder, const QString &extension);
    virtual void SetModified(bool modified) { m_modified = modified; }
    virtual void SetLoaded(bool loaded) { m_loaded = loaded; }

    // Appends the name unless it is listed already.
    void AddName(const QString &name);
    QString GetFolder() const { return m_folder; }
    QString GetExtension() const { return m_extension; }

    // Whether the name can be the file name of a project in the projects folder: not empty,
    // not "." or "..", no folder separator or character that a file name cannot hold
    // (\ / : * ? " < > | and control characters), and not longer than a file name may be.
    static bool IsValidName(const QString &name);

private:
    QString m_folder;
    QString m_extension = KConst::ZarnProjectExtension;
    bool m_loaded = false;
    bool m_modified = false;
};
