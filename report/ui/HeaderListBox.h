#pragma once

#include "report/ReportHeading.h"
#include "survey/SurveySummary.h"

#include <QFont>
#include <QList>
#include <QListWidget>
#include <QString>

// A read-only list box that shows a report's heading line by line: the survey with the
// gender, the period, each selection line, and the heading lines across the last line. It
// takes no selection and no clicks.
class CHeaderListBox : public QListWidget
{
    Q_OBJECT
public:
    // One piece of text of a line, placed in the line's text area by its alignment.
    struct CLinePiece
    {
        QString text;
        Qt::Alignment align;
        bool operator==(const CLinePiece &other) const = default;
    };

    explicit CHeaderListBox(QWidget *parent = nullptr);
    ~CHeaderListBox() override;

    // Copies the heading and makes one line per item: survey, period, each selection line,
    // the heading lines.
    virtual void SetHeading(const CReportHeading &heading);
    // Reads the header texts of the survey file at the path and leaves one line. A file that
    // cannot be read raises CKelvoError and leaves the box as it was.
    virtual void SetSurveyFile(const QString &path);
    // True when a survey file is set and its header texts were read.
    virtual bool HasSurveyFile() const;
    // The visible area less 5 pixels on the left and on the right.
    virtual QRect GetTextRect() const;

    const CReportHeading &Heading() const { return m_heading; }
    const CSurveySummary &SurveySummary() const { return m_summary; }
    QString SurveyFile() const { return m_surveyFile; }
    const QFont &BoxFont() const { return m_font; }

    // What line i shows: "SURVEY: " and the market with the gender centred; "PERIOD: " and
    // the period; each selection line after eight blanks; last the heading lines 0, 1 and 2
    // left, centred and right (a missing one empty).
    QList<CLinePiece> LinePieces(int line) const;
    // Draws line i into the rectangle (only its left and right edges are narrowed).
    void DrawLine(QPainter &painter, const QRect &itemRect, int line) const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

    // Empties the list and adds that many empty lines.
    void ResetLines(int count);

    CReportHeading m_heading;

private:
    bool m_hasSurveySummary = false;
    QFont m_font;
    CSurveySummary m_summary;
    QString m_surveyFile;
};
