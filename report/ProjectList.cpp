/*
 * Fills a string list of project names from the files of one folder. The folder and extension are
 * kept so that ProjectPath can rebuild each file's path. Names are upper-cased, trimmed, checked
 * and appended once each.
 */
#include "report/ProjectList.h"

#include "common/Constants.h"
#include "common/PathName.h"
#include "common/TextHelpers.h"
#include "report/ReportHost.h"

#include <QFileInfo>

namespace {

// Longest file name the file systems take, in bytes of the name as stored.
const int kMaxFileNameBytes = 255;

} // namespace

QString CProjectList::ProjectPath(const QString &name) const
{
    return ResolvePathCase(m_folder + name + m_extension);
}

QString CProjectList::ChooseProject(IReportHost &host) const
{
    const int chosen = host.ChooseFromList(QStringLiteral("Available Projects"), *this);
    // An index from the host outside the list, such as a negative one on cancel, gives an empty
    // name.
    return chosen >= 0 && chosen < size() ? at(chosen) : QString();
}

void CProjectList::ListProjects(const QString &folder, const QString &extension)
{
    m_loaded = false;
    m_modified = false;
    m_folder = folder;
    m_extension = extension;
    clear();
    for (const QString &file : ListMatchingEntries(folder + QStringLiteral("*") + extension)) {
        // Entries that match the pattern but are not regular files, such as folders, are skipped.
        if (!QFileInfo(folder + file).isFile())
            continue;
        // The name without the extension, which matched ignoring case.
        const QString name = UpperTrim(file.left(file.size() - extension.size()));
        if (IsValidName(name))
            AddName(name);
    }
}

void CProjectList::AddName(const QString &name)
{
    if (!contains(name))
        append(name);
}

bool CProjectList::IsValidName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringLiteral("\\/:*?\"<>|").contains(c))
            return false;
    }
    // The length is checked in UTF-8 bytes with the project extension added, because a single
    // character can take several bytes.
    return (name + KConst::ZarnProjectExtension).toUtf8().size() <= kMaxFileNameBytes;
}
