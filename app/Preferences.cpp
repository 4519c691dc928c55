/*
 * Lists the display preferences as label and settings-flag pairs, and loads or saves their check
 * states by position. The index of a value matches the index of its item in PreferenceItems.
 */
#include "app/Preferences.h"

#include "common/AppSettings.h"
#include "common/Constants.h"

QList<CPreferenceItem> PreferenceItems()
{
    // Appended to the last three labels.
    const QString supported = QStringLiteral(" (in Supported Reports)");
    return {
        {QStringLiteral("&Show Sample Size on Screen"), KConst::ShowSampleSize},
        {QStringLiteral("Show Gridlines on Report"), KConst::ShowGridKey},
        {QStringLiteral("Show Respondent Based Column") + supported, KConst::ShowRespCol},
        {QStringLiteral("Show Non-Radio Media in Mixin Reports") + supported, KConst::ShowNonRadioInMixIn},
        // Checked means charts start three-dimensional; the stored name is the older one.
        {QStringLiteral("Default to 3D Graphs") + supported, KConst::DefaultTo2DGraphs},
    };
}

QList<bool> LoadPreferences(const CAppSettings &settings)
{
    QList<bool> values;
    // A flag never stored reads as false.
    for (const CPreferenceItem &item : PreferenceItems())
        values.append(settings.GetBool(item.flag, false));
    return values;
}

bool SavePreferences(CAppSettings &settings, const QList<bool> &values)
{
    const QList<CPreferenceItem> items = PreferenceItems();
    bool saved = true;
    // Stops at the shorter list: extra values are ignored, and items beyond the values keep what
    // is stored.
    for (int i = 0; i < items.size() && i < values.size(); ++i)
        saved = settings.WriteBool(items[i].flag, values[i]) && saved;
    return saved;
}
