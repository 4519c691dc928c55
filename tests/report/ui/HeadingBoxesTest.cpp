#include "common/KelvoError.h"
#include "report/ui/HeaderListBox.h"
#include "report/ui/ReportInfoBox.h"
#include "selection/ui/QueryResultsDlg.h"
#include "survey/Survey.h"
#include "tests/report/SelectionFixture.h"
#include "tests/support/SurveyBuilder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using Piece = CHeaderListBox::CLinePiece;

// A survey file with the given market and period texts.
struct HeaderSurvey
{
    HeaderSurvey(const char *market, const char *period)
    {
        KTest::CSurveyBuilder b;
        b.SetHeader(market, period, "Line three", "Line four");
        b.AddItem(0, "MALE");
        b.AddRespondent("1");
        path = b.WriteTo(dir.path());
        survey = std::make_unique<CSurvey>(path, true);
    }
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<CSurvey> survey;
};

CReportHeading MakeHeading(const CSurveyBase &survey, const QStringList &selections, const QStringList &headingLines)
{
    CReportHeading heading;
    heading.SetSurveyTexts(survey);
    heading.SetTitle(QStringLiteral("Cume Ranker"));
    heading.SetPageTitle(QStringLiteral("Cume Persons"));
    heading.SetGenderLabel(QStringLiteral("Female Adults"));
    heading.SetBases(QStringLiteral("MEN & WOMEN"));
    for (const QString &line : selections)
        heading.AddSelectionLine(line);
    for (const QString &line : headingLines)
        heading.AddHeadingLine(line);
    return heading;
}

// A picture file of one colour.
QString WritePicture(const QTemporaryDir &dir, QSize size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(QStringLiteral("logo.bmp"));
    image.save(path, "BMP");
    return path;
}

// Whether the image holds a pixel of another colour than the background inside the rectangle.
bool HasInk(const QImage &image, const QRect &area, const QColor &background)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != background)
                return true;
    return false;
}

void Click(QWidget *widget)
{
    const QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

// A box of a known visible size (once shown): no frame, so the visible area is the whole box.
void Size(CHeaderListBox &box, int w, int h)
{
    box.setFrameShape(QFrame::NoFrame);
    box.resize(w, h);
}

// A report whose heading carries extra lines (the combos it uses) and two heading lines.
class CExtraLinesReport : public KTestSel::CSelectionTestReport
{
public:
    using KTestSel::CSelectionTestReport::CSelectionTestReport;
    void GetExtraHeading(QStringList &out) override { out = extra; }
    void GetHeadingInfo(QStringList &out) override { out = {"TARGET PERSONS: 1000", "IN TARGET: 100%"}; }
    QStringList extra;
};

} // namespace

TEST(HeaderListBoxTest, OneLinePerHeadingPart)
{
    HeaderSurvey s("Test Market", "Spring Survey");
    CHeaderListBox box;
    box.SetHeading(MakeHeading(*s.survey, {"Media:\tWAAA", "Targets:\tMEN", "Combos:\tNONE"},
                               {"TARGET PERSONS: 4", "IN TARGET: 50%"}));
    // Survey, period, three selection lines, the heading lines.
    ASSERT_EQ(box.count(), 6);
    const QString eight(8, QLatin1Char(' '));
    EXPECT_EQ(box.LinePieces(0),
              (QList<Piece>{{"SURVEY: Test Market", Qt::AlignLeft}, {"Female Adults", Qt::AlignHCenter}}));
    EXPECT_EQ(box.LinePieces(1), (QList<Piece>{{"PERIOD: Spring Survey", Qt::AlignLeft}}));
    EXPECT_EQ(box.LinePieces(2), (QList<Piece>{{eight + "Media:\tWAAA", Qt::AlignLeft}}));
    EXPECT_EQ(box.LinePieces(4), (QList<Piece>{{eight + "Combos:\tNONE", Qt::AlignLeft}}));
    // Two heading lines: the right part stays empty.
    EXPECT_EQ(box.LinePieces(5), (QList<Piece>{{"TARGET PERSONS: 4", Qt::AlignLeft},
                                               {"IN TARGET: 50%", Qt::AlignHCenter},
                                               {"", Qt::AlignRight}}));

    // The lines are drawn: the first line has text at its left.
    Size(box, 400, 200);
    box.show();
    const QImage shot = box.viewport()->grab().toImage();
    const QRect first = box.visualItemRect(box.item(0));
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(HasInk(shot, QRect(first.left(), first.top(), 100, first.height()), shot.pixelColor(399, 199)));
    EXPECT_EQ(box.GetTextRect(), QRect(5, 0, 390, 200));
}

TEST(HeaderListBoxTest, SurveyFileLeavesOneLine)
{
    HeaderSurvey s("Test Market", "Spring Survey");
    CHeaderListBox box;
    EXPECT_FALSE(box.HasSurveyFile());
    box.SetSurveyFile(s.path);
    EXPECT_EQ(box.count(), 1);
    EXPECT_TRUE(box.HasSurveyFile());
    EXPECT_EQ(box.SurveySummary().GetHeaderLine1(), QStringLiteral("Test Market"));
    EXPECT_EQ(box.SurveySummary().GetHeaderLine2(), QStringLiteral("Spring Survey"));

    // A file not named as a survey: no summary, one line.
    QTemporaryDir dir;
    const QString other = dir.filePath(QStringLiteral("NOTES.txt"));
    box.SetSurveyFile(other);
    EXPECT_FALSE(box.HasSurveyFile());
    EXPECT_EQ(box.count(), 1);

    // A survey file that cannot be read: the error, and the box as it was.
    const QString junk = dir.filePath(QStringLiteral("JUNK.kelvo"));
    {
        QFile file(junk);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a survey");
    }
    box.SetHeading(CReportHeading());
    EXPECT_THROW(box.SetSurveyFile(junk), CKelvoError);
    EXPECT_EQ(box.SurveyFile(), other);
    EXPECT_EQ(box.count(), 3);
}

