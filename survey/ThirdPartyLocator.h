#pragma once

#include <QString>
#include <QStringList>

// Decides which outside ratings data set a survey uses: the one the user chose as default,
// else the latest one of the survey's market, else the one named after the survey.
//
// The newer sets are named market code (the survey title's first three characters), "_",
// two characters of rating period, "_", four of year, anything further, ".arb". The default
// choice is one line in "default_arb.dat" of the survey's user data folder: a set's name
// without folder and extension. A line that holds a separator, or is "." or "..", counts as no
// choice, so that the file never leads out of the survey's folder.
class CThirdPartyLocator
{
public:
    CThirdPartyLocator() = default;
    CThirdPartyLocator(const QString &folder, const QString &title) { Init(folder, title); }

    // The resolved path; an existing file whose name differs only in letter case is found.
    QString GetPath() const { return m_path; }
    QString DefaultFilePath() const;
    // The lower-cased names (without folder) of the market's newer sets, in name order.
    void ListDataSets(QStringList &out) const;
    QStringList ListDataSets() const;
    // True when the path came from the default file or the latest set, false for the plain name.
    bool UsedPreferred() const { return m_preferred; }
    QString LatestDataSet() const;
    void Init(const QString &folder, const QString &title);
    void Resolve();
    QString DefaultChoice() const;
    QString PlainName() const;
    // The year followed by the period of a set's name, as a number: "abc_03_2004.arb" is 200403.
    static int PeriodKey(const QString &name);

    const QString &Folder() const { return m_folder; }
    const QString &Title() const { return m_title; }
    // The survey's market code: the first three characters of its title.
    QString MarketCode() const { return m_title.left(3); }

private:
    QString m_title;
    QString m_folder; // ends in the separator
    QString m_path;
    bool m_preferred = true;
};
