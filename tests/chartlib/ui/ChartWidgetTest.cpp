/*
 * Checks that creating a chart through CChartPropertyTable, with the widget factory installed,
 * puts a CChartWidget in the given parent with the given rectangle and an object name built from
 * the id. It then checks the click path: a press on the widget sets Status, ClickedSet and
 * ClickedPoint in the table and emits ChartClicked, and Status stays at 1 until the program resets
 * it. It also checks that the extents follow a resize, and that destroying the window clears the
 * table's handle.
 */
#include "chartlib/ChartModel.h"
#include "chartlib/ChartPropertyTable.h"
#include "chartlib/ui/ChartWidget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

using namespace KChartProp;

namespace {

// Sends only a press, with no release; sendEvent delivers it at once, so the table is updated when
// this returns.
void ClickAt(QWidget *widget, QPointF at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

} // namespace

TEST(ChartWidget, ClickSetsTheStatusTheProgramReadsAndResets)
{
    // Installed before CreateChart, which this test expects to build a CChartWidget; it is cleared
    // at the end so later tests start without it.
    CChartWidget::InstallWindowFactory();
    QWidget parent;
    parent.resize(500, 400);
    parent.show();
    CChartPropertyTable table;
    table.CreateChart(0, 0x50800000u, QRect(10, 10, 400, 300), &parent, 3);
    CChartModel *chart = table.GetHandle();
    ASSERT_NE(chart, nullptr);
    auto *widget = qobject_cast<CChartWidget *>(chart->Window());
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->parentWidget(), &parent);
    EXPECT_EQ(widget->geometry(), QRect(10, 10, 400, 300));
    // The last CreateChart argument, 3, becomes the name suffix.
    EXPECT_EQ(widget->objectName(), QStringLiteral("chart3"));

    table.Prop(PointCount).SetInt(1);
    table.Prop(Value).SelectOuterIndex(0).SelectIndex(0).SetDouble(10.0);
    int clicks = 0;
    QObject::connect(widget, &CChartWidget::ChartClicked, [&] { ++clicks; });
    EXPECT_EQ(table.Prop(Status).GetInt(), 0);

    // Off any bar the click still counts: Status becomes 1 and ClickedPoint is -1.
    ClickAt(widget, QPointF(5, 5)); // the corner: no bar
    EXPECT_EQ(table.Prop(Status).GetInt(), 1);
    EXPECT_EQ(table.Prop(ClickedPoint).GetInt(), -1);
    EXPECT_EQ(clicks, 1);
    // Status is left at 1 until the program writes it back.
    chart->SetStatus(0);
    EXPECT_EQ(table.Prop(Status).GetInt(), 0);

    // The bar fills the middle of the plot.
    ClickAt(widget, QPointF(220, 200));
    EXPECT_EQ(table.Prop(Status).GetInt(), 1);
    EXPECT_EQ(table.Prop(ClickedSet).GetInt(), 0);
    EXPECT_EQ(table.Prop(ClickedPoint).GetInt(), 0);

    // The extents follow the window's size.
    const double wide = table.Prop(Extent).SelectIndex(4).GetDouble();
    widget->resize(200, 300);
    EXPECT_LT(table.Prop(Extent).SelectIndex(4).GetDouble(), wide);

    // Destroying must both null the table's handle and remove the widget from its parent.
    KChartLib::DestroyChartWindow(chart);
    EXPECT_EQ(table.GetHandle(), nullptr);
    EXPECT_TRUE(parent.findChildren<CChartWidget *>().isEmpty());
    KChartLib::SetWindowFactory({});
}
