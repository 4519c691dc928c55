/*
 * Adapts a CReportBase to IReportGridSource by forwarding each call. The top row and the flags
 * come from the report's options, while recompute requests and messages go through its host. The
 * adapter holds a reference, so the report must outlive it; CReportGrid owns the adapter it makes
 * in Attach.
 */
#pragma once

#include "report/ReportBase.h"
#include "report/ui/ReportGridSource.h"

// The grid's view of a report: its operations, and the recompute request through the
// report's host (the report window).
class CReportGridAdapter : public IReportGridSource
{
public:
    explicit CReportGridAdapter(CReportBase &report) : m_report(report) {}

    const CColumnArray &Columns() const override { return m_report.Columns(); }
    const CGridTable &Cells() const override { return m_report.Cells(); }
    const CCellRow &TopRow() const override { return m_report.Options().TopRow(); }
    int GetPageRowCount() override { return m_report.GetPageRowCount(); }
    const CNamedDoubleVector &AxisScale() const override { return m_report.AxisScale(); }
    int GetOptionFlags() const override { return m_report.Options().GetFlags(); }
    KColorRef GetBarColor(int row) override { return m_report.GetBarColor(row); }
    CRange GetHighlightRows() const override { return m_report.HighlightRows(); }
    bool AcceptsRowClick(int row, int x, int y) override { return m_report.AcceptsRowClick(row, x, y); }
    void OnRowClicked(int row, double value) override { m_report.OnRowClicked(row, value); }
    void SetCurrentRowItem(int tableRow) override { m_report.SetCurrentRowItem(tableRow); }
    void RequestRecompute() override { m_report.GetHost().RequestRecompute(); }
    void ShowMessage(const QString &text) override { m_report.GetHost().ShowMessage(text); }

    CReportBase &Report() const { return m_report; }

private:
    // Bound once at construction and never reseated.
    CReportBase &m_report;
};
