/*
 * Paints and fills the colour and pattern combo boxes, whose entries carry no text. CPatternCombo
 * passes every paint request to the drawing function its owner set, as an SDrawItem. Requests for
 * the open list come through CPatternDelegate, and requests for the closed box come from
 * paintEvent. CPatternItem supplies the usual drawing for colours and patterns and fills the lists
 * with empty entries. A combo with no drawing function paints only its frame and arrow.
 */
#include "chart/ui/PatternItem.h"

#include "chartlib/ChartColors.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace {

// Entries of the drop-down list, painted by the combo's drawing function.
class CPatternDelegate : public QStyledItemDelegate
{
public:
    // Parented to the combo, so Qt deletes it together with the combo.
    explicit CPatternDelegate(CPatternCombo *combo) : QStyledItemDelegate(combo), m_combo(combo) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        SDrawItem record;
        record.painter = painter;
        record.rect = option.rect;
        record.item = index.row();
        // The selected state is passed on so pattern entries can draw in the highlight colours.
        record.selected = option.state & QStyle::State_Selected;
        record.palette = option.palette;
        // save and restore keep pen and brush changes made by the drawing function out of the list
        // view's own painting.
        painter->save();
        m_combo->DrawItem(record);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return QSize(60, 18); }

private:
    CPatternCombo *m_combo;
};

} // namespace

// ---- Painting the entries ----

void CPatternItem::DrawColorItem(const SDrawItem &record, int current) const
{
    if (!record.painter)
        return;
    // A real entry is used directly. For -1, the closed box with nothing chosen, the current chart
    // colour index is mapped to its list entry, and an index the list lacks paints nothing.
    const int entry = record.item >= 0 ? record.item : KChartColor::ListEntryOfIndex(current);
    if (entry < 0 || entry >= KChartColor::kListSize)
        return;
    record.painter->fillRect(record.rect, KChartColor::ListEntryColor(entry));
}

void CPatternItem::DrawPatternItem(const SDrawItem &record, int current) const
{
    QPainter *painter = record.painter;
    if (!painter)
        return;
    const QColor back = record.palette.color(record.selected ? QPalette::Highlight : QPalette::Base);
    const QColor text = record.palette.color(record.selected ? QPalette::HighlightedText : QPalette::Text);
    painter->fillRect(record.rect, back);
    const int pattern = record.item >= 0 ? record.item : current;
    if (pattern < 0 || pattern >= KChartColor::kPatternCount)
        return;
    // The inset leaves a margin inside the item: a 60 by 18 entry gets a 55 by 13 box, starting 2
    // pixels in.
    const QRect box = record.rect.adjusted(2, 2, -3, -3);
    QPainterPath path;
    path.addRect(box);
    if (pattern == KChartColor::PatternSolid)
        painter->fillPath(path, Qt::black);
    else if (pattern == KChartColor::PatternWhite)
        painter->fillPath(path, Qt::white);
    else
        KChartColor::FillPattern(*painter, path, text, pattern, 5.0, back);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(box);
}

// ---- Filling the lists ----

void CPatternItem::AddEmptyItems(QComboBox *combo, int n) const
{
    // A combo box selects the first entry it gets; these lists start with none selected.
    const QSignalBlocker quiet(combo);
    const int selected = combo->currentIndex();
    for (int i = 0; i < n; ++i)
        combo->addItem(QString());
    // The previous selection, -1 for a new combo, is restored while signals are blocked, so
    // filling never emits a change.
    combo->setCurrentIndex(selected);
}

void CPatternItem::FillColorList(QComboBox *combo) const
{
    AddEmptyItems(combo, KChartColor::kListSize);
}

void CPatternItem::FillPatternList(QComboBox *combo) const
{
    AddEmptyItems(combo, KChartColor::kPatternCount);
}

int CPatternItem::GetChosenColor(const QComboBox *combo) const
{
    return KChartColor::IndexOfListEntry(combo->currentIndex());
}

// ---- The combo box ----

CPatternCombo::CPatternCombo(QWidget *parent) : QComboBox(parent)
{
    setItemDelegate(new CPatternDelegate(this));
    setMaxVisibleItems(12);
    // Starts with no entry chosen; AddEmptyItems keeps it that way when the list is filled.
    setCurrentIndex(-1);
}

void CPatternCombo::DrawItem(const SDrawItem &record) const
{
    if (m_draw)
        m_draw(record);
}

QSize CPatternCombo::sizeHint() const
{
    return QSize(90, QComboBox::sizeHint().height());
}

void CPatternCombo::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Text and icon are cleared so the style draws only the frame and arrow, and the drawing
    // function fills the edit field.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // A disabled combo shows no colour or pattern.
    if (!isEnabled())
        return;
    SDrawItem record;
    record.painter = &painter;
    // The edit field is shrunk by one pixel on each side so the drawing stays inside the frame.
    record.rect = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this)
                      .adjusted(1, 1, -1, -1);
    record.item = currentIndex();
    record.palette = palette();
    painter.save();
    DrawItem(record);
    painter.restore();
}
