/*
 * Answers a report's questions to the user on behalf of a report window. Each question goes to the
 * dialogs object when one was given; otherwise a window-modal dialog over the window asks it, and
 * messages and yes/no questions go to the notifier. A dialog's answer is written to the caller's
 * reply only on OK, and false or -1 means the user declined. The progress and busy windows live
 * here, and grid rows, caption area, close and recompute requests are passed through to the
 * window.
 */
#include "window/ui/ReportDlgHost.h"

#include "common/UserNotifier.h"
#include "common/ui/BusyAnimationDlg.h"
#include "common/ui/ProgressDlg.h"
#include "common/ui/RangeDlg.h"
#include "common/ui/TitleRoom.h"
#include "common/ui/TextPromptDlg.h"
#include "window/ui/ReportDlg.h"
#include "window/ui/ReportDlgOutput.h"
#include "selection/ui/QueryResultsDlg.h"
#include "selection/MediaOrder.h"
#include "selection/ui/RespondentBaseDlg.h"
#include "report/ui/AdCampaignSettingsDlg.h"
#include "report/ui/CostPointDlg.h"
#include "report/ui/ReportGrid.h"
#include "selection/ui/SmallSelectionDialogs.h"
#include "report/ui/SelectionRequestRunner.h"
#include "report/ui/SpotsDlg.h"
#include "report/ui/ZarnDataDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QVBoxLayout>
#include <QItemSelectionModel>
#include <QMetaObject>

CReportDlgHost::CReportDlgHost(CReportDlg &window, IUserNotifier &notifier, IReportHost *dialogs)
    : m_window(window), m_notifier(notifier), m_dialogs(dialogs)
{
}

CReportDlgHost::~CReportDlgHost() = default;

bool CReportDlgHost::RunSelection(const CSelectionRequest &request, CSelectionReply &reply)
{
    if (m_dialogs)
        return m_dialogs->RunSelection(request, reply);
    // The selection request runs with the window as the parent of its dialogs.
    return RunSelectionRequest(request, reply, &m_window);
}

bool CReportDlgHost::EditRespondentBase(const CSurveyBase &survey, CRespondentSet &base,
                                        CBaseLabelDisplay &description, bool allowZipBases)
{
    if (m_dialogs)
        return m_dialogs->EditRespondentBase(survey, base, description, allowZipBases);
    return SelectRespondentBase(&survey, base, description, allowZipBases, &m_window);
}

bool CReportDlgHost::PromptText(const QString &caption, QString &text)
{
    if (m_dialogs)
        return m_dialogs->PromptText(caption, text);
    CTextPromptDlg dialog(&m_window);
    dialog.SetCaption(caption);
    dialog.setWindowModality(Qt::WindowModal);
    // On Cancel the caller's text is left untouched.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    text = dialog.GetText();
    return true;
}

