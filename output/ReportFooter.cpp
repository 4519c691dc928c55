/*
 * Assembles a report page's footer lines from the report's options, survey header, footnote and
 * outside ratings. The two-argument BuildLines only fetches the row media kinds and passes them to
 * the three-argument one. JoinMeasureLabels and JoinNameList format the label and name pieces with
 * blanks and line breaks.
 */
#include "output/ReportFooter.h"

#include "common/Constants.h"
#include "common/TextHelpers.h"
#include "report/ReportBase.h"
#include "survey/AudienceMeasureLabel.h"
#include "survey/SurveyHeader.h"

QStringList CReportFooter::BuildLines(CReportBase &report, const QString &noticeFooter)
{
    QList<int> kinds;
    report.GetRowItemKinds(kinds);
    return BuildLines(report, kinds, noticeFooter);
}

QStringList CReportFooter::BuildLines(CReportBase &report, const QList<int> &kinds, const QString &noticeFooter)
{
    QStringList lines;
    auto addIfNotEmpty = [&lines](const QString &text) {
        if (!text.isEmpty())
            lines.append(text);
    };

    CSurveyHeader info;
    report.GetSurveyInfo(info);
    const CReportOptions &options = report.Options();
    addIfNotEmpty(options.GetText(4));

    QString closingNote;
    if (!info.headerLine3.isEmpty()) {
        closingNote = info.headerLine3 + QLatin1Char('\n');
        if (!info.headerLine4.isEmpty())
            closingNote += info.headerLine4;
    }

    QString measures;
    if (options.HasFlag(CReportOptions::JoinMeasureLabels))
        measures = JoinMeasureLabels(info, kinds, false) + QLatin1Char('\n') + JoinMeasureLabels(info, kinds, true);
    else
        measures = JoinMeasureLabels(info, kinds, report.Pages().PageHas(CPageList::MostOftenPage));
    addIfNotEmpty(measures);

    QString footnote;
    report.GetExtraFootnote(footnote);
    // This line is appended even when empty, so an empty footnote still takes a line.
    lines.append(UpperLatin1(footnote));
    if (report.HasPdMedia())
        lines.append(QString(KConst::PdNote));
    lines.append(noticeFooter);

    if (report.Pages().PageHas(CPageList::OutsideRatingsPage)) {
        lines.append(QString());
        const CThirdPartyData &ratings = report.ThirdParty();
        if (ratings.HasAverageNote(true))
            addIfNotEmpty(JoinNameList(ratings.Descriptions()));
    }
    addIfNotEmpty(closingNote);
    return lines;
}

QString CReportFooter::JoinMeasureLabels(const CSurveyHeader &info, const QList<int> &kinds, bool mostOften)
{
    // A survey whose own texts already name a measure does not get its label again.
    const QString title = info.Texts().join(QLatin1Char('\n'));
    QString result;
    int added = 0;
    for (int kind : kinds) {
        const QString label = AudienceMeasureLabel(title, kind, mostOften);
        // A label already contained in the text so far, even as part of a longer label, is skipped
        // and not counted.
        if (label.isEmpty() || result.contains(label))
            continue;
        if (added == 3)
            result += QLatin1Char('\n');
        result += label + QLatin1Char(' ');
        ++added;
    }
    return result;
}

QString CReportFooter::JoinNameList(const QStringList &names)
{
    QString text;
    for (int i = 0; i < names.size(); ++i) {
        text += names[i] + QLatin1Char(' ');
        // Breaks come at indexes 0, 7 and 14, so nine names break after the first and after the
        // eighth.
        if (i % 7 == 0)
            text += QLatin1Char('\n');
    }
    return text;
}
