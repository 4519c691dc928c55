#pragma once

#include "chart/CircleShape.h"
#include "chart/GraphWindowBase.h"
#include "tests/chart/ChartFixture.h"

#include <QPainter>

namespace KTestChart {

// A drawn graph for tests: two overlapping circles side by side and a label under them. It
// remembers where it drew and with which font, and how often it took its data.
class CDrawnTestGraph : public CGraphWindowBase
{
public:
    int InitGraph(int graphIndex, CReportBase *report, IGraphGridRows *grid) override
    {
        ++initCalls;
        index = graphIndex;
        (void)report, (void)grid;
        return 7;
    }
    void DrawBody(QPainter &painter, const QRect &rect) override
    {
        body = rect;
        bodyFont = painter.font();
        const int r = std::min(rect.width(), rect.height()) / 3 - 2;
        circles[0].SetCircle(rect.center().x() - r / 2, rect.top() + r + 2, r);
        circles[1].CopyBounds(circles[0]);
        circles[1].ShiftRight(0.5);
        for (const CCircleShape &circle : circles)
            circle.Draw(painter, 2, false);
        painter.drawText(QRect(rect.left(), rect.bottom() - rect.height() / 4, rect.width(), rect.height() / 4),
                         Qt::AlignCenter, label);
    }
    void SetSeriesColor(int i, int color) override
    {
        if (i >= 0 && i < 2)
            circles[i].color = static_cast<KColorRef>(color);
    }
    int GetSeriesColor(int i) override { return i >= 0 && i < 2 ? static_cast<int>(circles[i].color) : 0; }
    void ToggleDataLabels() override { dataLabels = !dataLabels; }
    void GetLabels(QStringList &out) override { out << QStringLiteral("FIRST") << QStringLiteral("SECOND"); }
    void ClearLabels() override {}
    void AddLabel(const QString &text) override { label = text; }

    CCircleShape circles[2];
    QString label = QStringLiteral("OVERLAP");
    QRect body;
    QFont bodyFont;
    int initCalls = 0;
    int index = -1;
    bool dataLabels = false;
};

// A report titled as the one whose first two pages the window draws itself: there it makes
// the drawn test graph for every graph position, on its other pages charts.
class CDrawnTestReport : public CChartTestReport
{
public:
    explicit CDrawnTestReport(const SurveyFixture &f) : CChartTestReport(f)
    {
        m_title = QStringLiteral("Duplicate Reach Report");
        SetPages(3);
        SetRows({{"waaa", 10}, {"wbbb", 20}});
    }
    CReportGraph *CreateGraph() override
    {
        return m_pages.GetCurrentPage() < 2 ? new CDrawnTestGraph : nullptr;
    }
};

} // namespace KTestChart