int CReportDlgHost::ChooseFromList(const QString &caption, const QStringList &names)
{
    if (m_dialogs)
        return m_dialogs->ChooseFromList(caption, names);
    // An empty list answers -1, as Cancel does, without showing anything.
    if (names.isEmpty())
        return -1;
    QDialog dialog(&m_window);
    dialog.setObjectName(QStringLiteral("listChoiceDialog"));
    dialog.setWindowTitle(caption);
    auto *choices = new QComboBox(&dialog);
    choices->setObjectName(QStringLiteral("choices"));
    choices->addItems(names);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(choices);
    layout->addWidget(buttons);
    dialog.setWindowModality(Qt::WindowModal);
    KWindow::KeepTitleRoom(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    // The index into names; the combo box starts on the first name, so OK without a change answers
    // 0.
    return choices->currentIndex();
}

bool CReportDlgHost::ChooseRange(const QString &caption, const QStringList &labels, CRange &range)
{
    if (m_dialogs)
        return m_dialogs->ChooseRange(caption, labels, range);
    CRangeDlg dialog(caption, &m_window, &m_notifier);
    dialog.SetLabels(labels);
    // The dialog preselects by the texts its two lists show.
    QStringList starts, ends;
    CRangeDlg::SplitRangeLabels(labels, starts, ends);
    // QStringList::value gives an empty text for an index outside the list, e.g. a start of 5 with
    // three starts, rather than failing.
    dialog.SetInitialLabels(starts.value(range.GetStart()), ends.value(range.GetEnd()));
    dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    range = dialog.GetRange();
    return true;
}

void CReportDlgHost::ShowItemList(const QString &caption, const QStringList &names)
{
    if (m_dialogs) {
        m_dialogs->ShowItemList(caption, names);
        return;
    }
    CQueryResultsDlg dialog(&m_window, &m_notifier);
    dialog.SetCaption(caption);
    dialog.SetSelectable(false);
    dialog.AddNames(names);
    dialog.setWindowModality(Qt::WindowModal);
    // The result is not read; the list is only shown.
    dialog.exec();
}

bool CReportDlgHost::EditScheduleRow(const CScheduleRowRequest &request, CScheduleRowReply &reply)
{
    if (m_dialogs)
        return m_dialogs->EditScheduleRow(request, reply);
    CReportGrid *grid = m_window.Grid();
    QItemSelectionModel *selection = grid ? grid->selectionModel() : nullptr;
    const QItemSelection before = selection ? selection->selection() : QItemSelection();
    // The row being edited is selected while the dialog is up; the earlier selection, saved just
    // above, is put back afterwards whatever the user chose.
    if (selection && request.gridRow >= 0)
        selection->select(grid->model()->index(request.gridRow, 0),
                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);

    CSpotsDlg dialog(request, &m_window, &m_notifier);
    dialog.setWindowModality(Qt::WindowModal);
    // Without a grid the dialog is placed against the window itself.
    const QWidget *rows = grid ? grid->viewport() : static_cast<QWidget *>(&m_window);
    // clickY is local to rows; mapToGlobal turns it into a screen y, e.g. 40 in a viewport whose
    // top is at screen y 300 gives 340. The line height comes from the same widget.
    dialog.PlaceAt(rows->mapToGlobal(QPoint(0, request.clickY)).y(), rows->fontMetrics().height());
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (selection)
        selection->select(before, QItemSelectionModel::ClearAndSelect);
    if (accepted)
        reply = dialog.GetTexts();
    return accepted;
}

bool CReportDlgHost::ChooseCostPointObjective(CCostPointReply &reply)
{
    if (m_dialogs)
        return m_dialogs->ChooseCostPointObjective(reply);
    CCostPointDlg dialog(&m_window);
    dialog.setWindowModality(Qt::WindowModal);
    const int result = dialog.exec();
    // The dialog's result has three outcomes: Cancelled declines, ApplyToAll sets applyToAll, and
    // any other result is an OK for this item alone.
    if (result == CCostPointDlg::Cancelled)
        return false;
    reply.objective = dialog.GetObjective();
    reply.applyToAll = result == CCostPointDlg::ApplyToAll;
    return true;
}

bool CReportDlgHost::EditZarnData(const CZarnDataRequest &request, CZarnDataReply &reply)
{
    if (m_dialogs)
        return m_dialogs->EditZarnData(request, reply);
    CZarnDataDlg dialog(request, &m_window, &m_notifier);
    dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    reply = dialog.GetValues();
    return true;
}

bool CReportDlgHost::EditCampaignSettings(const CCalculatorValues &request, CCalculatorValues &reply)
{
    if (m_dialogs)
        return m_dialogs->EditCampaignSettings(request, reply);
    CAdCampaignSettingsDlg dialog(request, KReportDlgOutput::HelpOpener(), &m_window, &m_notifier);
    dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.GetValues(reply);
    return true;
}

int CReportDlgHost::ChooseFirstMedia(const QString &first, const QString &second, CSelectionRequest::Mode items)
{
    if (m_dialogs)
        return m_dialogs->ChooseFirstMedia(first, second, items);
    CFirstMediaDlg dialog(first, second, items == CSelectionRequest::Targets, &m_window);
    dialog.setWindowModality(Qt::WindowModal);
    // -1 for Cancel, 1 when the second choice was taken, otherwise 0.
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    return dialog.WasSecondChosen() ? 1 : 0;
}

bool CReportDlgHost::ChooseOrder(const QStringList &names, QList<uint> &order, CSelectionRequest::Mode items)
{
    if (m_dialogs)
        return m_dialogs->ChooseOrder(names, order, items);
    CMediaOrderDlg dialog(&m_window, &m_notifier);
    dialog.SetItemsAreTargets(items == CSelectionRequest::Targets);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.SetMediaNames(names);
    if (dialog.exec() == QDialog::Accepted) {
        order = dialog.GetOrder();
        return true;
    }
    // A rejected dialog still counts when the user asked for the original order; the order is then
    // CMediaOrder::Original for the number of names.
    if (!dialog.WasOriginalOrderChosen())
        return false;
    order = CMediaOrder::Original(int(names.size()));
    return true;
}

void CReportDlgHost::ShowMessage(const QString &text)
{
    if (m_dialogs)
        m_dialogs->ShowMessage(text);
    else
        m_notifier.ShowMessage(text);
}

bool CReportDlgHost::AskYesNo(const QString &text)
{
    return m_dialogs ? m_dialogs->AskYesNo(text) : m_notifier.AskYesNo(text);
}

void CReportDlgHost::BeginProgress(const QString &text, int steps)
{
    if (m_dialogs) {
        m_dialogs->BeginProgress(text, steps);
        return;
    }
    // The old progress window is destroyed before the new one is made, so two never show at once.
    m_progress.reset();
    m_progress = std::make_unique<CProgressDlg>(text, 0, steps, &m_window);
}

void CReportDlgHost::StepProgress()
{
    // Without a dialogs object, a step with no progress window open does nothing.
    if (m_dialogs)
        m_dialogs->StepProgress();
    else if (m_progress)
        m_progress->StepIt();
}

void CReportDlgHost::EndProgress()
{
    if (m_dialogs)
        m_dialogs->EndProgress();
    else
        m_progress.reset();
}

// Counts nested calls in m_busyDepth: Begin, Begin, End, End makes the busy window at the first
// call and destroys it at the last.
void CReportDlgHost::BeginBusy()
{
    if (m_dialogs) {
        m_dialogs->BeginBusy();
        return;
    }
    // Nested computations share the one busy window.
    if (m_busyDepth++ == 0)
        m_busy = std::make_unique<CBusyAnimationDlg>(QStringLiteral("Computing..."),
                                                     CBusyAnimationDlg::ComputingAnimation, &m_window);
}

void CReportDlgHost::EndBusy()
{
    if (m_dialogs) {
        m_dialogs->EndBusy();
        return;
    }
    // An EndBusy with no matching BeginBusy leaves the depth at 0 instead of going negative.
    if (m_busyDepth > 0 && --m_busyDepth == 0)
        m_busy.reset();
}

QList<int> CReportDlgHost::GetGridRows(bool selectedOnly) const
{
    return m_window.GridTableRows(selectedOnly);
}

const ICaptionArea *CReportDlgHost::GetCaptionArea() const
{
    return m_window.CaptionArea();
}

// The exit command is queued on the window's event loop and runs through RunCommand, so an error
// it raises is shown there.
void CReportDlgHost::RequestClose()
{
    // The report may ask from inside its own computation: the window closes once that is over.
    QMetaObject::invokeMethod(&m_window, [window = &m_window] { window->RunCommand(CReportDlgBase::ExitButton); },
                              Qt::QueuedConnection);
}

void CReportDlgHost::RequestRecompute()
{
    // Unlike a close request, the recompute runs at once, inside the caller's call.
    m_window.RunCommand(CReportController::CmdRecompute);
}
