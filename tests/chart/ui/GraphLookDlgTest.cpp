// The background, bar and rotation dialogs over the charts of a window and its template, and
// the tips of every chart dialog.
#include "tests/chart/ui/DialogFixture.h"

#include "chart/ui/BarSettingsDlg.h"
#include "chart/ui/GraphColorsDlg.h"
#include "chart/ui/GraphTitlesDlg.h"
#include "chart/ui/GraphBackgroundDlg.h"
#include "chart/ui/Rotate3DDlg.h"
#include "common/Constants.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPainter>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

using namespace KTestChart;
using namespace KConst;
using namespace KChartProp;

// The legend's styles only for a chart with a legend, the grid's only for charts that are
// not pies.
TEST(GraphBackgroundDlg, GroupsFollowTheChart)
{
    struct Case
    {
        int command;
        bool legend, grid;
    };
    const Case cases[] = {{CmdVerticalBar, false, true},
                          {CmdPieLegend, true, false},
                          {CmdPieLabelled, false, false},
                          {CmdStackedBar, true, true}};
    for (const Case &c : cases) {
        DialogFixture f(1, c.command);
        CGraphBackgroundDlg dialog(f.Graphs(), f.Template());
        dialog.show();
        EXPECT_EQ(Child<QGroupBox>(dialog, "legendGroup")->isEnabled(), c.legend) << c.command;
        EXPECT_EQ(Child<QRadioButton>(dialog, "legendBorderDropShadow")->isEnabled(), c.legend) << c.command;
        EXPECT_EQ(Child<QGroupBox>(dialog, "gridGroup")->isEnabled(), c.grid) << c.command;
        EXPECT_EQ(Child<QRadioButton>(dialog, "gridStyle0")->isEnabled(), c.grid) << c.command;
        EXPECT_TRUE(Child<QRadioButton>(dialog, "graphBorderFramed")->isEnabled());
        // The template's settings are ticked: no border, no grid lines, and the legend's
        // style whether or not the chart has a legend.
        EXPECT_TRUE(Child<QRadioButton>(dialog, "graphBorderNone")->isChecked());
        EXPECT_TRUE(Child<QRadioButton>(dialog, "legendBorderNone")->isChecked()) << c.command;
        EXPECT_EQ(Child<QRadioButton>(dialog, "gridStyle5")->isChecked(), c.grid);
    }
}

// Each choice on every chart and in the template: the legend's drop shadow is border style 2
// of element 6, a framed graph style 1 of element 1, dashed grid lines style 1, and colour
// list entry 20 the background's chart colour 36.
TEST(GraphBackgroundDlg, ChoicesReachEveryChartAndTheTemplate)
{
    DialogFixture f(2, CmdPieLegend);
    CGraphBackgroundDlg dialog(f.Graphs(), f.Template());
    dialog.show();
    Child<QRadioButton>(dialog, "legendBorderDropShadow")->click();
    Child<QRadioButton>(dialog, "graphBorderFramed")->click();
    dialog.ColorCombo()->setCurrentIndex(20);
    for (int g = 0; g < 2; ++g) {
        EXPECT_EQ(f.Model(g).Int(BorderStyle, 6), 2);
        EXPECT_EQ(f.Model(g).Int(BorderStyle, 1), 1);
        EXPECT_EQ(f.Model(g).Int(Background, 0), 36);
        EXPECT_EQ(f.Chart(g).refreshes, 3);
    }
    EXPECT_EQ(f.Template().borderStyles[6], 2);
    EXPECT_EQ(f.Template().borderStyles[1], 1);
    EXPECT_EQ(f.Template().backgroundColor, 36);

    DialogFixture bars(1, CmdVerticalBar);
    CGraphBackgroundDlg barDialog(bars.Graphs(), bars.Template());
    barDialog.show();
    Child<QRadioButton>(barDialog, "gridStyle1")->click();
    EXPECT_EQ(bars.Model(0).Int(GridStyle), 1);
    EXPECT_EQ(bars.Template().gridStyle, 1);
    // Kept through the next page and the graph settings file.
    bars.panel.ComputeAllPages();
    EXPECT_EQ(bars.Model(0).Int(GridStyle), 1);
    EXPECT_EQ(bars.SavedAndLoaded().gridStyle, 1);
}

