/*
 * Lists and deletes a survey's saved selection files, grouped into named kinds that each pair a
 * folder with a file extension. ForSurvey builds six kinds that all share the survey's data
 * folder. CSelectionSetFiles covers one extension of that folder and reads and writes set files as
 * text lines. Set names are file names with everything from the last dot removed.
 */
#include "selection/SelectionFileSet.h"

#include "common/Constants.h"
#include "common/FileList.h"
#include "common/FileTitleList.h"
#include "common/KelvoError.h"
#include "common/TextList.h"
#include "selection/SurveyDataFolder.h"

#include <QFile>
#include <QFileInfo>

namespace {

QString WithoutExtension(const QString &name)
{
    // Example: Boston.cit gives Boston, a name with two dots keeps everything before the last one,
    // and a name without a dot is returned whole.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

} // namespace

CSelectionFileSet::CSelectionFileSet(const QList<Kind> &kinds) : m_kinds(kinds) {}

CSelectionFileSet CSelectionFileSet::ForSurvey(const QString &surveyFileTitle)
{
    const QString folder = SurveyDataFolder(surveyFileTitle);
    return CSelectionFileSet({{QStringLiteral("Zipcodes"), folder, QString(KConst::ZipCodeSetExtension)},
                              {QStringLiteral("Cities"), folder, QString(KConst::CitySetExtension)},
                              {QStringLiteral("Counties"), folder, QString(KConst::CountySetExtension)},
                              {QStringLiteral("Media"), folder, QString(KConst::MediaSetExtension)},
                              {QStringLiteral("Targets"), folder, QString(KConst::TargetSetExtension)},
                              {QStringLiteral("Zarn Projects"), folder, QString(KConst::ZarnProjectExtension)}});
}

void CSelectionFileSet::GetKinds(QStringList &names) const
{
    names.clear();
    for (const Kind &kind : m_kinds)
        names.append(kind.name);
}

int CSelectionFileSet::FindKind(const QString &kind) const
{
    for (int i = 0; i < m_kinds.size(); ++i) {
        // Kinds are found by exact, case-sensitive name. An unknown kind makes GetSetNames return
        // nothing and DeleteSets report nothing missing.
        if (m_kinds.at(i).name == kind)
            return i;
    }
    return -1;
}

void CSelectionFileSet::GetSetNames(const QString &kind, QStringList &names) const
{
    names.clear();
    const int position = FindKind(kind);
    if (position < 0)
        return;
    const Kind &k = m_kinds.at(position);
    const CFileList files(k.folder + "*" + k.extension);
    for (const QString &name : files)
        names.append(WithoutExtension(name));
}

QStringList CSelectionFileSet::DeleteSets(const QString &kind, const QStringList &names)
{
    QStringList missing;
    const int position = FindKind(kind);
    if (position < 0)
        return missing;
    const Kind &k = m_kinds.at(position);
    for (const QString &name : names) {
        const QString path = FileInFolder(k.folder, name + k.extension);
        // A name with no existing file is handed back in the result rather than raising, and the
        // remaining names are still handled.
        if (!QFileInfo(path).isFile()) {
            missing.append(name);
            continue;
        }
        QFile::remove(path);
    }
    return missing;
}

CSelectionSetFiles::CSelectionSetFiles(const QString &surveyFileTitle, const QString &extension)
    : m_title(surveyFileTitle), m_extension(extension)
{
}

QString CSelectionSetFiles::Folder() const
{
    return SurveyDataFolder(m_title);
}

QStringList CSelectionSetFiles::SetNames() const
{
    CFileTitleList titles;
    titles.AddMatching(Folder() + "*" + m_extension);
    QStringList names;
    for (const QString &title : titles) {
        const QString name = WithoutExtension(title);
        // A name is added only once even when two titles reduce to it, in the order it first
        // appears.
        if (!names.contains(name))
            names.append(name);
    }
    return names;
}

QString CSelectionSetFiles::SetPath(const QString &name) const
{
    return FileInFolder(Folder(), name + m_extension);
}

QStringList CSelectionSetFiles::ReadSet(const QString &name) const
{
    CTextList lines;
    lines.ReadLines(SetPath(name), CTextList::UpperCase, true);
    // Lines are upper-cased on reading, so a set written in mixed case reads back upper-cased.
    return QStringList(lines);
}

KSave::EResult CSelectionSetFiles::WriteSet(const QString &name, const QStringList &lines) const
{
    CTextList list;
    for (const QString &line : lines)
        list.append(line);
    // The lines are written in CTextList's own byte format, which is the same list type that
    // ReadSet reads with.
    return KSave::Write(SetPath(name), list.LinesBytes());
}
