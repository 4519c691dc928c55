#pragma once

#include <QString>

// Typed access to the program's per-user settings: named values kept as text in the settings
// store of the user (QSettings, native format, organisation taken from the key name). Nothing
// is cached: every call opens the store, reads or writes one value and closes it again, so
// settings objects are cheap to create. A value that cannot be read gives the default; a write
// says whether it reached the store, so that a caller can tell the user when a change could
// not be saved. Texts of any length read back whole. While a run holds its saves in memory
// (KHeldSaves), the values it writes are kept there, and read back from there.
class CRegistrySettings
{
public:
    virtual ~CRegistrySettings() = default;

    // The key of the settings, "Software\Corvane"; its last element names the organisation.
    virtual QString GetKeyName() const;

    QString GetString(const QString &name, const QString &defaultText) const;
    // True when the value was written to the store's file.
    bool WriteString(const QString &name, const QString &text);

    // The stored text read as atoi does; the default when the value is missing.
    int GetInt(const QString &name, int defaultValue) const;
    bool WriteInt(const QString &name, int value); // "%d"

    // GetInt of the default as 0 or 1, not 0.
    virtual bool GetBool(const QString &name, bool defaultValue) const;
    bool WriteBool(const QString &name, bool value); // "1" or "0"

    // The file that holds the settings.
    QString StorePath() const;
    // "Could not save to " and that file: what the user is told when a write fails.
    QString WriteFailedText() const;

private:
    QString Organisation() const;
    // False when the store's file is there but is no regular file or is larger than any
    // store: its values then read as their defaults and writes fail.
    bool StoreUsable() const;
};