// The line samples: one line across the middle in the style's pen; style 5 draws nothing.
TEST(GraphBackgroundDlg, GridSamples)
{
    DialogFixture f;
    CGraphBackgroundDlg dialog(f.Graphs(), f.Template());
    struct Case
    {
        int style;
        bool all, some;
    };
    const Case cases[] = {{0, true, true},  {1, false, true}, {2, false, true},
                          {3, false, true}, {4, false, true}, {5, false, false}};
    for (const Case &c : cases) {
        QImage image(60, 15, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        dialog.DrawGridSample(c.style, DrawRecord(painter, image.rect()));
        painter.end();
        int dark = 0, elsewhere = 0;
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 60; ++x)
                (y == 7 ? dark : elsewhere) += qGray(image.pixel(x, y)) < 128;
        EXPECT_EQ(dark == 60, c.all) << c.style;
        EXPECT_EQ(dark > 0, c.some) << c.style;
        EXPECT_EQ(elsewhere, 0) << c.style;
    }
}

// The bar gap bar, driven as the user does: every chart and the template get the new gap.
TEST(BarSettingsDlg, GapFollowsTheBar)
{
    struct Case
    {
        int start;
        QAbstractSlider::SliderAction action;
        int expected;
    };
    const Case cases[] = {{95, QAbstractSlider::SliderPageStepAdd, 100},
                          {3, QAbstractSlider::SliderPageStepSub, 0},
                          {100, QAbstractSlider::SliderSingleStepAdd, 100},
                          {40, QAbstractSlider::SliderSingleStepSub, 39},
                          {40, QAbstractSlider::SliderToMaximum, 100}};
    for (const Case &c : cases) {
        DialogFixture f(2);
        for (CReportGraph *graph : f.Graphs())
            graph->SetBarGap(c.start);
        CBarSettingsDlg dialog(f.Graphs(), f.Template());
        dialog.show();
        ASSERT_EQ(dialog.GapBar()->value(), c.start);
        dialog.GapBar()->triggerAction(c.action);
        EXPECT_EQ(dialog.GapBar()->value(), c.expected) << c.start;
        EXPECT_EQ(f.Template().barGap, c.expected) << c.start;
        for (int g = 0; g < 2; ++g)
            EXPECT_EQ(f.Model(g).Int(BarGap), c.expected) << c.start;
    }
}

// A tick count of 5: the charts and the template keep -5, and the dialog shows 5 again
// after the settings were saved, loaded and charted. The tick style follows its buttons.
TEST(BarSettingsDlg, TickCountRoundTripsAndTickStyle)
{
    DialogFixture f(2);
    CGraphTemplate loaded;
    {
        CBarSettingsDlg dialog(f.Graphs(), f.Template());
        dialog.show();
        EXPECT_EQ(dialog.TickSpin()->value(), 0);
        for (int i = 0; i < 5; ++i)
            dialog.TickSpin()->stepUp();
        EXPECT_EQ(Child<QLineEdit>(dialog, "tickCountEdit")->text(), QStringLiteral("5"));
        for (int g = 0; g < 2; ++g)
            EXPECT_EQ(f.Model(g).Int(MinorTicks, 0), -5);
        EXPECT_EQ(f.Template().tickCount, -5);
        Child<QRadioButton>(dialog, "tickOutside")->click();
        EXPECT_EQ(f.Model(1).Int(TickStyle), 2);
        EXPECT_EQ(f.Template().tickStyle, 2);
        loaded = f.SavedAndLoaded();
    }
    EXPECT_EQ(loaded.tickCount, -5);
    DialogFixture again(1);
    again.Template() = loaded;
    again.panel.ComputeAllPages();
    CBarSettingsDlg dialog(again.Graphs(), again.Template());
    dialog.show();
    EXPECT_EQ(dialog.TickSpin()->value(), 5);
    EXPECT_TRUE(Child<QRadioButton>(dialog, "tickOutside")->isChecked());
}

