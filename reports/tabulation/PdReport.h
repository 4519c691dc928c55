#pragma once

#include "common/TextList.h"
#include "report/ReportBase.h"

#include <QList>

// Projects the cume audience of radio stations: each chosen station's estimate comes from its
// own audience in the target and its overlaps with every other station that can be projected,
// weighted by the station's format. The report ranks the stations by projected rating, marks as
// many respondents as projected listeners as the estimate allows, and writes those marks and
// the projected persons of every station to two files of the user's "fmt" folder.
class CPdReport : public CReportBase
{
public:
    CPdReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);

    void FillCells() override;
    int GetRowCount() const override;
    // The stations that can be projected, any number of them.
    bool ChooseMedia() override;
    void GetSelectionLines(QStringList &out) override;
    void GetExtraFootnote(QString &out) override;
    // The base's, then the ranks of the sorted rows.
    void FinishCompute() override;
    void PrepareCompute() override;

    // Keeps among the media candidates those IsPdCandidate takes, in their order.
    virtual void FilterPdCandidates();
    // A radio station whose name carries its band, or one the survey marks for projection.
    virtual bool IsPdCandidate(int i);
    virtual int GetCandidateCount();
    // One blank line per adult of the survey, as long as the candidate list.
    virtual void InitProjectionLines(CTextList &lines);
    // The marks on the first page, the projected persons of every station on every page.
    virtual void WriteProjectionFiles(const CTextList &lines);
    // Weighted persons of the adults marked as projected listeners of chosen station k.
    virtual double GetProjectedPersons(int k);
    // The projected cume persons of chosen medium row; marks its listeners.
    virtual double ProjectCume(int row);
    // Marks respondents as listeners of chosen station k until their weights reach the value:
    // first the station's own audience in the base, then the base's weekday radio listeners.
    virtual void MarkListeners(int code, int k, double value);
    virtual double GetMostOftenPersons(int row);
    virtual double ComputePd(double persons, double factor, const QList<double> &overlaps,
                             const QList<int> &indexes, const QList<double> &others);
    virtual double EstimateOverlap(double factor, double overlap, int index, double other);
    // The weight of a station format, from the fourth number of its media line.
    virtual double GetFormatFactor(int fieldValue);
    // Persons of the target having item b and item a.
    virtual double GetPairPersons(int a, int b);
    // How much more likely listeners of h are found among those of a than in the base, x 100.
    virtual int GetConditionalIndex(int a, int h);

    const CTextList &ProjectionLines() const { return m_lines; }

    // The name of the item held by those who listened to no radio on an average weekday.
    static const QString kNonListenerItem;

protected:
    // The position of each all-adults respondent in the projection lines, by respondent number.
    int LineOf(int respondent) const;

    CRespondentSet m_allAdults;
    CTextList m_lines;
    // Written files that could not be, told once per computation.
    QString m_writeError;
};
