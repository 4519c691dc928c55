#include "reports/planning/ZarnReachFrequencyReport.h"

#include "common/KelvoError.h"
#include "common/NumericHelpers.h"
#include "common/Numbers.h"
#include "common/PathName.h"
#include "common/SettingsLineStream.h"
#include "common/TextList.h"
#include "report/ReportHost.h"
#include "reports/planning/RfScheduleEdit.h"
#include "reports/planning/RfSettings.h"
#include "survey/SurveyBase.h"


#include <algorithm>

namespace {

const char kScheduleVersion[] = "1.0";
const char kScheduleExtension[] = ".zfr";
// The schedule of media not saved as a project, beside the Zarn parameters: a name that no
// project's schedule can have, since theirs end in ".zfr".
const char kUnnamedSchedule[] = "schedule.zarn";

} // namespace

CZarnReachFrequencyReport::CZarnReachFrequencyReport(const CSurveyBase *survey, const CRespondentSet &base,
                                                     const CBaseLabelDisplay &bases)
    : CReachFrequencyReport(survey, base, bases)
{
    m_options.SetFlags(CReportOptions::CanSave);
    m_items.SetFixedAds(1);
    LoadProjectList();

    // The plain report's columns up to the cume rating stay, the ads column at this report's
    // width; the Zarn columns follow.
    m_columns.resize(CumeRatingColumn() + 1);
    m_columns[AdsColumn()] = CColumnItem(GetAdsColumnWidth(), QStringLiteral("\n# of\nAds"), 1, false);
    const auto column = [this](double width, const char *head) {
        m_columns.append(CColumnItem(width, QLatin1String(head), 1, false));
    };
    column(0.05, "\nCume\nIndex");
    column(0.05, "\nCume\nZarn");
    column(0.05, "User\nMedia\nRating");
    column(0.07, "\n\nReach");
    column(0.05, "\n\nFreq");
    column(0.05, "\n\nCPP");
    column(0.05, "\nZarn\nCPM");
}

// ---- Choices ----

bool CZarnReachFrequencyReport::ChooseMedia()
{
    if (!ChooseProject())
        return false;
    if (!m_projects.IsLoaded())
        TakeStoredRates();
    m_items.RemoveAll();
    QStringList dropped;
    for (int i = 0; i < m_media.GetCount();) {
        if (AddRowForMedium(i)) {
            ++i;
            continue;
        }
        dropped.append(m_media.GetName(i));
        m_media.RemoveAt(i);
        if (i < m_rates.size())
            m_rates.removeAt(i);
        if (i < m_ratings.size())
            m_ratings.removeAt(i);
    }
    if (!dropped.isEmpty())
        GetHost().ShowMessage(QStringLiteral("These media cannot be scheduled and are left out:\n\t")
                              + dropped.join(QStringLiteral("\n\t")));
    return true;
}

void CZarnReachFrequencyReport::TakeStoredRates()
{
    try {
        if (!m_params.Load())
            return;
    } catch (const CKelvoError &e) {
        GetHost().ShowMessage(e.text());
        return;
    }
    for (int i = 0; i < m_media.GetCount() && i < m_rates.size() && i < m_ratings.size(); ++i) {
        const int stored = m_params.IndexOf(m_media.GetName(i));
        if (stored < 0)
            continue;
        m_rates[i] = m_params.Rates().value(stored);
        m_ratings[i] = m_params.Ratings().value(stored);
    }
}

bool CZarnReachFrequencyReport::AddRowForMedium(int i)
{
    const int kind = m_survey->MediaType(static_cast<int>(m_media.GetCode(i)));
    CRfMediaItem *item = m_items.Add(kind, m_media.GetName(i), m_costPoint, CreateCurveModel(kind));
    if (!item)
        return false;
    if (i < m_rates.size()) {
        CRfScheduleLine &line = item->GetLine();
        line.SetName(m_media.GetName(i));
        line.SetCostPerAd(m_rates[i]);
    }
    return true;
}

bool CZarnReachFrequencyReport::ChooseTargets()
{
    LoadSchedule();
    m_title = QStringLiteral("Zarn Reach and Frequency");
    if (!m_projectName.isEmpty())
        m_title += QStringLiteral(" -- ") + m_projectName;
    // The page's heading names the report as its title does.
    m_pages.RemoveAll();
    m_pages.AddPage(m_title, 0, 0);
    // A project just loaded brought its target; the next target choice is asked again.
    if (m_projects.IsLoaded()) {
        m_projects.SetLoaded(false);
        return true;
    }
    return CReportBase::ChooseTargets();
}

void CZarnReachFrequencyReport::MediaSelectionFileName(QString &out)
{
    CReportBase::MediaSelectionFileName(out);
}

// ---- Projects and the schedule file ----

