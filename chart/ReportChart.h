#pragma once

#include "chart/GraphSeries.h"
#include "chart/GraphTemplate.h"
#include "chart/ReportGraph.h"
#include "chartlib/ChartPropertyTable.h"

#include <array>

class IUserNotifier;

// The standard graph of a report page: a chart of the chart library, loaded from the rows
// of the window's grid. It charts one of three shapes: a plain series (one data set whose
// points are the page's rows), a stacked series (one data set of one point per row, all in
// one bar) or a gender series (male, female and total data sets of the same rows).
class CReportChart : public CReportGraph
{
public:
    // Messages (the label warning) go to the notifier; the program's notifier when null.
    explicit CReportChart(IUserNotifier *notifier = nullptr);
    ~CReportChart() override;
    CReportChart(const CReportChart &) = delete;
    CReportChart &operator=(const CReportChart &) = delete;

    // ---- The graph interface ----
    int GetStatus() override;
    int GetGridStyle() override;
    int GetBackgroundColor() override;
    int GetBorderStyle(int element) override;
    QObject *GetWindowHandle() override;
    int GetSeriesCount() override;
    int GetElevation() override;
    int GetRotation() override;
    int GetDistance() override;
    int GetBarGap() override;
    int GetTickCount(int axis) override;
    int GetTickStyle() override;
    int GetSeriesColor(int index) override;
    QColor GetItemColor(int index) override;
    int GetSeriesPattern(int index) override;
    CChartProperty GetBottomTitleProperty() override { return m_table.Prop(13); }
    CChartProperty GetLeftTitleProperty() override { return m_table.Prop(36); }
    CChartProperty GetRightTitleProperty() override { return m_table.Prop(122); }
    CChartProperty GetTopTitleProperty() override { return m_table.Prop(29); }
    CChartProperty GetLeftTitleOrientationProperty() override { return m_table.Prop(107); }
    CChartProperty GetRightTitleOrientationProperty() override { return m_table.Prop(123); }

    void SetStatus(int status) override;
    void SetBorderStyle(int element, int style) override;
    void SetGridStyle(int style) override;
    void SetBackgroundColor(int color) override;
    void SetTitle(const QString &title) override;
    void SetPieType() override;
    void SetElevation(int value) override;
    void SetBarType(bool threeD) override;
    void SetStacked() override;
    void SetHorizontalBars() override;
    void SetLineType() override;
    void SetRotation(int value) override;
    void SetDistance(int value) override;
    void SetBarGap(int value) override;
    // Stores minus the count: the chart keeps minus the number of minor ticks.
    void SetTickCount(int axis, int count) override;
    void SetTickStyle(int style) override;
    void SetSeriesColor(int index, int color) override;
    // A colour of the chart colours takes its index; any other is drawn through an index of
    // this chart's own (kItemColorIndex + index, for the first items).
    void SetItemColor(int index, const QColor &color) override;
    void SetSeriesPattern(int index, int pattern) override;
    void SetSeriesCopyFlag(bool keepAll) override { m_keepAll = keepAll; }
    void SetRange(int kind, int parameter) override;
    int Draw(QPainter &painter, const QRect &rect) override;
    SPieFit FittedPie(QPainter &painter, const QRect &rect) override;
    void SetPieCeiling(const SPieFit &fit) override;
    int GetPointCount() override;
    void Refresh() override;
    void RefreshView() override;
    bool ExportBitmap(const QString &path) override;
    bool HasLegend() override;
    void SetExplode(int explode) override;
    bool IsPie() override;
    bool GetFont(int index, SLogFontRecord &out) override;
    void GetLabels(QStringList &out) override;
    void SetFont(int index, const SLogFontRecord &font) override;
    void ApplyReportOption512() override;
    float GetDataValue(int point, int dataSet) override;
    void GetRowLabels(QStringList &out) override;
    void ApplyTemplate(const CGraphTemplate &graphTemplate) override;
    // For a printed text line of this height: 13 lines for gender series, 5 for pies, else
    // the number of points plus 6.
    int GetPrintHeight(int textHeight) override;
    int Create(CGraphCreateInfo &info) override;

