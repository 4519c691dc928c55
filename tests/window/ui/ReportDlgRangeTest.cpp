/*
 * Checks that the window's host asks range questions through the range dialog: the range passed in
 * is preselected, the picks come back in order, and Cancel leaves the range as it was. The window
 * is built over a one-respondent survey and a report with no rows, and a zero-delay timer acts on
 * the dialog while ChooseRange runs it modally.
 */
#include "common/ui/RangeDlg.h"
#include "report/ReportBase.h"
#include "report/ui/LogoImage.h"
#include "selection/BaseLabelDisplay.h"
#include "survey/Survey.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/SurveyBuilder.h"
#include "tests/support/TempHome.h"
#include "window/ui/ReportDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace {

// Has no rows and fills no cells, so the window serves only as the owner of the dialogs.
class CEmptyReport : public CReportBase
{
public:
    using CReportBase::CReportBase;
    void FillCells() override {}
    int GetRowCount() const override { return 0; }
    void GetSelectionLines(QStringList &) override {}
};

// Runs the action on the range dialog once it is shown.
void WhenRangeDialogShows(const std::function<void(CRangeDlg &)> &action)
{
    // A zero-delay timer fires only once an event loop runs, which here is the modal dialog's own
    // loop, so the active modal widget is then the range dialog. A failed ASSERT returns only from
    // this lambda.
    QTimer::singleShot(0, [action] {
        auto *dialog = qobject_cast<CRangeDlg *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        action(*dialog);
    });
}

class ReportDlgRangeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KTest::CSurveyBuilder b;
        b.AddItem(0, "MALE");
        b.AddRespondent("1");
        survey = std::make_unique<CSurvey>(b.WriteTo(dir.path()), true);
        survey->AllAdults(adults);
        window = std::make_unique<CReportDlg>(std::make_unique<CEmptyReport>(survey.get(), adults, bases), bases,
                                              CLogoImage(), false, nullptr, &notifier);
    }

    KTest::CTempHome home;
    QTemporaryDir dir;
    std::unique_ptr<CSurvey> survey;
    CRespondentSet adults;
    CBaseLabelDisplay bases;
    KTest::CRecordingNotifier notifier;
    std::unique_ptr<CReportDlg> window;
    // Five labels at positions 0 to 4.
    const QStringList labels = {"18-24", "25-34", "35-44", "45-54", "65+"};
};

} // namespace

// The window's host asks with the range dialog: the range handed in is preselected, the
// picks come back as positions, first before last.
TEST_F(ReportDlgRangeTest, RangeQuestionRunsTheRangeDialog)
{
    CRange range(1, 3);
    WhenRangeDialogShows([](CRangeDlg &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select an Age Range"));
        EXPECT_EQ(dialog.StartList()->currentRow(), 1);
        EXPECT_EQ(dialog.EndList()->currentRow(), 3);
        // The end list shows "PLUS" at position 4, not the label "65+" that was passed in.
        EXPECT_EQ(dialog.EndList()->item(4)->text(), QStringLiteral("PLUS"));
        dialog.StartList()->setCurrentRow(4);
        dialog.EndList()->setCurrentRow(2);
        dialog.accept();
    });
    ASSERT_TRUE(window->Host().ChooseRange(QStringLiteral("Select an Age Range"), labels, range));
    // The picks were start 4 and end 2; they come back reordered as CRange(2, 4).
    EXPECT_EQ(range, CRange(2, 4));
}

TEST_F(ReportDlgRangeTest, CancelLeavesTheRange)
{
    CRange range; // nothing chosen yet: no end to preselect
    WhenRangeDialogShows([](CRangeDlg &dialog) {
        // A current row of -1 means the end list has nothing selected.
        EXPECT_EQ(dialog.EndList()->currentRow(), -1);
        dialog.reject();
    });
    EXPECT_FALSE(window->Host().ChooseRange(QStringLiteral("Select an Age Range"), labels, range));
    // After a rejected dialog, ChooseRange returns false and the range still equals a default
    // CRange.
    EXPECT_EQ(range, CRange());
}
