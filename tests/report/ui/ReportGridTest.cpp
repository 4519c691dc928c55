/*
 * Tests the report grid against a hand-built grid source that records every callback it receives.
 * The fixture attaches a source with four rows and four columns to a shown grid and fills it.
 * Tests can then click real cell centres and read labels back through the grid model. The tests
 * cover column widths and head-row visibility, per-column sorting that never moves the separator
 * row, a top row, in-place editing, right-click handling including a thrown error, and the
 * highlight colour of a matching medium.
 */
#include "common/KelvoError.h"
#include "report/ReportOptions.h"
#include "report/ui/GridHeaderCtrl.h"
#include "report/ui/NumericEdit.h"
#include "report/ui/ReportGrid.h"
#include "report/ui/ReportGridModel.h"
#include "report/ui/ReportGridSource.h"
#include "tests/support/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QTest>

namespace {

// A small station report: label, rating (largest first), rank (smallest first) and a bar
// column; row 2 is a separator that no sort moves. The label cells carry 3, 1, -, 2.
class CTestReport : public IReportGridSource
{
public:
    CTestReport()
    {
        m_columns.append(CColumnItem(0.3, QStringLiteral("Station"), 0, false));
        m_columns.append(CColumnItem(0.2, QStringLiteral("Rating"), 2, false));
        m_columns.append(CColumnItem(0.2, QStringLiteral("Rank"), 2, true));
        // A column with no heading and type 1; it draws the bars and no sort uses it.
        m_columns.append(CColumnItem(0.3, 1));
        m_table.SetSize(4, 4);
        AddRow(0, "WAAA", 3, 5, 2);
        AddRow(1, "WBBB", 1, 9, 1);
        // Row 2 is the separator; its label reads as a single space, and it keeps index 2 under
        // every sort.
        m_table.SetSeparatorRow(2, 2);
        AddRow(3, "WCCC", 2, 7, 3);
        // Column 1 is only recorded as the sort column here; after the fixture's Fill the rows
        // still appear in source order.
        m_table.SetSortColumn(1);
        m_scale = CNamedDoubleVector();
        // Bar axis from 0 to 10 in steps of 5.
        m_scale << 0 << 5 << 10;
        m_flags = CReportOptions::SortableColumns;
    }

    void AddRow(int row, const char *label, double labelValue, double rating, double rank)
    {
        // The label values 3, 1 and 2 are what sorting on column 0 uses, giving WBBB, WCCC, WAAA.
        m_table.Cell(row, 0).SetValue(QString::fromLatin1(label), labelValue, false);
        m_table.Cell(row, 1) = MakeReportCell(QStringLiteral("%1.1f"), rating);
        m_table.Cell(row, 2) = MakeReportCell(QStringLiteral("%1.0f"), rank);
        // The bar cell repeats the rating, so bar lengths follow column 1.
        m_table.Cell(row, 3) = MakeReportCell(QStringLiteral("%1.1f"), rating);
    }

    const CColumnArray &Columns() const override { return m_columns; }
    const CGridTable &Cells() const override { return m_table; }
    const CCellRow &TopRow() const override { return m_top; }
    int GetPageRowCount() override { return m_table.GetRowCount(); }
    const CNamedDoubleVector &AxisScale() const override { return m_scale; }
    int GetOptionFlags() const override { return m_flags; }
    KColorRef GetBarColor(int) override { return MakeColorRef(0, 0, 255); }
    CRange GetHighlightRows() const override { return m_highlight; }
    bool AcceptsRowClick(int row, int, int) override
    {
        // Throws for m_raisingRow so the error path can be tested. Any other row is accepted only
        // if it is listed in m_acceptedRows.
        if (row == m_raisingRow)
            throw CKelvoError(QStringLiteral("Could not save to /x/settings.frq"));
        return m_acceptedRows.contains(row);
    }
    void OnRowClicked(int row, double value) override { clicks.append({row, value}); }
    void SetCurrentRowItem(int tableRow) override { currentRow = tableRow; }
    void RequestRecompute() override { ++recomputes; }
    void ShowMessage(const QString &text) override { messages.append(text); }

