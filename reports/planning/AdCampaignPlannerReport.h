#pragma once

#include "common/ColorRef.h"
#include "report/ReportBase.h"

#include <QList>
#include <QString>
#include <array>

// A media category of the Ad Campaign Planner: its index among the fourteen, its name and the
// colour of its bars (black where the category has none of its own).
class CMediaCategory
{
public:
    int GetIndex() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    QString GetName() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }
    KColorRef GetColor() const { return m_color; }
    void SetColor(KColorRef color) { m_color = color; }

private:
    int m_index = 0;
    QString m_name;
    KColorRef m_color = 0;
};

// The chosen media of one category: their persons and ratings in the target, the net rating
// of the first 1, 2, ... of them from the largest down, their positions among the report's
// chosen media and their survey codes in that order.
class CCategoryMediaList
{
public:
    virtual ~CCategoryMediaList() = default;

    // Empties everything but the media positions, which last from one media choice to the next.
    virtual void Clear();
    // Largest persons first, persons, positions and ratings moving together: for each i and each
    // j from i on, i and j change places when persons[i] < persons[j].
    virtual void SortByPersons();

    QList<int> persons;
    QList<double> ratings;
    QList<double> cumulativeRatings;
    QList<uint> mediaIndexes;
    QList<uint> codes;
};

// The fourteen category lists, by category index.
class CCategoryMediaTable
{
public:
    static constexpr int kCount = 14;

    CCategoryMediaList &operator[](int index) { return m_lists[static_cast<size_t>(index)]; }
    const CCategoryMediaList &operator[](int index) const { return m_lists[static_cast<size_t>(index)]; }

    // The lists that hold media.
    int CountUsed() const;
    // Every list's codes, list 0 first, appended to the codes.
    void AppendCodes(QList<uint> &codes) const;
    void ClearAll();
    void SortAll();

private:
    std::array<CCategoryMediaList, kCount> m_lists;
};

// The Ad Campaign Planner: for one target, every chosen medium with its cume persons and
// rating, grouped by media category, with the net reach that builds up inside its category as
// the category's media are added from the largest down; then each category's net reach, and
// for the whole mix the net reach in percent and persons and the gross rating points. Bars are
// drawn in the category's colour.
class CAdCampaignPlannerReport : public CReportBase
{
public:
    CAdCampaignPlannerReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);

    // ---- Report base operations ----
    void FillCells() override;
    // Media rows, a separator after each category's media, the category rows, a separator and
    // the three total rows.
    int GetRowCount() const override;
    // The colour of the category whose media type the row's first cell carries, negated.
    KColorRef GetBarColor(int row) override;
    // The base media choice; then each chosen medium goes to the category of its media type.
    bool ChooseMedia() override;
    void GetSelectionLines(QStringList &out) override;
    void GetExtraFootnote(QString &out) override;
    int GetGraphTableRows(int value) override;

    // ---- Operations of the planner ----
    // The category of a survey media type; "Other" for a type of none of the others.
    virtual CMediaCategory GetCategory(int mediaType);
    virtual void SetNumberCell(int row, int column, double value);
    // "%5.0f" for the persons column, "%3.1f" for the others.
    virtual QString GetColumnFormat(int column);
    // A total row: the label (value 99, so that its bar is black) and the value in the column
    // after the given one, and also in the bar column when that next column is the net reach.
    virtual void AddTotalRow(int &row, const QString &label, int column, double value);
    virtual void ComputeCumulativeReach();
    virtual void ComputeMediaAudiences();
    virtual void ComputeCategoryReach();
    virtual void ComputeMixReach();
    virtual void AddMediaRows(int &row);
    virtual void AddCategoryRows(int &row);
    virtual void ClearCategoryMedia();
    virtual void SetMediaRow(int row, const QString &name, int mediaType, double persons, double rating,
                             double cumulative);

    const CCategoryMediaTable &Categories() const { return m_categories; }
    int MixPersons() const { return m_mixPersons; }
    double MixRating() const { return m_mixRating; }
    double Grps() const { return m_grps; }

protected:
    // Puts each chosen medium into the category of its media type; they stay there until the
    // next media choice.
    void AssignCategories();

    CCategoryMediaTable m_categories;
    QList<int> m_categoryPersons;
    QList<double> m_categoryRatings;
    QList<int> m_categoryTypes;
    QStringList m_categoryNames;
    int m_mixPersons = 0;
    double m_mixRating = 0.0;
    double m_grps = 0.0;
};
