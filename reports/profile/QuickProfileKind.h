#pragma once

#include "selection/StringPairItem.h"

#include <QString>

class CItemList;
class CRespondentSet;
class CSurvey;

// What differs between the two Quick Profiles, of one medium (or combo) and of one target:
// what can be chosen, how it is named, which file remembers the last choice, whether combos
// and the outside ratings take part, the options offered and the page titles. The media
// profile also carries the switch between cume and most-often audiences.
class CQuickProfileKind
{
public:
    virtual ~CQuickProfileKind() = default;

    // Pages 0 to 6.
    static constexpr int kPageCount = 7;
    // "All Groups", "Audience Profile", ... "Education Profile"; empty outside the pages.
    static QString PageName(int page);

    // Commands of the options the media profile adds to the Options menu.
    enum { HideHeadersCommand = 32973, MixInCommand = 32978, MostOftenCommand = 32983 };

    bool IsMostOften() const { return m_mostOften; }
    // Inverts the most-often flag; returns the new value.
    bool ToggleMostOften();

    // Fills the list with the items the user may choose (the set and number are not used).
    virtual void GetCandidates(const CSurvey &survey, const CRespondentSet &set, int number,
                               CItemList &out) const = 0;
    virtual bool IsMedia() const = 0;
    virtual QString GetNoun() const = 0;
    // The text of the choice button and of the heading lines: the noun.
    QString GetButtonText() const { return GetNoun(); }
    // The file (in the survey's selections folder) that remembers the last choice.
    virtual QString GetChoiceFileName() const = 0;
    virtual bool OffersCombos() const = 0;
    // Appends the (text, command) pairs of the kind's own options.
    virtual void AddOptionItems(CStringPairArray &out, bool outsideDataLoaded) const = 0;
    virtual QString GetPageTitle(int page) const = 0;

private:
    bool m_mostOften = false;
};

class CQuickMediaKind : public CQuickProfileKind
{
public:
    void GetCandidates(const CSurvey &survey, const CRespondentSet &set, int number, CItemList &out) const override;
    bool IsMedia() const override { return true; }
    QString GetNoun() const override { return QStringLiteral("Media"); }
    QString GetChoiceFileName() const override;
    bool OffersCombos() const override { return true; }
    void AddOptionItems(CStringPairArray &out, bool outsideDataLoaded) const override;
    // "Age Analysis (Cume)", or "(Most Often)" while most-often audiences are profiled.
    QString GetPageTitle(int page) const override;
};

class CQuickTargetKind : public CQuickProfileKind
{
public:
    void GetCandidates(const CSurvey &survey, const CRespondentSet &set, int number, CItemList &out) const override;
    bool IsMedia() const override { return false; }
    QString GetNoun() const override { return QStringLiteral("Target"); }
    QString GetChoiceFileName() const override;
    bool OffersCombos() const override { return false; }
    void AddOptionItems(CStringPairArray &, bool) const override {}
    // The page names, with "Target Profile" for page 1.
    QString GetPageTitle(int page) const override;
};