TEST(ReportInfoBoxTest, ReportLinesAndBody)
{
    struct Case
    {
        const char *period;
        QString reportLines;
    };
    const Case cases[] = {
        {"Spring Survey", "Report:\tCUME RANKER\nMarket:\tTest Market for Spring Survey"},
        {"", "Report:\tCUME RANKER\nMarket:\tTest Market"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.period);
        HeaderSurvey s("Test Market", c.period);
        CReportInfoBox box;
        box.SetHeadingAndLogo(MakeHeading(*s.survey, {"Media:\tWAAA", "", "Targets:\tMEN"}, {}), CLogoImage());
        QString lines;
        box.FormatReportLines(lines);
        EXPECT_EQ(lines, c.reportLines);
        // The ampersand stays single (drawn as plain text); empty selection lines are left out.
        EXPECT_EQ(box.BodyText(), c.reportLines + "\nBases:\tMEN & WOMEN\nMedia:\tWAAA\nTargets:\tMEN");
    }
}

TEST(ReportInfoBoxTest, LayoutWithAndWithoutLogo)
{
    QTemporaryDir dir;
    CReportInfoBox box;
    Size(box, 400, 100);
    box.show();
    QRect text;
    QRect logo;
    box.GetLayout(text, logo);
    EXPECT_EQ(text, QRect(5, 0, 390, 100));
    EXPECT_TRUE(logo.isEmpty());

    // Text area 5..395 (390 wide); the logo's quarter starts at 5 + 292 = 297, less 5 on
    // every side: 302..390 by 5..95 (88 x 90). A 2:1 picture fits as 88 x 44 at its right
    // edge; the text ends 5 pixels left of it, at 297.
    CLogoImage picture;
    picture.LoadFile(WritePicture(dir, QSize(40, 20), Qt::red));
    box.SetHeadingAndLogo(CReportHeading(), picture);
    box.GetLayout(text, logo);
    EXPECT_EQ(logo, QRect(302, 5, 88, 44));
    EXPECT_EQ(text, QRect(5, 0, 292, 100));
}

TEST(ReportInfoBoxTest, PaintsOnlyAHeadingWithLines)
{
    QTemporaryDir dir;
    HeaderSurvey s("Test Market", "Spring Survey");
    CLogoImage picture;
    picture.LoadFile(WritePicture(dir, QSize(40, 20), Qt::red));
    CReportInfoBox box;
    Size(box, 400, 100);
    box.show();
    const QColor base = box.palette().color(QPalette::Base);

    // No selection and no heading line: nothing, not even the logo.
    box.SetHeadingAndLogo(MakeHeading(*s.survey, {}, {}), picture);
    QImage shot = box.viewport()->grab().toImage();
    EXPECT_FALSE(HasInk(shot, shot.rect(), base));

    box.SetHeadingAndLogo(MakeHeading(*s.survey, {}, {"TARGET PERSONS: 4"}), picture);
    shot = box.viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(340, 20), QColor(Qt::red));
    EXPECT_TRUE(HasInk(shot, QRect(5, 0, 100, 20), base));
}

TEST(ReportInfoBoxTest, HeadingLineAlignments)
{
    using A = Qt::Alignment;
    const struct
    {
        int count;
        QList<A> expected;
    } cases[] = {
        {1, {Qt::AlignHCenter}},
        {2, {Qt::AlignLeft, Qt::AlignRight}},
        {4, {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignLeft}},
    };
    for (const auto &c : cases) {
        QList<A> got;
        for (int i = 0; i < c.count; ++i)
            got.append(CReportInfoBox::HeadingLineAlignment(i, c.count));
        EXPECT_EQ(got, c.expected) << c.count;
    }
}

TEST(ReportInfoBoxTest, ClickListsTheCombos)
{
    KTestSel::SurveyFixture f;
    CExtraLinesReport report(f);
    CReportInfoBox box;
    Size(box, 400, 100);
    box.show();

    // Records what the next modal window lists and closes it.
    QStringList shown;
    QString caption;
    bool selectable = true;
    auto watch = [&] {
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<CQueryResultsDlg *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            caption = dialog->windowTitle();
            // View only: no Cancel, nothing to choose.
            selectable = dialog->findChild<QPushButton *>(QStringLiteral("cancelButton"))->isVisible();
            for (int i = 0; i < dialog->List()->count(); ++i)
                shown.append(dialog->List()->item(i)->text());
            dialog->reject();
        });
    };

    // Nothing to list: no window.
    box.SetHeadingAndLogo(CReportHeading(report), CLogoImage());
    watch();
    Click(box.viewport());
    QApplication::processEvents();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(caption.isEmpty());

    // The heading's extra lines, unless the box was given combo lines.
    report.extra = {"COMBO 1 = WAAA + WBBB"};
    box.SetHeadingAndLogo(CReportHeading(report), CLogoImage());
    watch();
    Click(box.viewport());
    EXPECT_EQ(caption, QStringLiteral("Combo Breakdown"));
    EXPECT_FALSE(selectable);
    EXPECT_EQ(shown, QStringList{"COMBO 1 = WAAA + WBBB"});

    shown.clear();
    box.SetComboLines({"A = WAAA", "B = WBBB"});
    watch();
    Click(box.viewport());
    EXPECT_EQ(shown, (QStringList{"A = WAAA", "B = WBBB"}));
}
