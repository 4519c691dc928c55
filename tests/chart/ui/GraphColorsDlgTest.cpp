// The colour dialogs: which template list a choice goes to, the colour list's indexes, the
// rows shown, the entire-graph choice, and the drawn graphs' colour list.
#include "tests/chart/DrawnTestGraph.h"
#include "tests/chart/ui/DialogFixture.h"
#include "tests/support/EventWait.h"

#include "chart/ui/GraphColorsDlg.h"
#include "chartlib/ChartColors.h"
#include "common/Constants.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QLabel>
#include <QListWidget>
#include <QTest>

using namespace KTestChart;
using namespace KConst;
using namespace KChartProp;

namespace {

QColor CentreOf(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    return image.pixelColor(image.rect().center());
}

} // namespace

// A row's colour and pattern go to every chart and into the template list of the chart's
// kind: pies and stacked bars keep slice colours, the male, female and total view gender
// colours and patterns, other bars bar colours; patterns go to the gender patterns or the
// plain ones. Red is colour list entry 12 (chart colour 12); pattern 3 the vertical hatch.
TEST(GraphColorsDlg, ARowsChoiceGoesToTheTemplateListOfTheKind)
{
    using List = QList<int> CGraphTemplate::*;
    struct Case
    {
        int command;
        int rows;
        List colors, patterns;
    };
    const Case cases[] = {
        {CmdVerticalBar, 3, &CGraphTemplate::barColors, &CGraphTemplate::patterns},
        {CmdPieLabelled, 3, &CGraphTemplate::sliceColors, &CGraphTemplate::patterns},
        {CmdStackedBar, 3, &CGraphTemplate::sliceColors, &CGraphTemplate::patterns},
        {CmdMaleFemaleTotal, 3, &CGraphTemplate::genderColors, &CGraphTemplate::genderPatterns},
    };
    const List all[] = {&CGraphTemplate::barColors, &CGraphTemplate::sliceColors, &CGraphTemplate::genderColors,
                        &CGraphTemplate::patterns, &CGraphTemplate::genderPatterns};
    for (const Case &c : cases) {
        DialogFixture f(2, c.command);
        const CGraphTemplate before = f.Template();
        CGraphColorsDlg dialog(f.Graphs(), f.Template());
        dialog.show();
        EXPECT_EQ(dialog.RowCount(), c.rows) << c.command;
        dialog.ColorCombo(1)->setCurrentIndex(12);
        dialog.PatternCombo(1)->setCurrentIndex(3);
        for (int g = 0; g < 2; ++g) {
            EXPECT_EQ(f.Model(g).Int(PointColor, 1), 12) << c.command;
            EXPECT_EQ(f.Model(g).Int(Pattern, 1), 3) << c.command;
            EXPECT_GE(f.Chart(g).refreshes, 2);
        }
        for (List list : all) {
            QList<int> expected = before.*list;
            if (list == c.colors)
                expected[1] = 12;
            if (list == c.patterns)
                expected[1] = 3;
            EXPECT_EQ(f.Template().*list, expected) << c.command;
        }
    }
}

// The colour list's entry i stands for chart colour i below 16 and i + 16 from there; the
// closed box of a row shows the first chart's colour when no entry is chosen in it.
// Entry 16 is red (255, 0, 0), entry 20 four steps of 32 towards yellow: (255, 128, 0).
TEST(GraphColorsDlg, ColourListEntriesAndTheClosedBox)
{
    struct Case
    {
        int entry, index;
        QColor shown;
    };
    const Case cases[] = {{16, 32, QColor(255, 0, 0)}, {20, 36, QColor(255, 128, 0)}, {9, 9, QColor(0, 0, 255)}};
    for (const Case &c : cases) {
        DialogFixture f;
        {
            CGraphColorsDlg dialog(f.Graphs(), f.Template());
            dialog.show();
            dialog.ColorCombo(0)->setCurrentIndex(c.entry);
            EXPECT_EQ(f.Model(0).Int(PointColor, 0), c.index);
            EXPECT_EQ(f.Template().barColors[0], c.index);
        }
        CGraphColorsDlg again(f.Graphs(), f.Template());
        again.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&again, KTest::kHangGuardMs));
        EXPECT_EQ(again.ColorCombo(0)->currentIndex(), -1);
        EXPECT_EQ(CentreOf(again.ColorCombo(0)), c.shown) << c.entry;
        EXPECT_EQ(CentreOf(again.findChild<QWidget *>(QStringLiteral("entireColor"))), c.shown) << "row 0's colour";
    }
}

