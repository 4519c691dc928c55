#pragma once

#include "survey/ThirdPartyLocator.h"

#include <QStringList>

class CThirdPartyData;
class IUserNotifier;

// What the mix-in options window does, without the window: lists the market's data sets
// with their kind, sets or clears the default choice, and averages selected sets into a new
// default. Each command returns true when the window should close.
class CThirdPartyMixinOptions
{
public:
    CThirdPartyMixinOptions(const QString &folder, const QString &fileTitle, IUserNotifier &notifier);

    // Lists the sets and labels each "name (PPM)", "name (DIARY)" or, for a file that cannot
    // be read, "name (UNREADABLE)". False, after telling the user, when there is none.
    bool ListDataSets();
    const QStringList &Labels() const { return m_labels; }
    // The data set name of a list label: the text before its last "(", without trailing blanks.
    static QString NameOfLabel(const QString &label);
    // The names of the labels at the given positions, in list order.
    QStringList SelectedNames(const QList<int> &rows) const;

    // Writes the default choice; false with a message when it cannot be written.
    bool SetDefault(const QString &name);
    // Forgets the default choice, so the latest set is used.
    bool SetDefaultLatest();
    bool SetDefaultSelected(const QStringList &names);
    // Averages the named sets into "<market>_avg.arb" and makes it the default. Refused with
    // a message for no names, for diary and PPM sets together, and for an unreadable set.
    bool CreateAverage(const QStringList &names);

    // Reads a set in the format its version asks for; a binary set is read by position.
    static void ReadAnyDataSet(const QString &path, CThirdPartyData &set);

    const CThirdPartyLocator &Locator() const { return m_locator; }

private:
    QString SetPath(const QString &name) const;

    CThirdPartyLocator m_locator;
    QString m_folder;
    IUserNotifier &m_notifier;
    QStringList m_labels;
};
