/*
 * Builds the Combo Builder net reach report: each accepted media selection becomes a group of a
 * net reach listing, and that listing is rebuilt over the target audience whenever the grid is
 * counted or filled. The media selection reads and writes a group file in the survey folder,
 * chosen by SelectGroupFile. A later group file starts as a copy of the one before it, and the
 * files are deleted with the report. PrepareCompute updates the listing's combos and lays out the
 * columns before FillCells writes one grid row per listing row.
 */
#include "reports/planning/ComboNetReachReport.h"

#include "common/PlainFile.h"
#include "common/SaveFile.h"
#include "report/ReportSelections.h"
#include "selection/ComboFile.h"

#include <QFile>

CComboNetReachReport::CComboNetReachReport(const CSurveyBase *survey, const CRespondentSet &base,
                                           const CBaseLabelDisplay &bases)
    : CReportBase(survey, base, bases)
{
    m_title = QStringLiteral("Combo Builder -- Net Media Reach Report");
    // The rows stay in listing order.
    m_cells.SetSortAfterCompute(false);
    m_pages.RemoveAll();
    m_pages.AddPage(QStringLiteral("Total Combined Net Reach Cume Ratings"), 0, 0);
    m_pages.AddPage(QStringLiteral("Total Combined Net Reach Most Often Ratings"), 0, CPageList::MostOftenPage);
    m_groupFolder = SurveyFolder();
    // Sets m_groupFile before anything reads it; group 0 is never seeded from another file.
    SelectGroupFile(0);
    // Combos are offered with the media; no graphs and no report options.
    m_options.SetFlags(CReportOptions::OfferCombos);
}

CComboNetReachReport::~CComboNetReachReport()
{
    DeleteGroupFiles();
}

// ---- Group files ----

QString CComboNetReachReport::GroupFileName(int n) const
{
    return CDataFileNameSet::Media().GetName(-1) + QString::number(n);
}

QString CComboNetReachReport::CurrentGroupFilePath() const
{
    return m_groupFolder + m_groupFile;
}

bool CComboNetReachReport::NeedsGroupFileSeed(int n) const
{
    // This checks the current path, not file n's own, so SelectGroupFile must set m_groupFile to
    // file n before calling it.
    return n > 0 && !QFile::exists(CurrentGroupFilePath());
}

void CComboNetReachReport::SeedGroupFile(int n)
{
    const QString source = m_groupFolder + GroupFileName(n - 1);
    QByteArray text;
    const KPlainFile::EResult read = KPlainFile::ReadWhole(source, text, ComboFile::kMaxFileSize);
    // With no earlier file there is nothing to copy, and no message is shown.
    if (read == KPlainFile::EResult::Missing)
        return;
    // The report goes on without the copy: its combos then start empty, and the user knows why.
    QString reason;
    if (read == KPlainFile::EResult::Refused)
        GetHost().ShowMessage(QStringLiteral("Could not read ") + source);
    else if (!KSave::TryWriteWhole(CurrentGroupFilePath(), text, &reason))
        GetHost().ShowMessage(KSave::CouldNotSaveTo(CurrentGroupFilePath(), reason));
}

void CComboNetReachReport::DeleteGroupFiles()
{
    for (int n = 0;; ++n) {
        const QString path = m_groupFolder + GroupFileName(n);
        // Stops at the first gap or the first file that cannot be removed, so any file numbered
        // after either stays on disk.
        if (!QFile::exists(path) || !KSave::Remove(path))
            return;
    }
}

void CComboNetReachReport::SelectGroupFile(int n)
{
    m_groupFile = GroupFileName(n);
    if (NeedsGroupFileSeed(n))
        SeedGroupFile(n);
}

void CComboNetReachReport::MediaSelectionFileName(QString &out)
{
    out = m_groupFile;
}

// ---- Choices ----

