#pragma once

#include "survey/RespondentSet.h"
#include "survey/SurveyHeader.h"

#include <QList>
#include <QString>

class CItemList;

// What a report learns about one item over one respondent set (ItemStats, Index). w is a
// respondent's weight, v its value of the item; every quotient is 0 when its divisor is 0.
struct ItemStatsRecord
{
    double weightedTotal = 0;  // sum of w*v over respondents with v > 0
    double spenderMean = 0;    // weightedTotal / sum of w over respondents with v > 0
    double setMean = 0;        // weightedTotal / sum of w over the whole set
    double rawTotal = 0;       // sum of v over respondents with v > 0
    double rawSpenderMean = 0; // rawTotal / number of respondents with v > 0
    double rawSetMean = 0;     // rawTotal / number of respondents in the set
    int index = 0;             // filled only by Index
};

// The survey as reports and dialogs see it. Item codes are definition line indexes; code 0 is
// always the adults base "ADULTS AGE 18+". An item matches a respondent when its value is not
// 0 (negative values match). Weights are the survey's weights times 100.
//
// Title codes: survey files are named by three letters of market code, a period code and an
// optional variant suffix ("ABC105", "ABC2005I", "ABC105IN").
class CSurveyBase
{
public:
    // Keeps the file title and the folder (ending in "/") of the survey path.
    explicit CSurveyBase(const QString &path);
    virtual ~CSurveyBase();
    CSurveyBase(const CSurveyBase &) = delete;
    CSurveyBase &operator=(const CSurveyBase &) = delete;

    // --- Title codes ---
    virtual QString MarketCode() const;  // first 3 characters of the file title
    virtual QString PeriodCode() const;  // 4 characters after the market for a year period, else 3
    virtual QString TitleSuffix() const; // "IN", "I" or empty
    // The whole title is three letters, one of "1dd" "2dd" "3dd" "4dd", then the suffix
    // (letters compared ignoring case).
    virtual bool MatchesShortPeriod(const QString &suffix) const;
    virtual bool IsInVariant() const; // MatchesShortPeriod("in")
    // The whole title is three letters, "20dd" or "199d", then the suffix.
    virtual bool MatchesYearPeriod(const QString &suffix) const;
    virtual bool IsIVariant() const; // MatchesYearPeriod("i")

    // --- Media attributes and kinds ---
    virtual bool HasPdMedia() const = 0;
    virtual bool MediaT2IsTwo(int code) const = 0; // PD mark of the line equals 2
    virtual int MediaT3(int code) const = 0;       // PD class of the line (1 without media numbers)
    virtual bool IsKind15to38(int kind) const = 0;
    virtual bool IsDemographicKind(int kind) const = 0; // 0, 4, 9, 10 or 12
    virtual bool HasInternetMedia() const = 0;
    virtual bool AlwaysTrue() const = 0;
    virtual int ComboPart2(int code) const = 0; // -1 without media numbers
    virtual int ComboPart1(int code) const = 0; // -1 without media numbers
    virtual int MediaType(int code) const = 0;  // -99 without media numbers

    // --- Respondents ---
    virtual double Weight(int respondent) const = 0;

    // --- Item lists (each empties the list first) ---
    virtual void DemographicItems(CItemList &list) const = 0;
    // Every definition (zip line last); with clean == 1 media names are cleaned (MediaNames).
    virtual void AllItems(CItemList &list, int clean) const = 0;
    virtual void ItemsByName(const QString &name, CItemList &list) const = 0;
    // Kind 8: the zip codes; kind 0: the demographic items; kind 11: one entry per medium under
    // its plain name with the code of its Cume item; kind 13: plus the internet item.
    virtual void ItemsOfKind(int kind, CItemList &list) const = 0;
    virtual void Kind15to38Items(CItemList &list) const = 0;
    // Cuts every name holding "|" to the plain medium name; when any was cut the list keeps
    // only its first MediaCount entries (the Cume half).
    virtual void MediaNames(CItemList &list) const = 0;

