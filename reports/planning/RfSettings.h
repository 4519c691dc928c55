#pragma once

#include <QString>

class CCostPointObjective;
class CRfMediaItemList;
class CSettingsLineStream;
class IReportHost;

// The schedule a survey's reach-and-frequency report remembers: every row's ads, cost per ad
// and exposure index, by medium name, and the cost-per-point objective, in "settings.frq" of
// the survey's data folder. One value a line, in the C locale:
//   version ("%f", 3.000000), objective enabled ("%d"), objective ("%f"),
//   then the names, the ads ("%d"), the costs per ad ("%f") and the exposure indexes ("%d"),
//   each a count line followed by its elements.
class CRfSettings
{
public:
    // folder: the survey's data folder, with its trailing separator.
    explicit CRfSettings(const QString &folder);

    QString GetPath() const { return m_path; }
    // The version written, and the highest read.
    static double GetVersion() { return 3.0; }

    // Replaces the file, whole or not at all; raises "Could not save to " and the path when it
    // cannot be written.
    void Write(const CRfMediaItemList &items, const CCostPointObjective &costPoint) const;
    // Applies the file to the rows and the objective, if there is a file. A newer file, or one
    // that cannot be opened or read as a schedule, is named to the user through the host and
    // changes nothing; a missing file is passed over in silence. A file reads as a schedule
    // only when it is laid out as Write lays it out: every number line wholly a number, every
    // count followed by its lines and nothing after the last list, the last line ended by its
    // line break. The file itself is only ever replaced by Write, which runs after the user
    // changed the schedule.
    void Read(CRfMediaItemList &items, CCostPointObjective &costPoint, IReportHost &host) const;
    // Applies the lines after the version line: the objective (enabled flag and value, set so
    // that its ratio is 1), then each row named in the file, matched by its exact name (of two
    // rows of one name, the later). Values are bounded as the row edit bounds them: ads 1 .. the
    // kind's bound, cost per ad at least 1, exposure index 1 .. 100 for the kinds that use one;
    // the objective at least 0. Raises, changing nothing, when the lines end before their counts
    // do, a count is negative, the four counts differ, lines follow the last list or a number
    // is not finite.
    void Apply(CSettingsLineStream &lines, CRfMediaItemList &items, CCostPointObjective &costPoint) const;

private:
    QString m_path;
};

// "The saved schedule <path> could not be read." and that the report runs on its defaults.
QString UnreadableScheduleText(const QString &path);