// Ten rows at most: a pie of twelve slices offers its first ten. A page of three rows leaves
// rows 3 to 9 disabled, and the colour for the entire graph passes them by.
TEST(GraphColorsDlg, RowsFollowTheLabelsAndTheEntireGraphChoiceSkipsEmptyRows)
{
    QList<Row> twelve;
    for (int i = 0; i < 12; ++i)
        twelve.append({QStringLiteral("slice %1").arg(i), 10.0 + i});
    {
        DialogFixture pie(1, CmdPieLabelled, twelve);
        pie.report.itemCap = 12;
        pie.panel.ComputeAllPages();
        CGraphColorsDlg dialog(pie.Graphs(), pie.Template());
        dialog.show();
        EXPECT_EQ(dialog.RowCount(), 10);
        for (int row = 0; row < 10; ++row) {
            EXPECT_TRUE(dialog.ColorCombo(row)->isEnabled());
            EXPECT_TRUE(dialog.findChild<QLabel *>(QStringLiteral("rowLabel%1").arg(row))->text().startsWith(
                QStringLiteral("SLICE %1 ").arg(row)));
        }
    }

    DialogFixture f;
    CGraphColorsDlg dialog(f.Graphs(), f.Template());
    dialog.show();
    EXPECT_FALSE(dialog.ColorCombo(3)->isEnabled());
    EXPECT_FALSE(dialog.findChild<QLabel *>(QStringLiteral("rowLabel3"))->isEnabled());
    EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("rowLabel2"))->text(), QStringLiteral("WCCC"));
    dialog.findChild<QComboBox *>(QStringLiteral("entireColor"))->setCurrentIndex(2);
    dialog.findChild<QComboBox *>(QStringLiteral("entirePattern"))->setCurrentIndex(6);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(f.Model(0).Int(PointColor, row), 2);
        EXPECT_EQ(f.Model(0).Int(Pattern, row), 6);
        EXPECT_EQ(f.Template().barColors[row], 2);
        EXPECT_EQ(f.Template().patterns[row], 6);
        EXPECT_EQ(dialog.ColorCombo(row)->currentIndex(), 2);
    }
    for (int row = 3; row < 10; ++row) {
        EXPECT_EQ(f.Template().barColors[row], 9) << row;
        EXPECT_EQ(f.Template().patterns[row], 0) << row;
        EXPECT_EQ(dialog.ColorCombo(row)->currentIndex(), -1);
    }
}

// The pattern entries: solid black, solid white, then hatches in the text colour.
TEST(GraphColorsDlg, PatternEntriesAreDrawnAsTheyFill)
{
    CPatternItem item;
    QPalette palette;
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(0, 0, 128));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    struct Case
    {
        int pattern;
        bool selected;
        QRgb centre;
        bool hatched;
    };
    const Case cases[] = {{0, false, qRgb(0, 0, 0), false},   {1, false, qRgb(255, 255, 255), false},
                          {2, false, 0, true},                {7, true, 0, true},
                          {1, true, qRgb(255, 255, 255), false}};
    for (const Case &c : cases) {
        QImage image(60, 18, QImage::Format_RGB32);
        image.fill(Qt::red);
        QPainter painter(&image);
        item.DrawPatternItem(DrawRecord(painter, image.rect(), c.pattern, c.selected, palette), -1);
        painter.end();
        const QRgb back = c.selected ? qRgb(0, 0, 128) : qRgb(255, 255, 255);
        EXPECT_EQ(image.pixel(0, 0), back) << c.pattern;
        if (!c.hatched) {
            EXPECT_EQ(image.pixel(30, 9), c.centre) << c.pattern;
            continue;
        }
        // Lines of the text colour over the item's background inside the box.
        const QRgb line = c.selected ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        int lines = 0, backs = 0;
        for (int y = 4; y < 14; ++y) {
            for (int x = 4; x < 56; ++x) {
                lines += image.pixel(x, y) == line;
                backs += image.pixel(x, y) == back;
            }
        }
        EXPECT_GT(lines, 0) << c.pattern;
        EXPECT_GT(backs, 0) << c.pattern;
    }
    // The closed box of a colour list shows the current colour; none for an index the list
    // does not have (16 to 31).
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::green);
    QPainter painter(&image);
    item.DrawColorItem(DrawRecord(painter, image.rect()), 20);
    EXPECT_EQ(image.pixel(5, 5), qRgb(0, 255, 0));
    item.DrawColorItem(DrawRecord(painter, image.rect()), 36);
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 128, 0));
}

// The drawn graphs' colour list: a click opens the colour dialog at the label's colour; OK
// colours the label on the first graph, Cancel leaves it as it was.
TEST(GraphColorListDlg, TheChosenColourOrNothing)
{
    SurveyFixture survey;
    CDrawnTestReport report(survey);
    CGraphElementArray records;
    records.Reset(1);
    CDrawnTestGraph graph;
    records.At(0).rect = QRect(0, 0, 300, 200);
    graph.Create(records.At(0));
    graph.circles[1].color = MakeColorRef(1, 2, 3);
    CGraphColorListDlg dialog({&graph});
    dialog.show();
    // Wide enough for its whole title beside the title bar's buttons.
    EXPECT_GE(dialog.width(), dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()) + 160);
    ASSERT_EQ(dialog.List()->count(), 2);
    EXPECT_EQ(dialog.List()->item(1)->text(), QStringLiteral("SECOND"));
    struct Case
    {
        bool accept;
        KColorRef expected;
    };
    const Case cases[] = {{false, MakeColorRef(1, 2, 3)}, {true, MakeColorRef(0, 128, 255)}};
    for (const Case &c : cases) {
        bool seen = false;
        QColor opened;
        WhenModal([&](QWidget &modal) {
            auto *colors = qobject_cast<QColorDialog *>(&modal);
            seen = colors != nullptr;
            if (!colors)
                return modal.close();
            opened = colors->currentColor();
            colors->setCurrentColor(QColor(0, 128, 255));
            c.accept ? colors->accept() : colors->reject();
            return true;
        });
        QTest::mouseClick(dialog.List()->viewport(), Qt::LeftButton, {},
                          dialog.List()->visualItemRect(dialog.List()->item(1)).center());
        EXPECT_TRUE(seen);
        EXPECT_EQ(opened, QColor(1, 2, 3)) << c.accept;
        EXPECT_EQ(graph.circles[1].color, c.expected) << c.accept;
        EXPECT_EQ(graph.circles[0].color, MakeColorRef(0, 0, 0));
    }
}
