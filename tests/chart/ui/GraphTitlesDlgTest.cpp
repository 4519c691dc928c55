// The title dialogs and the chart font dialog, for charts and for drawn graphs.
#include "tests/chart/DrawnTestGraph.h"
#include "tests/chart/ui/DialogFixture.h"

#include "chart/ui/DrawnGraphTitlesDlg.h"
#include "chart/ui/GraphTitlesDlg.h"
#include "common/Constants.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace KTestChart;
using namespace KConst;
using namespace KChartProp;

namespace {

// Drawn test graphs made on their own records, as the window makes them.
struct DrawnGraphs
{
    explicit DrawnGraphs(int n) : report(survey)
    {
        records.Reset(n);
        for (int i = 0; i < n; ++i) {
            graphs.push_back(std::make_unique<CDrawnTestGraph>());
            records.At(i).rect = QRect(0, 0, 400, 300);
            graphs.back()->Create(records.At(i));
            graphs.back()->SetTitle(QStringLiteral("Top %1").arg(i));
            list.append(graphs.back().get());
        }
    }
    CGraphTitleSet &Titles(int i) { return *graphs[i]->TitleSet(); }
    int FrameKind(int i, int placement)
    {
        auto *frame = dynamic_cast<const CTitleFrameStyle *>(Titles(i).Label(placement).Layout());
        return frame ? frame->Kind() : -1;
    }

    SurveyFixture survey;
    CDrawnTestReport report;
    CGraphElementArray records;
    std::vector<std::unique_ptr<CDrawnTestGraph>> graphs;
    CReportGraphList list;
};

} // namespace

// Typed text becomes the first chart's title as it is typed, at most 80 characters.
TEST(TitlePropertiesDlg, TheTitleKeepsEightyCharacters)
{
    DialogFixture f;
    CGraphTitlesDlg titles(f.Graphs(), f.Template());
    std::unique_ptr<CTitlePropertiesDlg> dialog = titles.MakeTitleProperties(CGraphTitlesDlg::Top);
    dialog->show();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Top Title Properties"));
    EXPECT_EQ(dialog->TitleEdit()->text(), QStringLiteral("Persons"));
    dialog->TitleEdit()->clear();
    QTest::keyClicks(dialog->TitleEdit(), QString(100, QLatin1Char('x')));
    EXPECT_EQ(dialog->TitleEdit()->text().size(), 100);
    EXPECT_EQ(f.Model(0).Text(TopTitle), QString(80, QLatin1Char('x')));
    EXPECT_GE(f.Chart(0).refreshes, 100);
}

// With two charts only the top title and the fonts: the side and bottom buttons are greyed,
// and the top title's text cannot be edited (each chart keeps its own).
TEST(GraphTitlesDlg, TwoChartsOfferOnlyTheTopTitleAndTheFonts)
{
    struct Case
    {
        int graphs;
        bool sides, edit;
    };
    for (const Case &c : {Case{1, true, true}, Case{2, false, false}}) {
        DialogFixture f(c.graphs);
        CGraphTitlesDlg dialog(f.Graphs(), f.Template());
        dialog.show();
        EXPECT_TRUE(Child<QPushButton>(dialog, "topTitle")->isEnabled());
        EXPECT_TRUE(Child<QPushButton>(dialog, "fonts")->isEnabled());
        for (const char *name : {"bottomTitle", "leftTitle", "rightTitle"})
            EXPECT_EQ(Child<QPushButton>(dialog, name)->isEnabled(), c.sides) << c.graphs << name;
        std::unique_ptr<CTitlePropertiesDlg> top = dialog.MakeTitleProperties(CGraphTitlesDlg::Top);
        top->show();
        EXPECT_EQ(top->TitleEdit()->isEnabled(), c.edit) << c.graphs;
        EXPECT_FALSE(Child<QGroupBox>(*top, "orientationGroup")->isEnabled()) << "the top title has no direction";
        EXPECT_TRUE(Child<QRadioButton>(*top, "horizontalOrientation")->isChecked()) << "it reads across";
    }
}

