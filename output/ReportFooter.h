#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class CReportBase;
struct CSurveyHeader;

// The lines printed at the bottom of every page of a report, and the pieces they are made of.
class CReportFooter
{
public:
    // In order: option text 4; the measure labels of the report's media kinds (cume, or most
    // often on a most-often page; both lines when the report joins them); the extra footnote
    // upper-cased; the PD notice when the report has such media; the notice footer; on a
    // page that uses outside ratings, an empty line and the names of an averaged data set;
    // last the survey's closing note (header lines 3 and 4). Empty texts are left out except
    // the footnote and the notice footer.
    // The media kinds are those of the report's rows (GetRowItemKinds).
    static QStringList BuildLines(CReportBase &report, const QString &noticeFooter);
    // The same with the media kinds given.
    static QStringList BuildLines(CReportBase &report, const QList<int> &kinds, const QString &noticeFooter);

    // The distinct measure labels of the media kinds, each followed by a blank, with a line
    // break before the fourth one.
    static QString JoinMeasureLabels(const CSurveyHeader &info, const QList<int> &kinds, bool mostOften);
    // The names each followed by a blank, with a line break after the first and then after
    // every seventh more.
    static QString JoinNameList(const QStringList &names);
};
