#pragma once

#include "common/SaveFile.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class CSurveyBase;
class CRespondentSet;
class IUserNotifier;

// Kinds of respondent base, as the survey's item kinds.
namespace KBaseKind {
constexpr int General = 0;
constexpr int Zip = 8;
constexpr int City = 9;
constexpr int Area = 10;
} // namespace KBaseKind

// True when the text's last character is "_" (such surveys offer no zip-code bases).
bool EndsWithUnderscore(const QString &text);

// What differs between choosing general bases and choosing places (zip codes, cities, areas).
class CRespondentBaseMode
{
public:
    virtual ~CRespondentBaseMode() = default;
    // General bases for kind 0, places for every other kind.
    static std::unique_ptr<CRespondentBaseMode> ForKind(int kind);

    virtual bool UsesSets() const = 0;
    // The message refusing this many chosen items, or "" when the count is allowed.
    virtual QString TooManyItems(int count) const = 0;
    virtual QString NotCaption() const = 0;
    virtual QString Prompt() const = 0;
    // Asks whether to save a changed choice as a set (never asked for general bases).
    virtual bool OfferSave(IUserNotifier &notifier) const = 0;
    // The NOT flag to use for this many chosen items; a dropped NOT is explained in message.
    virtual bool FilterNot(bool notFlag, int count, QString &message) const = 0;
};

class CBaseSelectMode : public CRespondentBaseMode
{
public:
    static constexpr int MaxItems = 2;
    bool UsesSets() const override { return false; }
    QString TooManyItems(int count) const override;
    QString NotCaption() const override;
    QString Prompt() const override;
    bool OfferSave(IUserNotifier &) const override { return false; }
    bool FilterNot(bool notFlag, int count, QString &message) const override;
};

class CSetSelectMode : public CRespondentBaseMode
{
public:
    bool UsesSets() const override { return true; }
    QString TooManyItems(int) const override { return QString(); }
    QString NotCaption() const override;
    QString Prompt() const override;
    bool OfferSave(IUserNotifier &notifier) const override;
    bool FilterNot(bool notFlag, int, QString &) const override { return notFlag; }
};

// The chosen bases and how they combine.
struct BaseChoice
{
    int kind = KBaseKind::General;
    QList<uint> codes;  // item codes of the chosen bases
    QStringList names;  // their names (zip codes: the five digits)
    bool notFlag = false;
    bool andFlag = false; // general bases only; places always combine with OR
};

// Builds the respondent set of a choice from the survey's adults:
//   general AND: every base; OR: at least one; AND with NOT: failing at least one;
//   OR with NOT: none of them. Places: any of them, or with NOT none of them.
//   Zip codes: the respondent's zip is one of them, or with NOT none of them.
void BuildRespondentBase(const CSurveyBase &survey, const BaseChoice &choice, CRespondentSet &out);

// The saved base sets of one survey and kind: text files of upper-case names, one a line, in the
// user's Selections folder + the survey's file title.
class CBaseSetFolder
{
public:
    // Creates the folder when missing.
    CBaseSetFolder(const QString &surveyFileTitle, int kind);

    static QString Extension(int kind); // 8 ".zcd", 9 ".cit", 10 ".cou", else ""
    QString Folder() const { return m_folder; }
    // The file of a set name; an existing file whose name differs only in case is used.
    QString SetPath(const QString &name) const;
    // The saved sets, upper-cased and without extension, in name order.
    QStringList SetNames() const;
    // Writes the names whole and says how it went (a name that cannot be a file name is not
    // opened).
    [[nodiscard]] KSave::EResult WriteSet(const QString &name, const QStringList &names) const;
    // The set's names upper-cased; raises "Error opening " + path when it cannot be read.
    QStringList ReadSet(const QString &name) const;
    // For each line the position of the first list name equal to it; lines without a match are
    // skipped and counted in missing.
    static QList<int> MatchNames(const QStringList &lines, const QStringList &listNames, int &missing);

    static QString SaveFailedText();
    static QString NotAllSelectedText();

private:
    QString m_folder;
    int m_kind;
};
