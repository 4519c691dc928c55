#pragma once

#include <QList>
#include <QString>

// The audience of one medium (or combo) within the target: weighted persons, rating,
// composition, index and respondents. Every field starts at 0.
struct CAudienceMeasures
{
    // Weighted persons of the target in the medium's audience, truncated toward zero.
    int persons = 0;
    // Composition over the target's share of the base, times 100, truncated toward zero.
    int index = 0;
    // Unweighted respondents of the target in the audience.
    int respondents = 0;
    // Persons as a percent of the target's weighted persons.
    double rating = 0.0;
    // Persons as a percent of the medium's weighted persons in the base.
    double composition = 0.0;
};

// One line of a Ranker page: a medium or combo with its cume and most-often measures, or a
// text line (a line of a combo's definition).
struct CRankerRow
{
    QString name;
    // The survey item code of the row's medium; -1 for a combo, 0 for a text line.
    int code = 0;
    CAudienceMeasures cume;
    CAudienceMeasures mostOften;
    // Most-often persons as a percent of cume persons; 0 without cume persons.
    double conversionRatio = 0.0;

    void SetDataRow(bool dataRow) { m_dataRow = dataRow; }
    bool IsDataRow() const { return m_dataRow; }

private:
    bool m_dataRow = true;
};

using CRankerRowArray = QList<CRankerRow>;
