#include "reports/tabulation/ZipCodeMapper.h"

#include "common/KelvoError.h"
#include "common/TextList.h"
#include "common/UserNotifier.h"
#include "output/AutomationScript.h"
#include "output/VbScriptFile.h"
#include "report/ReportHost.h"
#include "survey/SurveyBase.h"

#include <QFile>

const char *const CZipCodeMapper::kMapProgramId = "MapPoint.Application";
const char *const CZipCodeMapper::kMissingMapProgram = "You Must Have Microsoft MapPoint Installed";

namespace {

// Keeps what the map script has to say instead of showing it, so that a script that could not
// be written fails the computation with that message.
class CKeptMessages : public IUserNotifier
{
public:
    void ShowMessage(const QString &text, const QString &) override { texts.append(text); }
    bool AskYesNo(const QString &, const QString &) override { return false; }

    QStringList texts;
};

} // namespace

// ---- Mapper base ----

CZipCodeMapper::CZipCodeMapper(const CSurveyBase *survey, const CRespondentSet &base,
                               const CBaseLabelDisplay &bases)
    : CZipCodeReport(survey, base, bases)
{
    m_title = QStringLiteral("Zip Code Mapper");
}

bool CZipCodeMapper::ChooseTargets()
{
    if (!CReportBase::ChooseTargets())
        return false;
    if (m_targets.GetCount() > 0)
        m_media.AddFrom(m_targets, 0);
    return true;
}

void CZipCodeMapper::FillCells()
{
    CZipCodeReport::FillCells();
    ExportZipMap();
    // The window closes once this computation is over: the user sees the map, not the grid.
    GetHost().RequestClose();
}

void CZipCodeMapper::ExportZipMap()
{
    const QString csvPath = WriteZipCsv();
    try {
        WriteMapScript(csvPath);
    } catch (...) {
        // A run that fails leaves no data file behind, whatever stopped it.
        if (!m_exportedFiles.contains(csvPath))
            QFile::remove(csvPath);
        throw;
    }
}

QString CZipCodeMapper::WriteZipCsv()
{
    CTextList lines;
    lines.append(QStringLiteral("\"Zip\",\"Value\""));
    for (int row = 0; row < GetRowCount() && row < m_cells.GetRowCount(); ++row) {
        const int persons = static_cast<int>(m_cells.Cell(row, WeightedTargetColumn).GetValue());
        if (persons > 0)
            lines.append(m_cells.Cell(row, ZipColumn).GetText() + QLatin1Char(',') + QString::number(persons));
    }
    return WriteTempFile(QStringLiteral(".csv"), lines.LinesBytes(CTextList::CarriageReturnLineFeed));
}

void CZipCodeMapper::WriteMapScript(const QString &csvPath)
{
    QString baseText = m_bases.GetCaption();
    // A description too long for its box was replaced by a pointer to the base lines.
    if (baseText.contains(QLatin1String("Click Here")))
        baseText = QStringLiteral("Base Suppressed Due to Length");
    const QString legend = QLatin1Char('(') + baseText + QStringLiteral(") *AND* ") + GetLegendTarget();

    CKeptMessages told;
    CAutomationScript script(QLatin1String(kMapProgramId), QLatin1String(kMissingMapProgram), m_opener, &told);
    // The path and the legend enter the script as quoted strings, so that no name can end the
    // string and add statements of its own.
    script.AddLine(QStringLiteral("Set data = app.ActiveMap.DataSets.ImportData(") + QuoteVbsString(csvPath)
                   + QStringLiteral(", , geoCountryUnitedStates, geoDelimiterComma, geoImportFirstRowIsHeadings)"));
    script.AddLine(QStringLiteral("Set areaMap = data.DisplayDataMap"));
    script.AddLine(QStringLiteral("areaMap.LegendTitle = ") + QuoteVbsString(legend));
    script.AddLine(QStringLiteral("app.ActiveMap.DataSets.ZoomTo"));
    // Nothing here runs the script: the desktop opens the data file, and the script stays
    // beside it for a map program.
    script.Script().SetOpenedFile(csvPath);
    script.Script().SetQuiet(true);
    script.Finish();
    // A script that could not be written fails the run with the script's message (the file
    // and the system's reason), and its data file, named nowhere, goes with it.
    if (script.Script().FileName().isEmpty()) {
        QFile::remove(csvPath);
        throw CKelvoError(told.texts.join(QStringLiteral("\n\n")));
    }
    for (const QString &text : std::as_const(told.texts))
        GetHost().ShowMessage(text);
    m_exportedFiles << csvPath << script.Script().FileName();
    if (!script.RanOk()) {
        GetHost().ShowMessage(QStringLiteral("Nothing opened the map data file\n") + csvPath
                              + QStringLiteral("\n\nIts map script is\n") + script.Script().FileName());
    }
}

// ---- Media variant ----

CMediaZipCodeMapper::CMediaZipCodeMapper(const CSurveyBase *survey, const CRespondentSet &base,
                                         const CBaseLabelDisplay &bases)
    : CZipCodeMapper(survey, base, bases)
{
    m_title = QStringLiteral("Media Zip Code Mapper");
    m_options.SetFlags(CReportOptions::OfferCombos);
}

bool CMediaZipCodeMapper::ChooseMedia()
{
    if (!CReportBase::ChooseMedia())
        return false;
    const int combo = m_chosenCombos.isEmpty() ? -1 : static_cast<int>(m_chosenCombos.first());
    if (combo >= 0 && combo < m_combos.GetCount()) {
        m_media.Copy(m_combos.GetCombo(combo));
        m_mediaName = m_combos.GetName(combo);
    } else if (m_media.GetCount() > 0) {
        m_mediaName = m_media.GetName(0);
    }
    return true;
}

bool CMediaZipCodeMapper::ChooseTargets()
{
    return CReportBase::ChooseTargets();
}

void CMediaZipCodeMapper::SelectPrimaryRespondents()
{
    // The media set holds the base respondents in the audience of any chosen medium; no
    // target leaves nobody.
    m_survey->SelectAll(m_targets.Codes().mid(0, 1), false, m_mediaSet, m_targetSet);
}

QString CMediaZipCodeMapper::GetLegendTarget() const
{
    return m_mediaName + QStringLiteral(" *AND* ") + (m_targets.GetCount() > 0 ? m_targets.GetName(0) : QString());
}

// ---- Target variant ----

CTargetZipCodeMapper::CTargetZipCodeMapper(const CSurveyBase *survey, const CRespondentSet &base,
                                           const CBaseLabelDisplay &bases)
    : CZipCodeMapper(survey, base, bases)
{
    m_title = QStringLiteral("Target Zip Code Mapper");
}

QString CTargetZipCodeMapper::GetLegendTarget() const
{
    return m_media.GetCount() > 0 ? m_media.GetName(0) : QString();
}
