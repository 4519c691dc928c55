#pragma once

#include <QList>
#include <QString>

class CAppSettings;

// One display preference: the check box label and the flag it is stored under.
struct CPreferenceItem
{
    QString label;
    QString flag;
};

// The display preferences the main dialog offers, in their order.
QList<CPreferenceItem> PreferenceItems();
// The stored value of each preference (false when not stored).
QList<bool> LoadPreferences(const CAppSettings &settings);
// Stores one value per preference ("1" or "0"); missing values are left as stored. False when
// a value could not be written to the settings store.
bool SavePreferences(CAppSettings &settings, const QList<bool> &values);