// A frame chosen for any title reaches every chart and the template's element of the title
// (2 top, 5 bottom, 3 left, 4 right), and stays through the next page and the settings file.
TEST(TitlePropertiesDlg, AFrameReachesEveryChartAndStays)
{
    struct Case
    {
        CGraphTitlesDlg::ETitle title;
        int element;
    };
    const Case cases[] = {{CGraphTitlesDlg::Top, 2},
                          {CGraphTitlesDlg::Bottom, 5},
                          {CGraphTitlesDlg::Left, 3},
                          {CGraphTitlesDlg::Right, 4}};
    for (const Case &c : cases) {
        DialogFixture f(2);
        CGraphTitlesDlg titles(f.Graphs(), f.Template());
        std::unique_ptr<CTitlePropertiesDlg> dialog = titles.MakeTitleProperties(c.title);
        dialog->show();
        EXPECT_TRUE(Child<QRadioButton>(*dialog, "noneStyle")->isChecked());
        Child<QRadioButton>(*dialog, "dropShadowStyle")->click();
        for (int g = 0; g < 2; ++g)
            EXPECT_EQ(f.Model(g).Int(BorderStyle, c.element), 2) << c.element;
        EXPECT_EQ(f.Template().borderStyles[c.element], 2);
        f.panel.ComputeAllPages();
        EXPECT_EQ(f.Model(1).Int(BorderStyle, c.element), 2) << "after a new page";
        EXPECT_EQ(f.SavedAndLoaded().borderStyles[c.element], 2);
        // Reopened, the dialog ticks what the chart has.
        CGraphTitlesDlg again(f.Graphs(), f.Template());
        std::unique_ptr<CTitlePropertiesDlg> reopened = again.MakeTitleProperties(c.title);
        reopened->show();
        EXPECT_TRUE(Child<QRadioButton>(*reopened, "dropShadowStyle")->isChecked());
    }
}

// The side titles turn: their direction goes to the first chart's accessor (107 left, 123
// right); 0 horizontal, 1 up, 2 down.
TEST(TitlePropertiesDlg, SideTitlesTurn)
{
    DialogFixture f;
    CGraphTitlesDlg titles(f.Graphs(), f.Template());
    for (auto [title, property] : {std::pair{CGraphTitlesDlg::Left, int(LeftTitleOrientation)},
                                   std::pair{CGraphTitlesDlg::Right, int(RightTitleOrientation)}}) {
        std::unique_ptr<CTitlePropertiesDlg> dialog = titles.MakeTitleProperties(title);
        dialog->show();
        EXPECT_TRUE(Child<QGroupBox>(*dialog, "orientationGroup")->isEnabled());
        Child<QRadioButton>(*dialog, "downOrientation")->click();
        EXPECT_EQ(f.Model(0).Int(property), 2);
        Child<QRadioButton>(*dialog, "upOrientation")->click();
        EXPECT_EQ(f.Model(0).Int(property), 1);
    }
}

