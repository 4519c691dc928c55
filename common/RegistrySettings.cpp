#include "common/RegistrySettings.h"

#include "common/Constants.h"
#include "common/HeldSaves.h"
#include "common/Numbers.h"
#include "common/PlainFile.h"
#include "common/SaveFile.h"

#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include <unistd.h>

QString CRegistrySettings::GetKeyName() const
{
    return KConst::SettingsKeyName;
}

QString CRegistrySettings::Organisation() const
{
    const QString key = GetKeyName();
    return key.mid(key.lastIndexOf(QLatin1Char('\\')) + 1);
}

bool CRegistrySettings::StoreUsable() const
{
    // The settings library reads the whole file whenever the store is opened, and would wait
    // for ever on a pipe: the file is looked at first without blocking.
    struct stat info {};
    KPlainFile::EResult opened = KPlainFile::EResult::Refused;
    const int fd = KPlainFile::OpenForReading(StorePath(), info, opened);
    if (fd < 0)
        return opened == KPlainFile::EResult::Missing;
    ::close(fd);
    return info.st_size <= KPlainFile::kTextLimit;
}

QString CRegistrySettings::GetString(const QString &name, const QString &defaultText) const
{
    if (const std::optional<QString> held = KHeldSaves::FindSetting(StorePath(), name))
        return *held;
    if (!StoreUsable())
        return defaultText;
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, Organisation());
    const QVariant value = settings.value(name);
    if (!value.isValid())
        return defaultText;
    // A hand-edited value holding commas comes back as a list; it is still one text.
    if (value.userType() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    if (!value.canConvert<QString>())
        return defaultText;
    return value.toString();
}

bool CRegistrySettings::WriteString(const QString &name, const QString &text)
{
    if (KHeldSaves::IsOn()) {
        KHeldSaves::PutSetting(StorePath(), name, text);
        return true;
    }
    // The settings library follows a link to the file it leads to, as every save does; what
    // a save may not replace is not written either.
    if (!StoreUsable() || !KSave::MayReplace(StorePath())) {
        KSave::NoteFailure();
        return false;
    }
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, Organisation());
    // A value the store already holds is not written again (each write rewrites the file).
    // Only the user's own file counts: a value read from the system's fallback file is not
    // the user's, and is written.
    settings.setFallbacksEnabled(false);
    const QVariant stored = settings.value(name);
    if (stored.userType() == QMetaType::QString && stored.toString() == text
        && settings.status() == QSettings::NoError)
        return true;
    settings.setValue(name, text);
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        KSave::NoteFailure();
        return false;
    }
    return true;
}

QString CRegistrySettings::StorePath() const
{
    // Where the settings library keeps the user's store in its native format, found without
    // opening the store (which reads the file).
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + Organisation()
        + QStringLiteral(".conf");
}

QString CRegistrySettings::WriteFailedText() const
{
    return QStringLiteral("Could not save to ") + StorePath();
}

int CRegistrySettings::GetInt(const QString &name, int defaultValue) const
{
    return KNum::Atoi(GetString(name, KNum::Format("%d", defaultValue)));
}

bool CRegistrySettings::WriteInt(const QString &name, int value)
{
    return WriteString(name, KNum::Format("%d", value));
}

bool CRegistrySettings::GetBool(const QString &name, bool defaultValue) const
{
    return GetInt(name, defaultValue ? 1 : 0) != 0;
}

bool CRegistrySettings::WriteBool(const QString &name, bool value)
{
    return WriteInt(name, value ? 1 : 0);
}
