#include "common/RegistrySettings.h"

#include "common/Constants.h"
#include "common/Numbers.h"

#include <QSettings>
#include <QStringList>

QString CRegistrySettings::GetKeyName() const
{
    return KConst::SettingsKeyName;
}

QString CRegistrySettings::Organisation() const
{
    const QString key = GetKeyName();
    return key.mid(key.lastIndexOf(QLatin1Char('\\')) + 1);
}

QString CRegistrySettings::GetString(const QString &name, const QString &defaultText) const
{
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
    return settings.status() == QSettings::NoError;
}

QString CRegistrySettings::StorePath() const
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, Organisation()).fileName();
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
