#pragma once

#include "reports/tabulation/ZipCodeReport.h"

#include <QString>
#include <QStringList>

class IExportOpener;

// The zip code report handed to a map program: each computation writes the weighted target
// persons of every zip code that has any into a comma-separated data file in the temporary
// folder, writes the script that has the map program import the file and draw it beside it,
// hands the data file to the desktop and asks the window to close. When nothing opens the data
// file, a message names it and the script. When either file cannot be written the computation
// fails with a message that names the file and the system's reason, and leaves neither file.
class CZipCodeMapper : public CZipCodeReport
{
public:
    CZipCodeMapper(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);

    // The zip rows, then the map export, then the request to close the window.
    void FillCells() override;
    int GetTargetArity() override { return 1; }
    // One target; on OK it is appended to the primary items.
    bool ChooseTargets() override;

    // What the map shows of the base, after "*AND*" in the map's legend.
    virtual QString GetLegendTarget() const = 0;
    // Writes the data file and the map script.
    virtual void ExportZipMap();
    // Writes `"Zip","Value"` and then "zip,persons" for every row with a whole person or more
    // of the target, lines ending in a carriage return and a line feed, to a new temporary
    // ".csv" file; returns its path. Raises "Could not save to ", the path and the system's
    // reason when it cannot.
    virtual QString WriteZipCsv();
    // Writes the map script that imports the data file, and hands the data file to the desktop.
    // When the script cannot be written the data file is removed and the script's message
    // (the file, the system's reason and advice on the temporary folder) raised.
    virtual void WriteMapScript(const QString &csvPath);
    // The data files and scripts the computations wrote, each data file before its script.
    const QStringList &ExportedFiles() const { return m_exportedFiles; }

    // The opener the data file goes to; null (the default) is the program's.
    void SetExportOpener(IExportOpener *opener) { m_opener = opener; }

    static const char *const kMapProgramId;
    static const char *const kMissingMapProgram;

private:
    IExportOpener *m_opener = nullptr;
    QStringList m_exportedFiles;
};

// Persons of the first target among the base respondents in the audience of the chosen medium,
// or of the members of the first chosen combo, which the map then names.
class CMediaZipCodeMapper : public CZipCodeMapper
{
public:
    CMediaZipCodeMapper(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);

    // The media choice with the user combos offered; a chosen combo puts its members in the
    // place of the media.
    bool ChooseMedia() override;
    // The target choice alone: the target is not a primary item here.
    bool ChooseTargets() override;
    // The base respondents in the audience of any chosen medium who have the first target.
    void SelectPrimaryRespondents() override;
    // The medium or combo "*AND*" the target.
    QString GetLegendTarget() const override;

    QString MediaName() const { return m_mediaName; }

private:
    QString m_mediaName;
};

// Persons of the first target among the base respondents.
class CTargetZipCodeMapper : public CZipCodeMapper
{
public:
    CTargetZipCodeMapper(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);

    // Nothing to ask: the target choice makes the one primary item.
    bool ChooseMedia() override { return true; }
    // The first primary item, which is the chosen target.
    QString GetLegendTarget() const override;
};