void CZarnReachFrequencyReport::OnSave()
{
    SaveProject();
    SaveSchedule();
}

void CZarnReachFrequencyReport::SaveSettings()
{
    SaveSchedule();
}

QString CZarnReachFrequencyReport::GetSchedulePath()
{
    // The project name is one the project list accepted (a saved name was checked, a loaded
    // one was listed), so the file stays in the survey's folder.
    if (m_projectName.isEmpty())
        return ResolvePathCase(SurveyFolder() + QLatin1String(kUnnamedSchedule));
    return ResolvePathCase(SurveyFolder() + m_projectName + QLatin1String(kScheduleExtension));
}

void CZarnReachFrequencyReport::SaveSchedule()
{
    CTextList lines;
    lines.append(QLatin1String(kScheduleVersion));
    for (int row = 0; row < m_items.GetCount(); ++row) {
        const CRfScheduleLine &line = m_items.GetAt(row)->GetLine();
        lines.append(line.GetName());
        lines.append(KNum::Format("%d", line.GetAds()));
    }
    const QString path = GetSchedulePath();
    if (path == m_unreadSchedule)
        return;
    try {
        lines.WriteLines(path);
    } catch (const CKelvoError &e) {
        GetHost().ShowMessage(e.text());
    }
}

void CZarnReachFrequencyReport::LoadSchedule()
{
    const QString path = GetSchedulePath();
    m_unreadSchedule.clear();
    CTextList lines;
    bool laidOut = false;
    try {
        if (!lines.ReadLinesIfPresent(path, CTextList::KeepCase, true))
            return;
        // As SaveSchedule writes it: the version, then a name and a whole number of ads for
        // each row, the last line ended. Anything else (a file cut short, say) changes nothing.
        laidOut = lines.EndedInLineBreak() && !lines.isEmpty() && lines.first() == QLatin1String(kScheduleVersion)
                  && lines.size() % 2 == 1;
    } catch (const CKelvoError &) {
        // There, but not readable as a file: told below as a damaged one.
    }
    QList<int> ads;
    for (qsizetype k = 2; laidOut && k < lines.size(); k += 2) {
        int count = 0;
        laidOut = CSettingsLineStream::ReadWholeInt(lines.at(k), count);
        ads.append(count);
    }
    if (!laidOut) {
        m_unreadSchedule = path;
        GetHost().ShowMessage(UnreadableScheduleText(path));
        return;
    }
    for (qsizetype k = 1; k < lines.size(); k += 2)
        SetAdsByName(lines.at(k), ads.at(k / 2));
}

void CZarnReachFrequencyReport::SetAdsByName(const QString &name, int ads)
{
    for (int row = 0; row < m_items.GetCount(); ++row) {
        CRfMediaItem &item = *m_items.GetAt(row);
        if (item.GetLine().GetName() == name) {
            item.GetLine().SetAds(BoundScheduleAds(item, ads));
            return;
        }
    }
}

// ---- Editing a row ----

bool CZarnReachFrequencyReport::EditSpots(int row, int)
{
    CRfMediaItem *item = m_items.GetAt(row);
    if (!item || row >= m_media.GetCount())
        return false;
    CRfScheduleLine &line = item->GetLine();
    CZarnDataRequest request;
    request.mediaName = line.GetName();
    request.cost = line.GetCostPerAd();
    request.rating = m_ratings.value(row);
    request.ads = line.GetAds();
    request.showAds = true;
    CZarnDataReply reply;
    if (!GetHost().EditZarnData(request, reply))
        return false;
    // The user changed the schedule: it may now replace a file that could not be read.
    m_unreadSchedule.clear();
    line.SetAds(BoundScheduleAds(*item, reply.ads));
    line.SetCostPerAd(reply.cost);
    TakeRowRates();
    m_ratings[row] = reply.rating;
    StoreProjectParams();
    return true;
}

bool CZarnReachFrequencyReport::ApplyCostPoint()
{
    if (!CReachFrequencyReport::ApplyCostPoint())
        return false;
    // As after a row edit, the rows' costs per ad are the media's spot rates.
    TakeRowRates();
    StoreProjectParams();
    return true;
}

double CZarnReachFrequencyReport::CostPerAdForObjective(int row, const CRfMediaItem &item, double objective)
{
    // A rated row's CPP is its cost per ad over the user rating.
    if (HasUserRating(row))
        return objective * m_ratings.value(row);
    return CReachFrequencyReport::CostPerAdForObjective(row, item, objective);
}

void CZarnReachFrequencyReport::ResetSchedule()
{
    // Every row as a new choice of the medium starts without stored values: one ad at the
    // default rate and rating, stored so that a new report on the media shows the same.
    m_costPoint.Reset();
    ResetProjectParams();
    m_items.RemoveAll();
    for (int i = 0; i < m_media.GetCount(); ++i)
        AddRowForMedium(i);
    m_unreadSchedule.clear();
    StoreProjectParams();
}

