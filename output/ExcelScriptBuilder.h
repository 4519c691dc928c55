#pragma once

#include "output/AutomationScript.h"
#include "output/ExcelChartLook.h"
#include "output/ExcelScriptRecord.h"
#include "report/ExportTarget.h"

#include <QMap>

// Where the charts of one export go and which chart type each graph kind becomes. Charts tile
// the sheet three to a band of five columns by fifteen rows: A1:E15, F1:J15, K1:O15, then
// A16:E30 and so on, across every sheet of one export.
class CExcelChartLayout
{
public:
    CExcelChartLayout();
    virtual ~CExcelChartLayout() = default;

    virtual void SetEnabled(bool enabled) { m_enabled = enabled; }
    virtual bool IsEnabled() const { return m_enabled; }
    // The first data row of the next chart is the row after `row`.
    virtual void MarkStartRow(int row) { m_startRow = row + 1; }
    // Puts the chart at the next free slot (does not move on).
    virtual void AddPlacement(CExcelChartStep &chart) const;
    // The spreadsheet chart type of a graph kind; 0 for a kind without one.
    virtual int ChartType(uint kind) const { return m_chartTypes.value(kind, 0); }
    // Kinds 3 and 4 draw one series per row.
    virtual bool PlotsByRows(uint kind) const { return kind == 3 || kind == 4; }
    virtual void NextSlot();
    virtual void NewBand();

    int StartRow() const { return m_startRow; }

private:
    int m_slotColumn = 0; // zero-based
    int m_slotRow = 1;
    int m_chartsInBand = 0;
    int m_startRow = 0; // one-based; 0 until a start row is marked
    QMap<uint, int> m_chartTypes;
    bool m_enabled = true;
};

// Turns a report's export calls into a script that builds the workbook in the spreadsheet
// program, and, from the same recorded steps, into an .xlsx file that the desktop opens in
// its place. Finishing (at the latest on destruction) writes the script to a new temporary
// file and the workbook to the place set (a new temporary file unless one is set), and opens
// the workbook.
class CExcelScriptBuilder : public CExportTarget, public CAutomationScript
{
public:
    explicit CExcelScriptBuilder(IExportOpener *opener = nullptr, IUserNotifier *notifier = nullptr);
    ~CExcelScriptBuilder() override;

    void AddTitleBlock(const QStringList &lines) override;
    void AddTextRow(const QStringList &texts) override;
    void AddRow(const CExportRow &row) override;
    void AddSheet(const QString &name) override;
    void SelectSheet(int index) override;
    void SetStartRow(int row) override;
    void SetChartHeaderRows(int count) override { m_chartHeaderRows = count; }
    bool ChartsRequested() const override { return m_chartsRequested; }
    void EnableCharts(bool enable) override;
    void MarkChartRow(const CExportSheet &request) override;
    void AddChart() override;
    void AddFootnoteLines(const QStringList &) override {}

    // Adds the chart lines, the sheet clean-up and the closing lines, writes the workbook and
    // the script, and opens the workbook. Does nothing the second time.
    void Finish() override;

    const CExcelScriptRecord &Record() const { return m_record; }
    // Finish writes the workbook into the folder, named after the title (MakeFreeFileName),
    // instead of a temporary file.
    void SetWorkbookPlace(const QString &folder, const QString &title)
    {
        m_workbookFolder = folder;
        m_workbookTitle = title;
    }
    // Finish writes the workbook where the user finds it again: the documents folder, named
    // after the title. Without a documents folder it goes to the temporary folder.
    void SaveInDocuments(const QString &title);
    // The workbook written by Finish; empty before, or when it could not be written.
    QString WorkbookFileName() const { return m_workbookFile; }
    int CurrentRow() const { return m_row; }
    int StartRow() const { return m_startRow; }

    // The charts the screen shows, in the order the report asks for its charts: the first
    // chart of each request takes the type and colours of its screen chart (requests beyond
    // the list take the last one). Without screen charts the report's kinds stand.
    void SetScreenCharts(const QList<SExcelChartLook> &looks) { m_screenCharts = looks; }

    // Colour names a cell may carry, with their spreadsheet colour index.
    static int ColourIndex(const QString &name);

private:
    struct PendingChart
    {
        CExcelStep step;
        int dataSheet;     // the sheet selected when the chart was asked for
        int locationSheet; // the sheet it is placed on; 0 when no sheet was named
    };

    void Do(const CExcelStep &step);
    void DoSelect(int sheet);
    // The chart takes the screen's type and colours, as far as its data allow.
    static void ApplyScreenLook(const SExcelChartLook &look, CExcelChartStep &chart);
    // Writes the workbook from the record; returns the error text when it could not.
    QString WriteWorkbook();

    CExportSheet m_request;
    QStringList m_sheetNames;
    QList<PendingChart> m_pendingCharts;
    QList<SExcelChartLook> m_screenCharts;
    int m_requestsCharted = 0;
    int m_row = 0;
    int m_startRow = 1;
    CExcelChartLayout m_layout;
    bool m_chartsRequested = false;
    int m_chartHeaderRows = 1;
    int m_activeSheet = 1;
    // The row of the last column headings written, and the sheet it is on: a chart's series
    // are named by the headings of their columns.
    int m_headingRow = 0;
    int m_headingSheet = 0;
    CExcelScriptRecord m_record;
    QString m_workbookFile;
    QString m_workbookFolder;
    QString m_workbookTitle;
    bool m_finishing = false;
};
