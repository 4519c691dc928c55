#include "reports/planning/RfSettings.h"

#include "common/KelvoError.h"
#include "common/SettingsLineStream.h"
#include "report/ReportHost.h"
#include "reports/planning/RfMediaItemList.h"
#include "reports/planning/RfScheduleEdit.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

bool AllFinite(const QList<double> &values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

} // namespace

CRfSettings::CRfSettings(const QString &folder) : m_path(folder + QStringLiteral("settings.frq"))
{
}

void CRfSettings::Write(const CRfMediaItemList &items, const CCostPointObjective &costPoint) const
{
    QStringList names;
    QList<int> ads;
    QList<double> costs;
    QList<int> exposures;
    for (int i = 0; i < items.GetCount(); ++i) {
        const CRfScheduleLine &line = items.GetAt(i)->GetLine();
        names.append(line.GetName());
        ads.append(line.GetAds());
        costs.append(line.GetCostPerAd());
        exposures.append(line.GetExposureIndex());
    }
    CSettingsLineStream lines;
    lines.PutDouble(GetVersion());
    lines.PutInt(costPoint.IsEnabled() ? 1 : 0);
    lines.PutDouble(costPoint.GetCurrent());
    lines.PutStringArray(names);
    lines.PutIntArray(ads);
    lines.PutDoubleArray(costs);
    lines.PutIntArray(exposures);
    lines.WriteLines(m_path);
}

void CRfSettings::Read(CRfMediaItemList &items, CCostPointObjective &costPoint, IReportHost &host) const
{
    CSettingsLineStream lines;
    try {
        // Whether the file is there is what its open found: a file another run saves just
        // after that is still no file to this one.
        if (!lines.ReadLinesIfPresent(m_path, CTextList::KeepCase, true))
            return;
    } catch (const CKelvoError &) {
        // A file that is there but cannot be read is the user's schedule all the same.
        host.ShowMessage(UnreadableScheduleText(m_path));
        return;
    }
    try {
        // Every line is as Write writes it, or the file is damaged: each number line wholly a
        // number, each count followed by its lines, and the last line ended.
        if (!lines.EndedInLineBreak())
            throw CKelvoError(QStringLiteral("The schedule ends inside a line"));
        lines.SetStrictNumbers(true);
        const double version = lines.GetDouble();
        if (version > GetVersion()) {
            host.ShowMessage(QStringLiteral("Newer settings file found.\nPlease upgrade Kelvo; for now, this report "
                                            "will run with the default settings"));
            return;
        }
        Apply(lines, items, costPoint);
    } catch (const CKelvoError &) {
        host.ShowMessage(UnreadableScheduleText(m_path));
    }
}

QString UnreadableScheduleText(const QString &path)
{
    return QStringLiteral("The saved schedule ") + path
        + QStringLiteral(" could not be read.\nThe report will run with the default settings");
}

void CRfSettings::Apply(CSettingsLineStream &lines, CRfMediaItemList &items, CCostPointObjective &costPoint) const
{
    const bool enabled = lines.GetInt() != 0;
    const double objective = lines.GetDouble();
    QStringList names;
    QList<int> ads;
    QList<double> costs;
    QList<int> exposures;
    lines.GetStringArray(names);
    lines.GetIntArray(ads);
    lines.GetDoubleArray(costs);
    lines.GetIntArray(exposures);
    const qsizetype count = names.size();
    if (ads.size() != count || costs.size() != count || exposures.size() != count)
        throw CKelvoError(QStringLiteral("The lists of the schedule differ in length"));
    if (!lines.AtEnd())
        throw CKelvoError(QStringLiteral("The schedule goes on after its lists"));
    if (!std::isfinite(objective) || !AllFinite(costs))
        throw CKelvoError(QStringLiteral("The schedule holds a number that is not finite"));

    costPoint.SetEnabled(enabled);
    // Set twice, so that the previous objective is the same and the ratio 1.
    costPoint.SetCurrent(std::max(objective, 0.0));
    costPoint.SetCurrent(std::max(objective, 0.0));

    QHash<QString, int> rows;
    for (int i = 0; i < items.GetCount(); ++i)
        rows.insert(items.GetAt(i)->GetLine().GetName(), i);
    for (qsizetype i = 0; i < count; ++i) {
        const auto row = rows.constFind(names[i]);
        if (row == rows.cend())
            continue;
        CRfMediaItem &item = *items.GetAt(*row);
        CRfScheduleLine &line = item.GetLine();
        line.SetCostPoint(costPoint);
        line.SetAds(BoundScheduleAds(item, ads[i]));
        line.SetCostPerAd(std::max(costs[i], 1.0));
        line.SetExposureIndex(UsesExposureIndex(item) ? std::clamp(exposures[i], 1, 100) : exposures[i]);
    }
}