// The buttons open their dialogs modally: "&Top" the top title's properties, "&Fonts" the
// font dialog for the title fonts 0 and 1, which reach every chart and the template.
TEST(GraphTitlesDlg, ButtonsOpenTheirDialogs)
{
    DialogFixture f(2);
    CGraphTitlesDlg dialog(f.Graphs(), f.Template());
    dialog.show();
    QString caption;
    WhenModal([&](QWidget &modal) {
        caption = modal.windowTitle();
        modal.close();
    });
    Child<QPushButton>(dialog, "topTitle")->click();
    EXPECT_EQ(caption, QStringLiteral("Top Title Properties"));

    QFont chosen(QStringLiteral("DejaVu Serif"));
    chosen.setPointSize(18);
    chosen.setItalic(true);
    WhenModal([&](QWidget &modal) {
        auto *fonts = qobject_cast<QFontDialog *>(&modal);
        ASSERT_NE(fonts, nullptr);
        fonts->setCurrentFont(chosen);
        fonts->accept();
    });
    Child<QPushButton>(dialog, "fonts")->click();
    // 18 points are 24 pixels: height -24, chart size 24 / 16 x 100 + 1 = 151.
    for (int g = 0; g < 2; ++g) {
        for (int index : {0, 1}) {
            EXPECT_EQ(f.Model(g).Text(FontFace, index), QStringLiteral("DejaVu Serif"));
            EXPECT_EQ(f.Model(g).Int(FontSize, index), 151);
            EXPECT_EQ(f.Model(g).Int(FontStyle, index), 1);
        }
        EXPECT_EQ(f.Model(g).Int(FontSize, 2), 101) << "label fonts stay";
    }
    EXPECT_EQ(f.Template().fonts[0].height, -24);
    EXPECT_EQ(f.Template().fonts[1].FaceName(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(f.Template().fonts[2].height, 16);
}

// The drawn graphs' titles: the one graph's texts show and can be changed; OK sets texts,
// directions (escapement 900 up, 2700 down) and frames on every graph; Cancel changes
// nothing; OK with the frame boxes untouched removes the frames there were.
TEST(DrawnGraphTitlesDlg, OkAppliesCancelKeeps)
{
    DrawnGraphs one(1);
    one.Titles(0).Label(CGraphTitleSet::Left).SetText(QStringLiteral("PERSONS"));
    one.Titles(0).Label(CGraphTitleSet::Left).Font().SetEscapement(900);
    for (bool ok : {false, true}) {
        CDrawnGraphTitlesDlg dialog(one.list);
        EXPECT_EQ(dialog.GetTitleEdit(CGraphTitleSet::Top)->text(), QStringLiteral("Top 0"));
        EXPECT_EQ(dialog.GetTitleEdit(CGraphTitleSet::Left)->text(), QStringLiteral("PERSONS"));
        EXPECT_EQ(dialog.GetDirectionBox(CGraphTitleSet::Left)->currentText(), QStringLiteral("Up"));
        EXPECT_EQ(dialog.GetDirectionBox(CGraphTitleSet::Right)->currentText(), QStringLiteral("Down"));
        for (int p = 0; p < CGraphTitleSet::kCount; ++p)
            EXPECT_EQ(dialog.GetFrameBox(p)->currentText(), QStringLiteral("None"));
        dialog.GetTitleEdit(CGraphTitleSet::Bottom)->setText(QStringLiteral("Spring"));
        dialog.GetDirectionBox(CGraphTitleSet::Left)->setCurrentText(QStringLiteral("Down"));
        dialog.GetDirectionBox(CGraphTitleSet::Right)->setCurrentText(QStringLiteral("Up"));
        dialog.GetFrameBox(CGraphTitleSet::Top)->setCurrentText(QStringLiteral("Framed"));
        dialog.GetFrameBox(CGraphTitleSet::Right)->setCurrentText(QStringLiteral("Drop Shadow"));
        dialog.show();
        ok ? dialog.findChild<QPushButton *>(QStringLiteral("ok"))->click()
           : dialog.findChild<QPushButton *>(QStringLiteral("cancel"))->click();
        CGraphTitleSet &titles = one.Titles(0);
        EXPECT_EQ(titles.Label(CGraphTitleSet::Bottom).GetText(), ok ? QStringLiteral("Spring") : QString());
        EXPECT_EQ(titles.Label(CGraphTitleSet::Left).Font().Escapement(), ok ? 2700 : 900);
        EXPECT_EQ(titles.Label(CGraphTitleSet::Right).Font().Escapement(), ok ? 900 : 0);
        EXPECT_EQ(one.FrameKind(0, CGraphTitleSet::Top), ok ? 1 : -1);
        EXPECT_EQ(one.FrameKind(0, CGraphTitleSet::Right), ok ? 2 : -1);
        EXPECT_EQ(one.FrameKind(0, CGraphTitleSet::Bottom), ok ? 0 : -1);
    }
    // Frames not chosen again are taken off.
    CDrawnGraphTitlesDlg plain(one.list);
    plain.accept();
    EXPECT_EQ(one.FrameKind(0, CGraphTitleSet::Top), 0);
    EXPECT_EQ(one.FrameKind(0, CGraphTitleSet::Right), 0);
}

// With two graphs the texts stay each graph's own; directions and frames reach both.
TEST(DrawnGraphTitlesDlg, TwoGraphsShareDirectionsAndFrames)
{
    DrawnGraphs two(2);
    CDrawnGraphTitlesDlg dialog(two.list);
    for (int p = 0; p < CGraphTitleSet::kCount; ++p) {
        EXPECT_FALSE(dialog.GetTitleEdit(p)->isEnabled());
        EXPECT_TRUE(dialog.GetTitleEdit(p)->text().isEmpty());
    }
    dialog.GetFrameBox(CGraphTitleSet::Bottom)->setCurrentText(QStringLiteral("Lowered"));
    dialog.GetDirectionBox(CGraphTitleSet::Left)->setCurrentText(QStringLiteral("Up"));
    dialog.accept();
    for (int g = 0; g < 2; ++g) {
        EXPECT_EQ(two.Titles(g).Label(CGraphTitleSet::Top).GetText(), QStringLiteral("Top %1").arg(g));
        EXPECT_EQ(two.FrameKind(g, CGraphTitleSet::Bottom), 4);
        EXPECT_EQ(two.Titles(g).Label(CGraphTitleSet::Left).Font().Escapement(), 900);
        EXPECT_EQ(two.Titles(g).Label(CGraphTitleSet::Right).Font().Escapement(), 2700);
    }
}

// "Change Title Fonts" gives every graph's four titles the chosen font at once.
TEST(DrawnGraphTitlesDlg, TitleFontsGoToEveryGraph)
{
    DrawnGraphs two(2);
    CDrawnGraphTitlesDlg dialog(two.list);
    dialog.show();
    QFont chosen(QStringLiteral("DejaVu Serif"));
    chosen.setPointSize(20);
    WhenModal([&](QWidget &modal) {
        auto *fonts = qobject_cast<QFontDialog *>(&modal);
        ASSERT_NE(fonts, nullptr);
        fonts->setCurrentFont(chosen);
        fonts->accept();
    });
    dialog.findChild<QPushButton *>(QStringLiteral("changeTitleFonts"))->click();
    for (int g = 0; g < 2; ++g) {
        for (int p = 0; p < CGraphTitleSet::kCount; ++p) {
            const QFont font = two.Titles(g).Label(p).Font().GetFont();
            EXPECT_EQ(font.family(), QStringLiteral("DejaVu Serif")) << g << " " << p;
            EXPECT_EQ(font.pointSize(), 20) << g << " " << p;
        }
    }
}