// The elevation bar shows the elevation + 29; the distance bar half the distance. Moving
// them sets every chart and the template; a page click moves no bar.
TEST(Rotate3DDlg, BarsAndTheViewTheySet)
{
    DialogFixture f(2);
    for (CReportGraph *graph : f.Graphs()) {
        graph->SetElevation(-29);
        graph->SetDistance(21);
        graph->SetRotation(12);
    }
    CRotate3DDlg dialog(f.Graphs(), f.Template());
    dialog.show();
    EXPECT_EQ(dialog.ElevationBar()->value(), 0) << "the thumb at the top";
    EXPECT_EQ(dialog.DistanceBar()->value(), 10);
    EXPECT_EQ(dialog.RotationBar()->value(), 12);
    EXPECT_TRUE(dialog.RotationBar()->isVisibleTo(&dialog));

    for (QScrollBar *bar : {dialog.ElevationBar(), dialog.RotationBar(), dialog.DistanceBar()}) {
        const int before = bar->value();
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        EXPECT_EQ(bar->value(), before) << bar->objectName().toStdString();
    }

    dialog.ElevationBar()->setSliderPosition(90);
    dialog.DistanceBar()->setSliderPosition(11);
    dialog.RotationBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    for (int g = 0; g < 2; ++g) {
        EXPECT_EQ(f.Model(g).Int(Elevation), 61);
        EXPECT_EQ(f.Model(g).Int(Distance), 22);
        EXPECT_EQ(f.Model(g).Int(Rotation), 13);
        EXPECT_GT(f.Chart(g).viewRefreshes, 0);
        EXPECT_EQ(f.Chart(g).refreshes, 0) << "a bar chart redraws its view";
    }
    EXPECT_EQ(f.Template().elevation, 61);
    EXPECT_EQ(f.Template().distance, 22);
    EXPECT_EQ(f.Template().rotation, 13);
}

// A pie turns only up and down, and is redrawn whole.
TEST(Rotate3DDlg, APieOffersOnlyTheElevation)
{
    DialogFixture f(2, CmdPieLabelled);
    CRotate3DDlg dialog(f.Graphs(), f.Template());
    dialog.show();
    EXPECT_TRUE(dialog.ElevationBar()->isVisible());
    for (const char *name : {"rotationBar", "distanceBar", "leftLabel", "rightLabel", "inLabel", "outLabel"})
        EXPECT_FALSE(Child<QWidget>(dialog, name)->isVisible()) << name;
    dialog.ElevationBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    for (int g = 0; g < 2; ++g) {
        EXPECT_EQ(f.Model(g).Int(Elevation), -28) << "-29 for a flat pie, one step up";
        EXPECT_EQ(f.Chart(g).refreshes, 1);
        EXPECT_EQ(f.Chart(g).viewRefreshes, 0);
    }
    EXPECT_EQ(f.Template().elevation, -28);
}

// Tips are registered by control name: every control that has one in the dialogs finds it.
TEST(ChartDialogs, NamedControlsHaveTheirTips)
{
    DialogFixture f(1, CmdPieLegend);
    CGraphBackgroundDlg background(f.Graphs(), f.Template());
    CBarSettingsDlg bars(f.Graphs(), f.Template());
    CRotate3DDlg rotate(f.Graphs(), f.Template());
    CGraphColorsDlg colors(f.Graphs(), f.Template());
    CGraphTitlesDlg titles(f.Graphs(), f.Template());
    std::unique_ptr<CTitlePropertiesDlg> left = titles.MakeTitleProperties(CGraphTitlesDlg::Left);
    struct Case
    {
        CToolTipDialog *dialog;
        QStringList named;
        int count;
    };
    const Case cases[] = {
        {&background, {"graphBorderNone", "graphBorderLowered", "backgroundColor", "gridStyle0", "gridSample5"}, 18},
        {&bars, {"barGap", "tickCountEdit", "tickCountSpin", "tickThrough", "tickOutside", "close"}, 7},
        {&rotate, {"elevationBar", "rotationBar", "distanceBar", "ok"}, 4},
        {&colors, {"rowColor0", "rowPattern2", "entireColor", "entirePattern", "close"}, 3 * 2 + 3},
        {&titles, {"topTitle", "bottomTitle", "leftTitle", "rightTitle", "fonts", "close"}, 6},
        {left.get(), {"titleEdit", "noneStyle", "loweredStyle", "horizontalOrientation", "downOrientation"}, 9},
    };
    for (const Case &c : cases) {
        c.dialog->show();
        ASSERT_NE(c.dialog->ToolTip(), nullptr);
        EXPECT_EQ(c.dialog->ToolTip()->ToolCount(), c.count) << c.dialog->objectName().toStdString();
        for (const QString &name : c.named) {
            QWidget *control = c.dialog->findChild<QWidget *>(name);
            ASSERT_NE(control, nullptr) << name.toStdString();
            EXPECT_FALSE(c.dialog->ToolTip()->ToolText(control).isEmpty()) << name.toStdString();
        }
    }
    EXPECT_EQ(background.ToolTip()->ToolText(background.findChild<QWidget *>(QStringLiteral("gridSample5"))),
              QStringLiteral("Removes the grid lines"));
    EXPECT_TRUE(background.ToolTip()->ToolText(background.findChild<QWidget *>(QStringLiteral("legendBorderNone")))
                    .isEmpty())
        << "the legend's buttons have none";
}
