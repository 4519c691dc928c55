/*
 * Lists a folder's surveys by matching each survey extension in turn, turns a list index back into
 * a file path, and describes one survey file. ListSurveyFiles must run first, because
 * ResolveSurveyPath reads the folder and titles it stores. Describe is static and shares no state:
 * it tries this program's loader first and falls back to the sibling-format reader.
 */
#include "survey/SurveyDiscovery.h"

#include "common/KelvoError.h"
#include "survey/SurveyInfo.h"
#include "survey/SurveyPath.h"
#include "survey/SurveySummary.h"

#include <QFileInfo>

CSurveyDiscovery::CSurveyDiscovery()
{
    // Titles are kept without their extension, so ResolveSurveyPath can append each extension
    // itself.
    m_titles.SetStripExtension(true);
}

const QStringList &CSurveyDiscovery::ListSurveyFiles(const QString &folder)
{
    m_folder = folder;
    // An empty folder stays empty; any other folder gets a trailing separator, so the pattern
    // reads folder, separator, "*", extension.
    if (!m_folder.isEmpty() && !m_folder.endsWith(kPathSeparator))
        m_folder += kPathSeparator;
    m_titles.clear();
    for (const QString &extension : SurveyExtensions())
        m_titles.AddMatching(m_folder + QLatin1Char('*') + extension);
    return m_titles;
}

void CSurveyDiscovery::ResolveSurveyPath(int index, CSurveyFileLocator &record) const
{
    record.dataFolder = m_folder;
    // The folder is set even for a bad index, but surveyPath keeps whatever it held before.
    if (index < 0 || index >= m_titles.size()) {
        record.listIndex = -1;
        return;
    }
    record.listIndex = index;
    const QString title = m_titles.at(index);
    // The own format wins when both files exist; the sibling path is set without checking that it
    // exists.
    const QString own = ResolvePathCase(m_folder + title + SurveyExtensions().at(0));
    if (QFileInfo(own).isFile())
        record.surveyPath.SetPath(own);
    else
        record.surveyPath.SetPath(ResolvePathCase(m_folder + title + SurveyExtensions().at(1)));
}

QString CSurveyDiscovery::Describe(const QString &path, bool &native)
{
    const auto join = [](const QString &a, const QString &b, const QString &c, const QString &d) {
        return a + QLatin1Char('\n') + b + QLatin1Char('\n') + c + QLatin1Char('\n') + d;
    };
    CSurveySummary summary;
    bool ownFormat = false;
    // A sibling-format file is never handed to our loader, whatever its folder names contain.
    const bool sibling = path.endsWith(SurveyExtensions().at(1), Qt::CaseInsensitive);
    try {
        // The short-circuit keeps sibling files out of LoadFromSurvey; a false return falls
        // through to CSurveyInfo as a non-native survey.
        ownFormat = !sibling && summary.LoadFromSurvey(path);
    } catch (const CKelvoError &) {
        // A file of our format that cannot be read (damaged, or gone since the listing).
        native = true;
        return UnreadableText();
    }
    if (ownFormat) {
        native = true;
        return join(summary.GetHeaderLine1(), summary.GetHeaderLine2(), summary.GetHeaderLine3or4(0),
                    summary.GetHeaderLine3or4(1));
    }
    native = false;
    CSurveyInfo info(path);
    if (!info.IsValid())
        return UnreadableText();
    return join(info.GetInfoLine1(), info.GetInfoLine2(), info.GetInfoLine3or4(0), info.GetInfoLine3or4(1));
}