    CColumnArray m_columns;
    CGridTable m_table;
    CCellRow m_top;
    CNamedDoubleVector m_scale;
    int m_flags = 0;
    CRange m_highlight;
    QList<int> m_acceptedRows;
    int m_raisingRow = -1;
    QStringList messages;

    QList<QPair<int, double>> clicks;
    // -2 means SetCurrentRowItem has not been called.
    int currentRow = -2;
    int recomputes = 0;
};

class ReportGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        grid.resize(420, 240);
        grid.Attach(&report, CMediaRef());
        grid.show();
        grid.Fill();
    }

    QStringList Labels() const
    {
        QStringList labels;
        for (int i = 0; i < grid.GridModel()->rowCount(); ++i)
            labels << grid.GetCell(i, 0).GetText();
        return labels;
    }

    // Takes a grid row, not a table row, so after a sort it targets whatever line is shown there.
    QPoint CellCentre(int row, int column) const
    {
        return grid.visualRect(grid.GridModel()->index(row, column)).center();
    }

    void Click(int row, int column, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(grid.viewport(), button, Qt::NoModifier, CellCentre(row, column));
    }

    CTestReport report;
    CReportGrid grid;
};

// The source's own row order, with the separator's label as a single space.
const QStringList Unsorted = {"WAAA", "WBBB", " ", "WCCC"};

} // namespace

