#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QTemporaryDir>

namespace KTest {

// A desktop of the test's own for the life of the object: data and configuration folders
// (XDG_DATA_HOME, XDG_DATA_DIRS, XDG_CONFIG_HOME, XDG_CONFIG_DIRS) without programs or lists
// and no current desktop name, so that only the programs and lists the test writes are
// associated; the system's file type database stays.
class CFakeDesktop
{
public:
    CFakeDesktop()
    {
        for (const char *name : kVariables)
            m_saved.append({name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray()});
        m_set.resize(m_saved.size());
        for (qsizetype i = 0; i < m_saved.size(); ++i)
            m_set[i] = qEnvironmentVariableIsSet(kVariables[i]);
        // The types of files are read from the data folders too: the system's type database
        // stays visible through a link in the test's own system folder.
        const QString systemData = m_dir.filePath(QStringLiteral("system-data"));
        QDir().mkpath(systemData);
        const QString dataDirs = qEnvironmentVariableIsEmpty("XDG_DATA_DIRS")
                                     ? QStringLiteral("/usr/local/share:/usr/share")
                                     : qEnvironmentVariable("XDG_DATA_DIRS");
        for (const QString &folder : dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
            if (QFileInfo::exists(folder + QStringLiteral("/mime/mime.cache"))) {
                QFile::link(folder + QStringLiteral("/mime"), systemData + QStringLiteral("/mime"));
                break;
            }
        }
        Set("XDG_DATA_HOME", DataHome());
        Set("XDG_DATA_DIRS", systemData);
        Set("XDG_CONFIG_HOME", ConfigHome());
        Set("XDG_CONFIG_DIRS", m_dir.filePath(QStringLiteral("system-config")));
        qunsetenv("XDG_CURRENT_DESKTOP");
        QDir().mkpath(DataHome() + QStringLiteral("/applications"));
        QDir().mkpath(ConfigHome());
    }
    ~CFakeDesktop()
    {
        for (qsizetype i = 0; i < m_saved.size(); ++i) {
            if (m_set[i])
                qputenv(kVariables[i], m_saved[i].second);
            else
                qunsetenv(kVariables[i]);
        }
    }
    CFakeDesktop(const CFakeDesktop &) = delete;
    CFakeDesktop &operator=(const CFakeDesktop &) = delete;

    QString DataHome() const { return m_dir.filePath(QStringLiteral("data")); }
    QString ConfigHome() const { return m_dir.filePath(QStringLiteral("config")); }

    // Writes the file (a desktop entry or a list) with the text given.
    static void Write(const QString &path, const QByteArray &text)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(text);
    }
    // An installed program entry under the user's applications folder that runs /bin/sh and
    // opens the types given (";"-separated), with further lines when given.
    void AddProgram(const QString &id, const QByteArray &mimeTypes, const QByteArray &more = QByteArray()) const
    {
        Write(DataHome() + QStringLiteral("/applications/") + id,
              "[Desktop Entry]\nType=Application\nName=Test\nExec=/bin/sh %f\nMimeType=" + mimeTypes + "\n" + more);
    }

private:
    static void Set(const char *name, const QString &value) { qputenv(name, QFile::encodeName(value)); }

    static constexpr const char *kVariables[] = {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME",
                                                 "XDG_CONFIG_DIRS", "XDG_CURRENT_DESKTOP"};
    QTemporaryDir m_dir;
    QList<QPair<const char *, QByteArray>> m_saved;
    QList<bool> m_set;
};

} // namespace KTest
