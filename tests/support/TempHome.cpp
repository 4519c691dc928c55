/*
 * Points HOME, the XDG folders, TMPDIR and the user-scope native settings path at the temporary
 * folder for the object's lifetime, then puts the saved variables and the settings path back in
 * the destructor.
 */
#include "tests/support/TempHome.h"

#include <QDir>
#include <QSettings>

namespace KTest {

namespace {
const char *const kVars[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                             "XDG_DOCUMENTS_DIR", "XDG_DESKTOP_DIR", "TMPDIR"};
}

CTempHome::CTempHome()
{
    // Saved before any qputenv or qunsetenv, so the destructor gets the values from before this
    // object; a null value marks a variable that was unset.
    for (const char *v : kVars)
        m_saved.append({QByteArray(v), qgetenv(v)});
    const QString root = m_dir.path();
    QDir(root).mkpath(QStringLiteral(".config"));
    QDir(root).mkpath(QStringLiteral("tmp"));
    qputenv("HOME", root.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("/.local/share")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (root + QStringLiteral("/.cache")).toLocal8Bit());
    qputenv("TMPDIR", (root + QStringLiteral("/tmp")).toLocal8Bit());
    qunsetenv("XDG_DOCUMENTS_DIR");
    qunsetenv("XDG_DESKTOP_DIR");
    // Settings read their path here rather than from the environment, so it has to be redirected
    // separately.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, root + QStringLiteral("/.config"));
}

CTempHome::~CTempHome()
{
    for (const auto &[name, value] : m_saved) {
        if (value.isNull())
            qunsetenv(name.constData());
        else
            qputenv(name.constData(), value);
    }
    // Read after the restore, so settings follow the restored config folder; if XDG_CONFIG_HOME is
    // unset or empty, they fall back to the home folder's .config.
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       config.isEmpty() ? QDir::homePath() + QStringLiteral("/.config")
                                        : QString::fromLocal8Bit(config));
}

QString CTempHome::documents() const
{
    return m_dir.path() + QStringLiteral("/Documents");
}

} // namespace KTest
