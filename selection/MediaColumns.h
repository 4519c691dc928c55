#pragma once

#include <QList>
#include <QStringList>

class CItemList;
class CRespondentSet;
class CSurveyBase;

// The two live columns beside every target while a highlight medium is set: the medium's reach
// within the target ("Cume", in percent) and the target's index for the medium. The first
// target of the list serves as the total against which indexes are taken.
class CMediaColumns
{
public:
    // Sex codes restricting the columns: the survey items of all adults, men and women.
    enum Sex { Total = 0, Male = 1, Female = 2 };

    // The texts for every target; mediaCodes are the highlight's cume item codes, turned into
    // most-often codes when cume is false.
    void Compute(const CSurveyBase &survey, const CRespondentSet &base, const CItemList &targets,
                 const QList<uint> &mediaCodes, int sexCode, bool cume);

    const QStringList &CumeTexts() const { return m_cume; }
    const QStringList &IndexTexts() const { return m_index; }

    // The sex code of an entry of the sex box ("MALE", "FEMALE", "TOTAL").
    static int SexCodeForEntry(int entry);

private:
    QStringList m_cume;
    QStringList m_index;
};