bool CComboNetReachReport::ChooseMedia()
{
    CMediaGroupSet groups;
    do {
        // The selection reads the combos again; the groups chosen so far follow them.
        const QStringList combosBefore = m_combos.Names();
        // A cancel or a refused group returns here, which drops the groups built so far in this
        // call and leaves m_listing as it was.
        if (!CReportBase::ChooseMedia() || !AcceptsChosenGroup())
            return false;
        // The moves between the combo names before and after this selection are applied to the
        // groups already built, so their combos follow the reread combo list.
        groups.MoveCombos(ComboMovesBetween(combosBefore, m_combos.Names()));
        groups.AddGroup(m_media, m_chosenCombos);
    } while (AskMoreMedia());
    // The listing is replaced only once the user answers No, and then with every group chosen in
    // this call.
    m_listing.ClearGroups();
    m_listing.SetGroups(groups);
    return true;
}

bool CComboNetReachReport::AskMoreMedia()
{
    return GetHost().AskYesNo(QString::fromLatin1(kMoreMediaQuestion));
}

bool CComboNetReachReport::AcceptsChosenGroup()
{
    return true;
}

// ---- Computation ----

CNetReachContext CComboNetReachReport::BuildListing() const
{
    CNetReachContext context(m_survey, m_targetSet, m_pages.PageHas(CPageList::MostOftenPage), &m_combos);
    m_listing.Build(context);
    return context;
}

int CComboNetReachReport::GetRowCount() const
{
    // Builds the whole listing on each call just to count its rows, so the count follows the
    // current page and combos.
    return static_cast<int>(BuildListing().rows.size());
}

void CComboNetReachReport::PrepareCompute()
{
    // The page's row count and cells list the combos as the Combo Builder last saved them.
    m_listing.MoveCombos(RefreshCombos());
    const bool mostOften = m_pages.PageHas(CPageList::MostOftenPage);
    // Each header has two lines; the leading newline of the Media header puts it on the second
    // line with the others.
    const QString measure = mostOften ? QStringLiteral("Most Often\n") : QStringLiteral("Cume\n");
    m_columns.clear();
    m_columns.append(CColumnItem(0.25, QStringLiteral("\nMedia"), 0, false));
    m_columns.append(CColumnItem(0.1, measure + QStringLiteral("Persons"), 1, false));
    m_columns.append(CColumnItem(0.1, measure + QStringLiteral("Rating"), 1, false));
    m_columns.append(CColumnItem(0.18, 1));
}

void CComboNetReachReport::FillCells()
{
    ComputeBaseTotals();
    CNetReachContext context = BuildListing();
    ArrangeRows(context.rows);
    int row = 0;
    for (const CNamedListItem &item : std::as_const(context.rows)) {
        // Stops once the grid has no more rows, even if the listing has more.
        if (row >= m_cells.GetRowCount())
            break;
        if (item.IsFlagSet()) {
            m_cells.AddLabelRow(row, 0, item.GetName());
            continue;
        }
        m_cells.Cell(row, 0).SetValue(item.GetName(), row, false);
        // The item's id carries its persons and its value its rating, which columns 2 and 3 both
        // show.
        m_cells.Cell(row, 1).SetValue(QStringLiteral("%5.0f"), item.GetId(), true);
        m_cells.Cell(row, 2).SetValue(QStringLiteral("%3.1f"), item.GetValue(), true);
        m_cells.Cell(row, 3).SetValue(QStringLiteral("%3.1f"), item.GetValue(), true);
        ++row;
    }
}

void CComboNetReachReport::ArrangeRows(CNamedListItemArray &) {}

// ---- Texts ----

void CComboNetReachReport::GetSelectionLines(QStringList &out)
{
    out.append(QStringLiteral("Target:\t") + (m_targets.GetCount() > 0 ? m_targets.GetName(0) : QString()));
}

void CComboNetReachReport::GetExtraFootnote(QString &out)
{
    GetBasedOnFootnote(out);
}

int CComboNetReachReport::GetGraphTableRows(int)
{
    return 0;
}
