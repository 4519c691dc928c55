/*
 * Turns the composition report into an adjusted one for a single radio station. The constructor
 * swaps the inherited pages for two pages flagged as outside-ratings pages and titled after the
 * rating service. ChooseMedia takes the medium from media of type 1, and ChooseTargets offers the
 * demographic items that PrepareTargetItems lets through. ComputeRows lets the base class build
 * m_table, then replaces each row's media persons with the value GetAdjustedValue gives and
 * recomputes the rating from it, dropping any row whose adjusted persons exceed its target
 * persons.
 */
#include "reports/audience/MixinCompositionReport.h"

#include "common/NumericHelpers.h"
#include "report/ReportSelections.h"
#include "survey/SurveyBase.h"

CMixinCompositionReport::CMixinCompositionReport(const CSurveyBase *survey, const CRespondentSet &base,
                                                 const CBaseLabelDisplay &bases)
    : CCompositionReport(survey, base, bases)
{
    QString service;
    GetRatingServiceName(service);
    m_title = service + QStringLiteral(" Composition Reports");
    // The inherited pages are cleared first, so the report shows only the two adjusted pages added
    // below.
    m_pages.RemoveAll();
    m_pages.AddPage(QStringLiteral("Adjusted ") + service + QStringLiteral(" Cume Statistical Report"), 0,
                    CPageList::OutsideRatingsPage);
    m_pages.AddPage(QStringLiteral("Adjusted ") + service + QStringLiteral(" Cume Audience Chart"), 0,
                    CPageList::OutsideRatingsPage);
}

CMixinCompositionReport::~CMixinCompositionReport() = default;

bool CMixinCompositionReport::ChooseMedia()
{
    // The radio stations become the media candidates, whose first code the adjustment of a
    // binary data set counts station positions from.
    QString name;
    QList<uint> codes;
    // A cancelled choice returns false and leaves the medium alone. An accepted choice with no
    // codes still returns true but keeps the previous name and codes.
    if (!ChooseMediaOfType(1, &name, &codes))
        return false;
    if (!codes.isEmpty()) {
        m_mediumCodes = codes;
        m_mediumName = name;
    }
    return true;
}

void CMixinCompositionReport::PrepareTargetItems()
{
    CItemList demographics;
    m_survey->DemographicItems(demographics);
    m_targetCandidates.RemoveAll();
    for (int i = 0; i < demographics.GetCount(); ++i) {
        if (!demographics.GetName(i).toUpper().contains(QLatin1String("PAST 7-DAY CUME RADIO--")))
            m_targetCandidates.AddFrom(demographics, i);
    }
}

bool CMixinCompositionReport::ChooseTargets()
{
    // The candidates are rebuilt before the request points at them, so the dialog always offers
    // the survey's current demographic items.
    PrepareTargetItems();
    QString fileName;
    TargetSelectionFileName(fileName);
    CSelectionRequest request;
    request.mode = CSelectionRequest::Targets;
    request.candidates = &m_targetCandidates;
    request.arity = GetTargetArity();
    // The targets are demographics the adjusted rows are computed for: the highlight
    // medium's reach and index beside them would answer another question.
    request.enableMediaColumns = false;
    // The remembered choice is shared with the reports that offer every demographic item.
    CItemList demographics;
    m_survey->DemographicItems(demographics);
    CSelectionReply reply;
    // The full demographic list is passed with the filtered candidates. A cancelled selection
    // returns false and leaves m_targets as it was.
    if (!RunRememberedSelection(request, fileName, reply, &demographics))
        return false;
    m_targets = reply.chosen;
    return true;
}

void CMixinCompositionReport::GetHeadingInfo(QStringList &out)
{
    GetMediaHeading(out);
}

void CMixinCompositionReport::ComputeRows()
{
    // The base class fills m_table from the survey first; the loop below only reads and filters
    // those rows.
    CCompositionReport::ComputeRows();
    CCompositionTable kept;
    for (int row = 0; row < m_table.GetRowCount(); ++row) {
        const double targetPersons = m_table.GetValue(CCompositionTable::TargetPersons, row);
        const double adjusted =
            GetAdjustedValue(0, m_table.GetValue(CCompositionTable::MediaPersons, row), false, 0);
        // For example, with 1000 target persons an adjusted 1200 drops the row, while an adjusted
        // 250 keeps it with a rating of 25.0.
        if (adjusted > targetPersons)
            continue;
        kept.AppendRow(m_table, row);
        const int last = kept.GetRowCount() - 1;
        kept.SetValue(CCompositionTable::MediaPersons, last, adjusted);
        kept.SetValue(CCompositionTable::Rating, last, Quotient(adjusted, targetPersons) * 100.0);
    }
    // The kept rows replace the whole table, so dropped targets vanish from the cells and the
    // chart alike.
    m_table.CopyFrom(kept);
}
