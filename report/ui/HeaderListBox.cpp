/*
 * Shows a report heading in a list widget whose items carry empty text and serve only as rows.
 * ResetLines sets the row count, and the delegate draws row i by calling DrawLine, which places
 * the pieces from LinePieces(i). SetHeading copies the heading and makes its number of selection
 * lines plus 3 rows. SetSurveyFile stores the survey path and summary and leaves one row. Mouse
 * presses and double clicks are swallowed, so no row is ever selected.
 */
#include "report/ui/HeaderListBox.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextOption>

namespace {

// Paints each item as its heading line and measures it at the box font's line height.
class CHeaderLineDelegate : public QStyledItemDelegate
{
public:
    // The box is both the delegate's QObject parent and the object it draws through.
    explicit CHeaderLineDelegate(CHeaderListBox *box) : QStyledItemDelegate(box), m_box(box) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The item's own text is ignored; the row index alone decides what is drawn.
        m_box->DrawLine(*painter, option.rect, index.row());
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        // Rows are one line of the box font tall, even if the widget's font is later changed.
        return QSize(option.rect.width(), QFontMetrics(m_box->BoxFont()).height());
    }

private:
    CHeaderListBox *m_box;
};

} // namespace

CHeaderListBox::CHeaderListBox(QWidget *parent) : QListWidget(parent)
{
    // A 14-pixel Arial font, also set on the widget so that the rows and the widget measure text
    // alike.
    m_font = QFont(QStringLiteral("Arial"));
    m_font.setPixelSize(14);
    m_font.setWeight(QFont::Normal);
    setFont(m_font);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    // The delegate is parented to the box, so it is deleted with the box.
    setItemDelegate(new CHeaderLineDelegate(this));
}

CHeaderListBox::~CHeaderListBox() = default;

void CHeaderListBox::SetHeading(const CReportHeading &heading)
{
    m_heading.Assign(heading);
    // Three rows besides the selections: with 2 selection lines, row 0 is the survey, 1 the
    // period, 2 and 3 the selections, and 4 the heading lines.
    ResetLines(m_heading.GetSelectionLineCount() + 3);
}

void CHeaderListBox::SetSurveyFile(const QString &path)
{
    // Read first, so that a file that cannot be read changes nothing.
    CSurveySummary summary;
    const bool read = summary.LoadFromSurvey(path);
    m_surveyFile = path;
    m_summary = summary;
    m_hasSurveySummary = read;
    ResetLines(1);
}

bool CHeaderListBox::HasSurveyFile() const
{
    return !m_surveyFile.isEmpty() && m_hasSurveySummary;
}

QRect CHeaderListBox::GetTextRect() const
{
    return viewport()->rect().adjusted(5, 0, -5, 0);
}

void CHeaderListBox::ResetLines(int count)
{
    // The old items are deleted, and each new row is an empty string because painting depends only
    // on the row index.
    clear();
    for (int i = 0; i < count; ++i)
        addItem(QString());
    viewport()->update();
}

QList<CHeaderListBox::CLinePiece> CHeaderListBox::LinePieces(int line) const
{
    const int selections = m_heading.GetSelectionLineCount();
    if (line == 0)
        return {{QStringLiteral("SURVEY: ") + m_heading.GetSurveyMarket(), Qt::AlignLeft},
                {m_heading.GetGenderLabel(), Qt::AlignHCenter}};
    if (line == 1)
        return {{QStringLiteral("PERIOD: ") + m_heading.GetSurveyPeriod(), Qt::AlignLeft}};
    if (line >= 2 && line < selections + 2)
        return {{QString(8, QLatin1Char(' ')) + m_heading.GetSelectionLine(line - 2), Qt::AlignLeft}};
    if (line == selections + 2)
        return {{m_heading.GetHeadingLine(0), Qt::AlignLeft},
                {m_heading.GetHeadingLine(1), Qt::AlignHCenter},
                {m_heading.GetHeadingLine(2), Qt::AlignRight}};
    // Rows past the heading-lines row draw nothing.
    return {};
}

void CHeaderListBox::DrawLine(QPainter &painter, const QRect &itemRect, int line) const
{
    // The same 5-pixel side insets as GetTextRect, but taken from the row's own rectangle.
    const QRect area(itemRect.left() + 5, itemRect.top(), itemRect.width() - 10, itemRect.height());
    painter.save();
    painter.setFont(m_font);
    painter.setPen(palette().color(QPalette::Text));
    const QFontMetrics metrics(m_font);
    // All pieces are drawn into the same full-width area, and only their alignments separate them;
    // because they do not wrap, long pieces can run over each other.
    for (const CLinePiece &piece : LinePieces(line)) {
        if (piece.text.isEmpty())
            continue;
        QTextOption option(piece.align | Qt::AlignVCenter);
        option.setWrapMode(QTextOption::NoWrap);
        // Tab stops every 8 average character widths.
        option.setTabStopDistance(8 * metrics.averageCharWidth());
        painter.drawText(QRectF(area), piece.text, option);
    }
    painter.restore();
}

// The base handler is not called, so a press changes neither the current item nor the selection.
void CHeaderListBox::mousePressEvent(QMouseEvent *event)
{
    // The box takes no selection.
    event->accept();
}

void CHeaderListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}
