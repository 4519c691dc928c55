#pragma once

#include "report/ui/HeaderListBox.h"
#include "report/ui/LogoImage.h"

#include <QStringList>

// The description box at the top of a report window: the report, market and period, bases
// and selections in tab-aligned lines, with the brand title, the page title, the gender, the
// rating service line and the heading lines, and the user's logo at its right. A click lists
// the definitions of the combos the report uses. It paints its whole area itself and takes
// no keys.
class CReportInfoBox : public CHeaderListBox
{
    Q_OBJECT
public:
    explicit CReportInfoBox(QWidget *parent = nullptr);
    ~CReportInfoBox() override;

    virtual void GetComboLines(QStringList &out) const { out = m_comboLines; }
    virtual void SetComboLines(const QStringList &lines) { m_comboLines = lines; }
    // Copies the logo, then the heading. The report window calls it after every computation.
    virtual void SetHeadingAndLogo(const CReportHeading &heading, const CLogoImage &logo);
    // "Report:\t" and the title, a line break, "Market:\t" and the market, with " for " and
    // the period when there is a period.
    virtual void FormatReportLines(QString &out) const;
    // The text area (the visible area less 5 pixels left and right) and, unless the logo is
    // disabled, the logo's area at the right: the last quarter less 5 pixels on every side,
    // shrunk to the picture's proportions against its right edge. The text ends 5 pixels
    // left of the logo.
    virtual void GetLayout(QRect &textRect, QRect &logoRect) const;
    // "\n" and each selection line that is not empty.
    virtual void AppendSelectionLines(QString &text) const;
    virtual void AppendSelectionLine(int index, QString &text) const;
    // The heading lines from the rectangle's top: one centred; two, left and right on one
    // line; more, each in the same rectangle aligned left, centred, right in turn.
    virtual void DrawHeadingLines(QPainter &painter, const QRect &rect) const;

    // The text drawn below the first line's start: the report lines, the bases and the
    // selection lines.
    QString BodyText() const;
    // Whether the box has anything to paint: at least one selection or heading line.
    bool HasContent() const;
    // The alignment of heading line i of count lines.
    static Qt::Alignment HeadingLineAlignment(int i, int count);
    const CLogoImage &Logo() const { return m_logo; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyboardSearch(const QString &search) override;

    // Shows the lines in the view-only "Combo Breakdown" list.
    virtual void ShowComboBreakdown(const QStringList &lines);

private:
    QStringList m_comboLines;
    CLogoImage m_logo;
};
