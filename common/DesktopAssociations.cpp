#include "common/DesktopAssociations.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QSet>
#include <QStandardPaths>

namespace {

// A folder list of the environment (colon-separated), or the fallback when it is unset or
// empty; a variable of one folder (XDG_DATA_HOME) gives one entry.
QStringList FolderList(const char *variable, const QStringList &fallback)
{
    const QString value = qEnvironmentVariable(variable);
    QStringList folders;
    for (const QString &folder : value.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(folder))
            folders.append(folder);
    return folders.isEmpty() ? fallback : folders;
}

QStringList DataFolders()
{
    return FolderList("XDG_DATA_HOME", {QDir::homePath() + QStringLiteral("/.local/share")})
           + FolderList("XDG_DATA_DIRS", {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")});
}

QStringList ConfigFolders()
{
    return FolderList("XDG_CONFIG_HOME", {QDir::homePath() + QStringLiteral("/.config")})
           + FolderList("XDG_CONFIG_DIRS", {QStringLiteral("/etc/xdg")});
}

// The groups of an ini-style desktop file: group name -> key -> value (the untranslated keys
// only; later duplicates are ignored).
using KIniGroups = QHash<QString, QHash<QString, QString>>;

KIniGroups ReadIni(const QString &path)
{
    KIniGroups groups;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return groups;
    // Desktop files are small; anything far larger is not one.
    const QByteArray data = file.read(1 << 20);
    QString group;
    for (const QByteArray &raw : data.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0 || group.isEmpty())
            continue;
        const QString key = line.left(equals).trimmed();
        if (key.contains(QLatin1Char('[')))
            continue;
        QHash<QString, QString> &values = groups[group];
        if (!values.contains(key))
            values.insert(key, line.mid(equals + 1).trimmed());
    }
    return groups;
}

QStringList ListValue(const QString &value)
{
    QStringList items;
    for (const QString &item : value.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!item.trimmed().isEmpty())
            items.append(item.trimmed());
    return items;
}

// The program of an Exec line: its first word, without quotes.
QString ExecProgram(const QString &exec)
{
    QString program = exec.trimmed();
    if (program.startsWith(QLatin1Char('"'))) {
        const qsizetype end = program.indexOf(QLatin1Char('"'), 1);
        return end > 0 ? program.mid(1, end - 1) : QString();
    }
    const qsizetype blank = program.indexOf(QLatin1Char(' '));
    return blank < 0 ? program : program.left(blank);
}

bool ProgramInstalled(const QString &program)
{
    if (program.isEmpty())
        return false;
    if (QDir::isAbsolutePath(program)) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable();
    }
    return !QStandardPaths::findExecutable(program).isEmpty();
}

// One installed program entry: the types it opens, and whether it can run at all.
struct KDesktopEntry
{
    QStringList mimeTypes;
    bool usable = false;
};

KDesktopEntry ReadEntry(const QString &path)
{
    const KIniGroups groups = ReadIni(path);
    KDesktopEntry entry;
    const auto found = groups.constFind(QStringLiteral("Desktop Entry"));
    if (found == groups.constEnd())
        return entry;
    const QHash<QString, QString> &values = *found;
    entry.mimeTypes = ListValue(values.value(QStringLiteral("MimeType")));
    const QString type = values.value(QStringLiteral("Type"), QStringLiteral("Application"));
    const bool hidden = values.value(QStringLiteral("Hidden")).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    const QString tryExec = values.value(QStringLiteral("TryExec"));
    entry.usable = type == QLatin1String("Application") && !hidden
                   && (tryExec.isEmpty() || ProgramInstalled(tryExec))
                   && ProgramInstalled(ExecProgram(values.value(QStringLiteral("Exec"))));
    return entry;
}

// Every installed entry by desktop file id (its path under "applications" with "/" turned into
// "-"); an id found in an earlier data folder hides the same id in later ones.
QHash<QString, KDesktopEntry> InstalledEntries()
{
    QHash<QString, KDesktopEntry> entries;
    for (const QString &data : DataFolders()) {
        const QDir applications(data + QStringLiteral("/applications"));
        if (!applications.exists())
            continue;
        QDirIterator it(applications.path(), {QStringLiteral("*.desktop")}, QDir::Files,
                        QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        while (it.hasNext()) {
            const QString path = it.next();
            QString id = applications.relativeFilePath(path);
            id.replace(QLatin1Char('/'), QLatin1Char('-'));
            if (!entries.contains(id))
                entries.insert(id, ReadEntry(path));
        }
    }
    return entries;
}

// The mimeapps.list files, most important first: the desktop-specific list before the common
// one in each configuration folder, then those of the data folders' "applications" folders.
QStringList MimeAppsLists()
{
    QStringList desktops;
    for (const QString &desktop : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        desktops.append(desktop.toLower());
    QStringList files;
    auto addFolder = [&](const QString &folder) {
        for (const QString &desktop : desktops)
            files.append(folder + QLatin1Char('/') + desktop + QStringLiteral("-mimeapps.list"));
        files.append(folder + QStringLiteral("/mimeapps.list"));
    };
    for (const QString &config : ConfigFolders())
        addFolder(config);
    for (const QString &data : DataFolders())
        addFolder(data + QStringLiteral("/applications"));
    return files;
}

} // namespace

QStringList CDesktopAssociations::ProgramsFor(const QStringList &mimeTypes)
{
    const QHash<QString, KDesktopEntry> entries = InstalledEntries();
    const QSet<QString> types(mimeTypes.cbegin(), mimeTypes.cend());
    QStringList programs;
    QSet<QString> removed;
    auto add = [&](const QString &id) {
        const auto entry = entries.constFind(id);
        if (entry != entries.constEnd() && entry->usable && !removed.contains(id) && !programs.contains(id))
            programs.append(id);
    };
    // A list takes a program away from the type in itself and in every less important list,
    // and from the programs' own claims.
    for (const QString &file : MimeAppsLists()) {
        if (!QFileInfo::exists(file))
            continue;
        const KIniGroups groups = ReadIni(file);
        for (const QString &type : mimeTypes) {
            for (const QString &id : ListValue(groups.value(QStringLiteral("Removed Associations")).value(type)))
                removed.insert(id);
        }
        for (const QString &group : {QStringLiteral("Default Applications"), QStringLiteral("Added Associations")}) {
            for (const QString &type : mimeTypes)
                for (const QString &id : ListValue(groups.value(group).value(type)))
                    add(id);
        }
    }
    QStringList ids = entries.keys();
    ids.sort();
    for (const QString &id : ids) {
        for (const QString &type : entries.value(id).mimeTypes) {
            if (types.contains(type)) {
                add(id);
                break;
            }
        }
    }
    return programs;
}

bool CDesktopAssociations::HasProgramForType(const QString &mimeType)
{
    const QMimeDatabase database;
    const QMimeType type = database.mimeTypeForName(mimeType);
    QStringList names{mimeType};
    if (type.isValid()) {
        names.append(type.name());
        names.append(type.aliases());
        names.append(type.allAncestors());
    }
    names.removeDuplicates();
    names.removeAll(QStringLiteral("application/octet-stream"));
    return !names.isEmpty() && !ProgramsFor(names).isEmpty();
}

bool CDesktopAssociations::HasProgramFor(const QString &path)
{
    const QMimeDatabase database;
    return HasProgramForType(database.mimeTypeForFile(path).name());
}