void CZarnReachFrequencyReport::TakeRowRates()
{
    const qsizetype count = m_media.GetCount();
    m_rates.resize(count, m_params.DefaultRate());
    m_ratings.resize(count, m_params.DefaultRating());
    for (int row = 0; row < m_items.GetCount() && row < count; ++row)
        m_rates[row] = m_items.GetAt(row)->GetLine().GetCostPerAd();
}

// ---- The page ----

void CZarnReachFrequencyReport::ComputeZarnRow(CProjectRow &out, int row, const CRfMediaItem &item)
{
    ComputeProjectRow(m_targetSet, {m_media.GetCode(row)}, item.GetLine().GetCostPerAd(), m_ratings.value(row), out);
}

void CZarnReachFrequencyReport::FillRowCells(int row, const CRfMediaItem &item)
{
    CReachFrequencyReport::FillRowCells(row, item);
    CProjectRow values;
    ComputeZarnRow(values, row, item);
    const auto number = [this, row](int column, const char *format, double value) {
        m_cells.Cell(row, column).SetValue(QLatin1String(format), value, true);
    };
    const double rating = m_ratings.value(row);
    const double costPerAd = item.GetLine().GetCostPerAd();
    // A rated row's points are the user's: its reach stays within them and its frequency is
    // those points over the persons reached. A row without a rating keeps the model's figures.
    if (HasUserRating(row)) {
        const double grp = RowGrp(row, item);
        const double reach = std::min(item.GetReach(), grp);
        number(ReachColumn(), "%3.1f%%", reach);
        number(FrequencyColumn(), "%3.1f", Quotient(grp, reach));
    }
    number(CumeRatingColumn(), "%3.1f", values.cume.targetPercent);
    number(CumeZarnColumn(), "%3.1f", values.cume.weightedRating);
    number(UserRatingColumn(), "%3.1f", rating);
    number(ZarnCpmColumn(), "%3.2f", values.cume.efficiency);
    // The GRP's place holds the cume index here.
    number(GrpColumn(), "%3.0f", values.cume.index);
    number(CppColumn(), "%3.2f", rating != 0.0 ? costPerAd / rating : 0.0);
}

void CZarnReachFrequencyReport::SummaryText(int firstRow, const CRfScheduleTotals &totals)
{
    SSummary summary = ScheduleReach(totals);
    summary.grp = 0.0;
    double cppSum = 0.0;
    double cpmSum = 0.0;
    int rated = 0;
    for (int row = 0; row < m_items.GetCount(); ++row) {
        summary.grp += RowGrp(row, *m_items.GetAt(row));
        if (HasUserRating(row)) {
            cppSum += m_cells.Cell(row, CppColumn()).GetValue();
            cpmSum += m_cells.Cell(row, ZarnCpmColumn()).GetValue();
            ++rated;
        }
    }
    summary.impressions = summary.grp * m_targetPersons * 0.01;
    KeepReachWithinPoints(summary);
    // A row without a rating has no CPP or Zarn CPM of its own to average in.
    summary.cpp = rated > 0 ? cppSum / rated : 0.0;
    summary.cpm = rated > 0 ? cpmSum / rated : 0.0;
    WriteSummary(firstRow, summary);
    SetSummaryLine(firstRow + 8, QStringLiteral("Cost Per Thousand (Zarn CPM)"), QStringLiteral("%3.2f"),
                   summary.cpm);
}

bool CZarnReachFrequencyReport::HasUserRating(int row) const
{
    return m_ratings.value(row) > 0.0;
}

double CZarnReachFrequencyReport::RowGrp(int row, const CRfMediaItem &item) const
{
    return HasUserRating(row) ? m_ratings.value(row) * item.GetLine().GetAds() : item.GetGrp();
}

// ---- Columns: the Zarn columns sit between the cume rating and the reach ----

double CZarnReachFrequencyReport::GetAdsColumnWidth()
{
    return 0.05;
}
int CZarnReachFrequencyReport::GrpColumn()
{
    return CumeRatingColumn() + 1;
}
int CZarnReachFrequencyReport::CumeZarnColumn()
{
    return GrpColumn() + 1;
}
int CZarnReachFrequencyReport::UserRatingColumn()
{
    return CumeZarnColumn() + 1;
}
int CZarnReachFrequencyReport::ReachColumn()
{
    return UserRatingColumn() + 1;
}
int CZarnReachFrequencyReport::FrequencyColumn()
{
    return ReachColumn() + 1;
}
int CZarnReachFrequencyReport::CppColumn()
{
    return FrequencyColumn() + 1;
}
int CZarnReachFrequencyReport::ZarnCpmColumn()
{
    return CppColumn() + 1;
}
