#pragma once

#include "report/ReportBase.h"
#include "reports/planning/NetReachListing.h"

#include <QString>

#include <array>
#include <memory>

// One figure of the Duplicate Reach report: a name, weighted persons and a share in per cent.
struct CDuplicationRecord
{
    QString name;
    double persons = 0.0;
    double share = 0.0;
};

// Duplicate Reach: two items, media or user combos, set side by side. How many persons of the
// target audience only the first reaches, both reach (the duplicated reach) and only the
// second reaches, each as a share of the persons either reaches (the combined net reach). The
// grid holds these three lines; the six pages are six views of them, opened as graphs: a Venn
// diagram, proportional overlapping bars, a stacked bar, a pie, horizontal and vertical bars.
class CDuplicateReachReport : public CReportBase
{
public:
    CDuplicateReachReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);
    ~CDuplicateReachReport() override;

    // ---- Report base operations ----
    void FillCells() override;
    int GetRowCount() const override;
    // Two items, remembered in "2.med".
    int GetMediaArity() override;
    // The media selection; exactly two media and combos ("You must select 2 items"), which
    // then replace the report's pair. A refused or cancelled choice keeps the pair and the
    // chosen media and combos; a report with no pair yet asks again after a refusal.
    bool ChooseMedia() override;
    // "UNDUPLICATED", the total ("TOTAL COMBINED NET REACH: 350"), "UNDUPLICATED", then the
    // three parts, each on a line of its own.
    void GetHeadingInfo(QStringList &out) override;
    void GetSelectionLines(QStringList &out) override;
    // The names of the three grid lines.
    void GetSeriesLabels(QStringList &out) override;
    void GetPageTitle(QString &out, int page) override;
    // The view of the current page: the drawn Venn diagram or bars, or a chart.
    CReportGraph *CreateGraph() override;
    // Stacked bar, pie, horizontal and vertical bars on pages 2 to 5.
    int GetPageGraphKind() override;
    // The Venn diagram's colours: the first item red, the duplicated part purple, the
    // second item blue, in every view.
    void GetGraphItemColors(QList<int> &out) override;
    int GetGraphTableRows(int value) override;
    void PrepareCompute() override;
    // The three lines under "Medium" and "Unduplicated Reach", with a chart request over them.
    void ExportReport(CExportTarget &target) override;

    // ---- Operations of the report ----
    virtual void ReleaseListing();
    // Record k's name, ": " and its persons with thousands separators (0 when not positive).
    virtual QString FormatRecordLine(int k) const;
    virtual bool CheckTwoItems();
    // The four records from the listing of the pair over the current target audience.
    virtual void ComputeDuplication();

    // 0 first item, 1 duplicated, 2 second item, 3 combined total.
    const CDuplicationRecord &Record(int k) const { return m_records.at(k); }

    static constexpr int kPageCount = 6;

private:
    std::unique_ptr<CNetReachListing> m_listing;
    std::array<CDuplicationRecord, 4> m_records;
};