    // ---- The chart's own operations ----
    virtual QString FormatPointLabel(const CGraphSeriesArray &series, int index);
    // A value as its chart shows it: whole on pages whose value labels are whole numbers.
    QString ValueText(const CReportCell &cell) const;
    virtual void CopySeries(CGraphSeriesArray &out);
    // Sets the five template fonts; a height other than 0 replaces theirs.
    virtual void ApplyTemplateFonts(int height);
    virtual bool IsStacked();
    virtual void ApplyLineSettings(bool useTemplate);
    virtual int FindText(const QString &text, const QStringList &list);
    // 1 male, 2 female, 0 total: the report shows that gender and the grid refills.
    virtual void SelectDataSet(int genderCode);
    // Whether the point labels in font `index` would not fit, even alternated on two rows.
    virtual bool LabelsOverflow(int index);
    virtual int PointsToChartSize(int height);
    virtual double SystemFontHeight();
    virtual void ApplyTemplateSettings();
    virtual QString GetLabel(int index);
    virtual int GetLabelCount();
    virtual void DestroyChartWindow();
    virtual CReportCell GetCell(int row);
    virtual void SetDataPoint(int dataSet, int point, const CReportCell &cell, const QString &label);
    virtual void BuildSeries();
    virtual void LoadSeriesIntoChart();
    virtual void BuildStackedSeries();
    virtual void BuildGenderSeries();
    virtual void DispatchBuildSeries();
    virtual void SetupSeriesFromReport();
    virtual QString GetRowLabel(int row);
    // Trend lines: the kind (0 none, 8 straight, 16 curve) for every data set, the parameter.
    virtual void SetAxisLines(int kind, int parameter);

    // ---- Read access ----
    CChartPropertyTable &Table() { return m_table; }
    CChartModel *GetChart() const { return m_table.GetHandle(); }
    const CGraphSeriesArray &Series() const { return m_series; }
    const CGraphTemplate &Template() const { return m_template; }
    int GetGraphIndex() const { return m_graphIndex; }
    bool IsLineChart() const { return m_lineChart; }
    bool KeepsAllItems() const { return m_keepAll; }

    static constexpr quint32 kWindowStyle = 0x40800000;
    // Chart colour indexes 16 to 31 name no colour of the chart colours: a chart gives them
    // the colours of its items that the chart colours lack.
    static constexpr int kItemColorIndex = 16;
    static constexpr int kItemColorCount = 16;
    static constexpr int kMaxGenderPoints = 6;
    static constexpr int kGenderSets = 3;

protected:
    // Property access by number, at an index, and at a pair of indexes.
    int Int(int property);
    int IntAt(int property, int index);
    void SetInt(int property, int value);
    void SetIntAt(int property, int index, int value);
    void SetIntAt2(int property, int first, int second, int value);
    void SetDoubleAt(int property, int index, double value);
    void SetDoubleAt2(int property, int first, int second, double value);
    void SetTextAt(int property, int index, const QString &text);
    void SetTextAt2(int property, int first, int second, const QString &text);
    QString TextAt(int property, int index);
    // An entry of one of the template's colour or pattern lists; lists shorter than the
    // points repeat from their start.
    static int ListEntry(const QList<int> &list, int index, int fallback);
    int RowCount() const;

    CChartPropertyTable m_table;
    CGraphSeriesArray m_series;
    bool m_windowCreated = false;
    bool m_lineChart = false;
    bool m_keepAll = false;
    bool m_fontsApplied = false;
    int m_graphIndex = 0;
    int m_rangeKind = 0;
    int m_rangeParameter = 0;
    float m_values[kMaxGenderPoints][kGenderSets] = {};
    std::array<SLogFontRecord, CGraphTemplate::kFontCount> m_fonts{};
    std::array<bool, CGraphTemplate::kFontCount> m_fontSet{};
    IGraphGridRows *m_grid = nullptr;
    CReportBase *m_report = nullptr;
    CGraphTemplate m_template;
    IUserNotifier *m_notifier = nullptr;
};