// The tester checks every model change during refills, both sorts and the addition of a top row.
// The top row makes five lines.
TEST_F(ReportGridTest, ModelPassesTheModelTester)
{
    QAbstractItemModelTester tester(grid.GridModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    grid.Fill();
    grid.SortByColumn(1);
    grid.SortByColumn(2);
    report.m_top.append(CReportCell(QStringLiteral("%3.0f"), 1));
    grid.Fill();
    EXPECT_EQ(grid.GridModel()->rowCount(), 5);
}

TEST_F(ReportGridTest, ColumnsFollowTheDescriptors)
{
    ASSERT_EQ(grid.GridModel()->columnCount(), 4);
    EXPECT_EQ(grid.GridModel()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Rating"));
    const int available = grid.GetAvailableWidth();
    EXPECT_GT(available, 0);
    // Each width is its column's share of the available width, truncated to an int: 0.3 for the
    // label column and 0.2 for the rank column.
    EXPECT_EQ(grid.Header()->sectionSize(0), static_cast<int>(0.3 * available));
    EXPECT_EQ(grid.Header()->sectionSize(2), static_cast<int>(0.2 * available));
    EXPECT_EQ(Labels(), Unsorted);
}

// Columns that all lack a head (a calculator's lines) show no empty grey head row.
TEST_F(ReportGridTest, HeadRowShowsOnlyWithHeads)
{
    EXPECT_TRUE(grid.Header()->isVisible());
    report.m_columns.clear();
    for (int c = 0; c < 4; ++c)
        report.m_columns.append(CColumnItem(0.25, QString(), c == 0 ? 0 : 1, false));
    grid.Fill();
    EXPECT_FALSE(grid.Header()->isVisible());
    // One heading among the columns is enough to bring the head row back.
    report.m_columns[1] = CColumnItem(0.25, QStringLiteral("Rating"), 1, false);
    grid.Fill();
    EXPECT_TRUE(grid.Header()->isVisible());
}

TEST_F(ReportGridTest, NumberColumnsFitTheirWidestTextAtANarrowWidth)
{
    // Totals in the billions in a column whose share is far too narrow for them.
    report.m_table.Cell(1, 1) = MakeReportCell(QStringLiteral("%1.0f"), 4123456789.0);
    report.m_table.Cell(3, 2) = MakeReportCell(QStringLiteral("%1.0f"), 9876543.0);
    grid.resize(300, 240);
    grid.Fill();
    const QFontMetrics metrics = grid.fontMetrics();
    for (int column : {1, 2}) {
        // The widest text includes the heading, so each number column must be wider than both its
        // heading and every cell's display text.
        int widest = metrics.horizontalAdvance(grid.GridModel()->headerData(column, Qt::Horizontal).toString());
        for (int row = 0; row < grid.GridModel()->rowCount(); ++row)
            widest = std::max(widest, metrics.horizontalAdvance(grid.GetCell(row, column).CellDisplayText()));
        EXPECT_GT(grid.Header()->sectionSize(column), widest) << "column " << column;
    }
    // The label column takes what the others leave, and keeps some width when they leave none.
    const int others = grid.Header()->sectionSize(1) + grid.Header()->sectionSize(2) + grid.Header()->sectionSize(3);
    // The label column gets at least what the number and bar columns leave, and stays positive
    // even when they leave nothing.
    EXPECT_GE(grid.Header()->sectionSize(0), grid.GetAvailableWidth() - others);
    EXPECT_GT(grid.Header()->sectionSize(0), 0);
}

TEST_F(ReportGridTest, SortingPerColumnKeepsFixedRows)
{
    struct Case
    {
        const char *name;
        int column;
        QStringList expected;
        int marked;
    };
    // Rating sorts 9, 7, 5, largest first. Rank sorts 1, 2, 3, smallest first. Labels sort by
    // their values 1, 2, 3. The bar column leaves the order alone, and the head marks no column
    // (-1). In every case the separator stays third.
    const Case cases[] = {
        {"value column, largest first", 1, {"WBBB", "WCCC", " ", "WAAA"}, 1},
        {"ascending column, smallest first", 2, {"WBBB", "WAAA", " ", "WCCC"}, 2},
        {"label column by its values", 0, {"WBBB", "WCCC", " ", "WAAA"}, 0},
        {"bar column is not sorted", 3, Unsorted, -1},
    };
    for (const Case &c : cases) {
        // Refilling first makes each case start from source order, not from the previous case's
        // sort.
        grid.Fill();
        grid.SortByColumn(c.column);
        EXPECT_EQ(Labels(), c.expected) << c.name;
        grid.SortByColumn(c.column); // a second click sorts the same way
        EXPECT_EQ(Labels(), c.expected) << c.name;
        EXPECT_EQ(grid.Header()->GetSortedColumn(), c.marked) << c.name;
    }
}

TEST_F(ReportGridTest, HeadingClickSortsOnlySortableReports)
{
    // A click 5 pixels into the Rating heading sorts by rating, because the source sets
    // SortableColumns.
    QTest::mouseClick(grid.Header()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(grid.Header()->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(Labels(), QStringList({"WBBB", "WCCC", " ", "WAAA"}));

    // With the flags cleared, SortByColumn changes nothing and the head marks no column.
    report.m_flags = 0;
    grid.Fill();
    grid.SortByColumn(2);
    EXPECT_EQ(Labels(), Unsorted);
    EXPECT_EQ(grid.Header()->GetSortedColumn(), -1);
}

// Sorting one grid by rank leaves the second grid on its source's column 1. The sorted grid
// reports ascending, with label column 0.
TEST_F(ReportGridTest, SortStateBelongsToEachGrid)
{
    CTestReport other;
    CReportGrid second;
    second.Attach(&other, CMediaRef());
    second.Fill();
    grid.SortByColumn(2);
    EXPECT_EQ(grid.GetSortColumn(), 2);
    EXPECT_EQ(second.GetSortColumn(), 1);
    EXPECT_EQ(grid.GetSortLabelColumn(), 0);
    EXPECT_TRUE(grid.IsSortAscending());
}

// A top row tagged 0 becomes grid row 0 and maps to table row -1, which shifts table row 0 down to
// grid row 1. It stays first when the labels are sorted.
TEST_F(ReportGridTest, TopRowWithTagZeroIsTheFirstLineAndStays)
{
    for (int c = 0; c < 4; ++c)
        report.m_top.append(CReportCell(QStringLiteral("%3.0f"), 50 + c));
    report.m_top[0].SetValue(QStringLiteral("TOTAL"), 99, false);
    grid.Fill();
    EXPECT_EQ(Labels(), QStringList({"TOTAL", "WAAA", "WBBB", " ", "WCCC"}));
    EXPECT_EQ(grid.GridModel()->TableRow(0), -1);
    EXPECT_EQ(grid.GridModel()->TableRow(1), 0);
    grid.SortByColumn(0);
    EXPECT_EQ(Labels(), QStringList({"TOTAL", "WBBB", "WCCC", " ", "WAAA"}));

    report.m_top.SetTag(1); // reference lines only, no grid line
    grid.Fill();
    EXPECT_EQ(Labels(), Unsorted);
}

TEST_F(ReportGridTest, ZeroShowsAsStar)
{
    // The stored text is "0" with value 0, yet the model shows "*".
    report.m_table.Cell(0, 1).SetValue(QStringLiteral("0"), 0, false);
    grid.Fill();
    EXPECT_EQ(grid.GridModel()->data(grid.GridModel()->index(0, 1)).toString(), QStringLiteral("*"));
}

class ReportGridEditTest : public ReportGridTest
{
protected:
    // Rows 0, 1 and 3 become editable and the separator does not. The flags are set before the
    // base SetUp so that its Fill sees them, and the edit flags are set after it.
    void SetUp() override
    {
        report.m_flags |= CReportOptions::InPlaceEditing;
        for (int row : {0, 1, 3})
            report.m_table.SetRowFlag(row, CGridTable::EditableRow);
        ReportGridTest::SetUp();
        grid.SetEditFlags(1);
    }

    // Collects app-level messages such as the sort-changed notice.
    KTest::CScopedAppNotifier notifier;
};

TEST_F(ReportGridEditTest, EnterAppliesAndMovesDown)
{
    Click(0, 0);
    ASSERT_NE(grid.Editor(), nullptr);
    // A click on the label cell opens the editor over that row's value column, column 1.
    EXPECT_EQ(grid.Editor()->geometry(), grid.visualRect(grid.GridModel()->index(0, 1)));
    QTest::keyClicks(grid.Editor(), QStringLiteral("12x.5")); // the letter is ignored
    QTest::keyClick(grid.Editor(), Qt::Key_Return);
    // One click reaches the source: table row 0 with 12.5, followed by one recompute.
    ASSERT_EQ(report.clicks.size(), 1);
    EXPECT_EQ(report.clicks[0].first, 0);
    EXPECT_DOUBLE_EQ(report.clicks[0].second, 12.5);
    EXPECT_EQ(report.recomputes, 1);
    // editing moved to the next row, which is editable
    ASSERT_NE(grid.Editor(), nullptr);
    EXPECT_EQ(grid.GetEditRow(), 1);

    // Escape cancels: nothing applied, nothing recomputed; the separator row gets no editor
    QTest::keyClicks(grid.Editor(), QStringLiteral("7"));
    QTest::keyClick(grid.Editor(), Qt::Key_Escape);
    EXPECT_EQ(report.clicks.size(), 1);
    EXPECT_EQ(report.recomputes, 1);
    EXPECT_EQ(grid.Editor(), nullptr);
}

TEST_F(ReportGridEditTest, EmptyTextChangesNothingAndClosingAppliesOnce)
{
    // The first click on row 3 opens an editor that is then closed with no text typed.
    Click(3, 0);
    ASSERT_NE(grid.Editor(), nullptr);
    grid.CloseEditor(); // empty: -1, ignored
    EXPECT_TRUE(report.clicks.isEmpty());
    EXPECT_EQ(grid.Editor(), nullptr);

    Click(1, 0);
    ASSERT_NE(grid.Editor(), nullptr);
    QTest::keyClicks(grid.Editor(), QStringLiteral("4"));
    CNumericEdit *editor = grid.Editor();
    // The click on row 0's rank cell closes the editor first, and its value 4 reaches the source
    // for row 1.
    Click(0, 2); // a click elsewhere closes the editor and applies its value
    editor->Finish(); // a late loss of focus applies nothing more
    ASSERT_EQ(report.clicks.size(), 1);
    EXPECT_EQ(report.clicks[0], qMakePair(1, 4.0));
    EXPECT_EQ(grid.Editor(), nullptr);
}

// After sorting by rank, the shown order no longer matches the source's sort column 1. The first
// click only shows the sort-changed message and re-sorts by column 1. The second click opens an
// editor, and no message is added.
TEST_F(ReportGridEditTest, ChangedSortOrderIsRestoredBeforeEditing)
{
    grid.SortByColumn(2);
    Click(0, 0);
    EXPECT_EQ(grid.Editor(), nullptr);
    ASSERT_EQ(notifier.messages.size(), 1);
    EXPECT_EQ(notifier.messages[0], CReportGrid::SortChangedMessage);
    EXPECT_EQ(Labels(), QStringList({"WBBB", "WCCC", " ", "WAAA"})); // the table's column 1
    Click(0, 0);
    EXPECT_NE(grid.Editor(), nullptr);
    EXPECT_EQ(notifier.messages.size(), 1);
}

TEST_F(ReportGridEditTest, ClicksDoNothingWithoutEditingAndPassOnWithTheHighByte)
{
    // With edit flags 0, a click neither edits nor selects.
    grid.SetEditFlags(0);
    Click(0, 0);
    EXPECT_EQ(grid.Editor(), nullptr);
    EXPECT_FALSE(grid.selectionModel()->hasSelection());
    // With 0x100, a click selects its row without editing. GetCount(true) counts the one selected
    // row and GetCount(false) counts all four.
    grid.SetEditFlags(0x100);
    Click(1, 0);
    EXPECT_EQ(grid.Editor(), nullptr);
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(1, QModelIndex()));
    EXPECT_EQ(grid.GetCount(true), 1);
    EXPECT_EQ(grid.GetCount(false), 4);
}

TEST_F(ReportGridTest, RightClickLeadsToRecomputeWhenAccepted)
{
    // The source accepts only row 1. A right-click on row 0 reaches neither OnRowClicked nor a
    // recompute, but the grid still remembers row 0.
    report.m_acceptedRows = {1};
    Click(0, 0, Qt::RightButton);
    EXPECT_TRUE(report.clicks.isEmpty());
    EXPECT_EQ(grid.GetRightClickedRow(), 0);
    Click(1, 2, Qt::RightButton);
    ASSERT_EQ(report.clicks.size(), 1);
    // Row 1 is accepted, so OnRowClicked gets row 1 with value 0 and one recompute follows.
    EXPECT_EQ(report.clicks[0], qMakePair(1, 0.0));
    EXPECT_EQ(report.recomputes, 1);

    grid.SortByColumn(1); // WBBB first: the picked row is the table row the line shows
    Click(3, 0, Qt::RightButton);
    // After the rating sort, grid row 3 shows WAAA, which is table row 0, so OnGetRow passes 0 to
    // SetCurrentRowItem.
    grid.OnGetRow();
    EXPECT_EQ(report.currentRow, 0);
}

TEST_F(ReportGridTest, AnErrorOfARightClickIsShownAndGoesNoFurther)
{
    // AcceptsRowClick throws for row 1. The grid passes the error text to ShowMessage, and neither
    // a click nor a recompute follows.
    report.m_raisingRow = 1;
    Click(1, 0, Qt::RightButton);
    EXPECT_EQ(report.messages, QStringList{"Could not save to /x/settings.frq"});
    EXPECT_TRUE(report.clicks.isEmpty());
    EXPECT_EQ(report.recomputes, 0);
}

TEST_F(ReportGridTest, HighlightedMediumMatchesWhateverItsCase)
{
    // Surrounding spaces and lower case still match WBBB. Its bar on grid row 1 is drawn in the
    // highlight green, while WAAA's bar keeps the source's blue.
    CMediaRef highlight(QStringLiteral("  wbbb "));
    highlight.SetColor(MakeColorRef(0, 128, 0));
    grid.Attach(&report, highlight);
    grid.Fill();
    const QImage image = grid.viewport()->grab().toImage();
    auto barPixel = [&](int row) {
        const QRect cell = grid.visualRect(grid.GridModel()->index(row, 3));
        // Three pixels in from the cell's left edge at its vertical centre, where the bar is
        // drawn.
        return image.pixelColor(cell.left() + 3, cell.center().y());
    };
    EXPECT_EQ(barPixel(1), QColor(0, 128, 0));
    EXPECT_EQ(barPixel(0), QColor(0, 0, 255));
    EXPECT_TRUE(grid.IsColumnVisible(3));
}