    // --- Cume/MST pairing: the MST item of a medium is its Cume code + the media count ---
    virtual void ToMstIndexes(QList<uint> &codes) const = 0;
    virtual void ToMstIndex(int &code) const = 0;
    void ToMstIndex(uint &code) const
    {
        int c = static_cast<int>(code);
        ToMstIndex(c);
        code = static_cast<uint>(c);
    }

    // --- Texts ---
    virtual QString FileTitle() const;
    virtual QString Folder() const;
    virtual void HeaderTexts(CSurveyHeader &out) const;

    // --- Selections: out is emptied first; in and out may be the same set ---
    virtual void AllAdults(CRespondentSet &out) const = 0;
    // The respondents of in (in its order) for whom some code qualifies: its value is not 0,
    // or with notFlag, is 0. Each enters once, recording the first qualifying code.
    virtual void SelectAny(const QList<uint> &codes, bool notFlag, const CRespondentSet &in,
                           CRespondentSet &out) const = 0;
    virtual void SelectOne(int code, bool notFlag, const CRespondentSet &in, CRespondentSet &out) const = 0;
    // The respondents for whom every code qualifies, recording the last code; no codes give an
    // empty set.
    virtual void SelectAll(const QList<uint> &codes, bool notFlag, const CRespondentSet &in,
                           CRespondentSet &out) const = 0;
    virtual void SelectAllOne(int code, bool notFlag, const CRespondentSet &in, CRespondentSet &out) const = 0;
    // As above, where a respondent qualifies through zip number n when the number in its zip
    // field equals n (with notFlag: differs).
    virtual void SelectZipOne(int zip, bool notFlag, const CRespondentSet &in, CRespondentSet &out) const = 0;
    virtual void SelectZipAny(const QList<uint> &zips, bool notFlag, const CRespondentSet &in,
                              CRespondentSet &out) const = 0;
    virtual void SelectZipAll(const QList<uint> &zips, bool notFlag, const CRespondentSet &in,
                              CRespondentSet &out) const = 0;
    // tmp = the users of the medium within in; out = those of tmp who match any target code,
    // recording the target code.
    virtual void SelectMediaInTarget(int mediaCode, const QList<uint> &targetCodes, CRespondentSet &out,
                                     const CRespondentSet &in, CRespondentSet &tmp) const;

    // --- Measures ---
    virtual int Count(const CRespondentSet &set) const = 0;
    virtual double WeightedCount(const CRespondentSet &set) const = 0;
    // The respondents of in for whom code qualifies (as SelectOne), counted into *respondents
    // (when given) and weighted, without building their set: the figures Count and
    // WeightedCount give for SelectOne's set.
    virtual double WeightedCountOne(int code, bool notFlag, const CRespondentSet &in, int *respondents) const;
    // sum(w*v)/sum(w) of item codes[index] over the whole set; 0 when index is out of range, the
    // set is empty or the weights sum to 0.
    virtual double WeightedMean(const QList<uint> &codes, int index, const CRespondentSet &set) const = 0;
    // True when the media-day list (kind 13 with the internet item) has 5 or 6 entries. An
    // error while building it is shown through the program's notifier and answers false.
    virtual bool KindThirteenCountIs5or6() const = 0;
    // Over the respondents of the set with v > 0 for the fourth media-day item: the weighted
    // sum, the sum of weights, each weight appended to weights, their mean and weighted median.
    virtual void MeanAndMedian(const CRespondentSet &set, double &weightedSum, double &weightSum,
                               QList<double> &weights, double &mean, double &median) const = 0;
    // ItemStats of the target set into out, with index = 100 * target spenderMean / base
    // spenderMean truncated toward zero (0 when the base mean is 0).
    virtual void Index(int code, const CRespondentSet &target, const CRespondentSet &base,
                       ItemStatsRecord &out) const = 0;

    virtual bool IsMultiMarket() const = 0;

protected:
    CSurveyHeader m_header;
    QString m_fileTitle;
    QString m_folder;
};
