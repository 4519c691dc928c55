/*
 * Runs a real report and grid together to check one in-place edit from start to finish. A click
 * opens the numeric editor, Return hands the typed value to the report, and the host's recompute
 * request recomputes the report and refills the grid. The grid then shows the new sort order. The
 * host holds plain pointers to the report and grid, and both must be set before anything can
 * request a recompute.
 */
#include "report/ReportBase.h"
#include "report/ui/NumericEdit.h"
#include "report/ui/ReportGrid.h"
#include "report/ui/ReportGridModel.h"
#include "tests/support/ScriptedReportHost.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

// Three stations with values the user edits in place; the rows are sorted by value,
// largest first, after every computation. A row click on a station sets its value.
class CEditableReport : public CReportBase
{
public:
    CEditableReport() : CReportBase(nullptr, CRespondentSet(), CBaseLabelDisplay())
    {
        m_columns.append(CColumnItem(0.5, QStringLiteral("Station"), 0, false));
        m_columns.append(CColumnItem(0.5, QStringLiteral("Value"), 2, false));
        m_options.SetFlags(CReportOptions::InPlaceEditing | CReportOptions::SortableColumns);
        // Sorting on the value column puts the largest value first, which is the order the test
        // expects after each recompute.
        m_cells.SetSortColumn(1);
    }

    int GetRowCount() const override { return static_cast<int>(names.size()); }
    void FillCells() override
    {
        for (int i = 0; i < names.size(); ++i) {
            // The label cell's value is the station's index into names and values. OnRowClicked
            // reads it back, so it finds the right station whatever the sort order.
            m_cells.Cell(i, 0).SetValue(names[i], i, false);
            m_cells.Cell(i, 1).SetValue(QStringLiteral("%1.0f"), values[i], true);
            m_cells.SetRowFlag(i, CGridTable::EditableRow);
        }
    }
    void GetSelectionLines(QStringList &) override {}
    void OnRowClicked(int row, double value) override
    {
        values[static_cast<int>(m_cells.Cell(row, 0).GetValue())] = value;
    }

    QStringList names = {"WAAA", "WBBB", "WCCC"};
    QList<double> values = {5, 9, 7};
};

// The window's part: a recompute request recomputes the report and refills the grid.
class CRefillingHost : public KTest::CScriptedReportHost
{
public:
    void RequestRecompute() override
    {
        // The base call counts the request; the report then recomputes and the grid refills from
        // the new cells.
        KTest::CScriptedReportHost::RequestRecompute();
        report->Recompute();
        grid->Fill();
    }
    CReportBase *report = nullptr;
    CReportGrid *grid = nullptr;
};

} // namespace

// Values 5, 9 and 7 sort to WBBB, WCCC, WAAA, which puts WAAA on grid row 2. Typing 10 there and
// pressing Return makes WAAA the largest, so after the single recompute it moves to the top.
TEST(ReportGridOverReportTest, EditRecomputesAndRefills)
{
    CEditableReport report;
    CRefillingHost host;
    CReportGrid grid;
    host.report = &report;
    host.grid = &grid;
    report.SetHost(&host);
    report.Recompute();
    grid.resize(300, 200);
    grid.Attach(report, CMediaRef());
    // Edit flags of 1 let a row click open the editor; the other grid tests show that 0 opens
    // none.
    grid.SetEditFlags(1);
    grid.show();
    grid.Fill();

    auto labels = [&] {
        QStringList out;
        for (int i = 0; i < grid.GridModel()->rowCount(); ++i)
            out << grid.GetCell(i, 0).GetText();
        return out;
    };
    EXPECT_EQ(labels(), QStringList({"WBBB", "WCCC", "WAAA"}));

    // Centre of WAAA's label cell on the last grid row.
    const QPoint waaa = grid.visualRect(grid.GridModel()->index(2, 0)).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, waaa);
    ASSERT_NE(grid.Editor(), nullptr);
    QTest::keyClicks(grid.Editor(), QStringLiteral("10"));
    QTest::keyClick(grid.Editor(), Qt::Key_Return);

    EXPECT_EQ(host.recomputeRequests, 1);
    EXPECT_EQ(labels(), QStringList({"WAAA", "WBBB", "WCCC"}));
    EXPECT_EQ(grid.GetCell(0, 1).GetText(), QStringLiteral("10"));
    EXPECT_EQ(grid.Editor(), nullptr); // the last row was edited
}
