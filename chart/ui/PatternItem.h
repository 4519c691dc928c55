#pragma once

#include <QComboBox>
#include <QPalette>
#include <QRect>

#include <functional>

class QPainter;

// What an owner-drawn list asks to be painted: one entry of its list, or the closed box
// (item -1 when no entry is selected).
struct SDrawItem
{
    QPainter *painter = nullptr;
    QRect rect;
    int item = -1;
    bool selected = false;
    QPalette palette;
};

// The colour and pattern lists of the chart dialogs: it fills their combo boxes (whose
// entries carry no text) and paints their entries. Colour entries are the chart colour list
// (111 entries: entry i stands for chart colour index i below 16, i + 16 from there on);
// pattern entries are the eight fill patterns.
class CPatternItem
{
public:
    virtual ~CPatternItem() = default;

    // The entry's colour over the whole item. The closed box without a selected entry shows
    // the current chart colour index, and nothing when the list has no entry for it.
    virtual void DrawColorItem(const SDrawItem &record, int current) const;
    // The item in the highlight or window colour, then a box in the entry's pattern (the
    // current pattern for the closed box): solid black, solid white, or hatch lines in the
    // highlighted or normal text colour, outlined with the painter's pen.
    virtual void DrawPatternItem(const SDrawItem &record, int current) const;
    virtual void FillColorList(QComboBox *combo) const;
    virtual void FillPatternList(QComboBox *combo) const;
    // The chart colour index of the selected entry; -1 when none is selected.
    virtual int GetChosenColor(const QComboBox *combo) const;
    virtual void AddEmptyItems(QComboBox *combo, int n) const;
};

// A combo box whose entries and closed box are painted by a drawing function (a colour or
// pattern list of the chart dialogs).
class CPatternCombo : public QComboBox
{
    Q_OBJECT
public:
    using DrawFunction = std::function<void(const SDrawItem &)>;

    explicit CPatternCombo(QWidget *parent = nullptr);

    void SetDrawFunction(DrawFunction draw) { m_draw = std::move(draw); }
    void DrawItem(const SDrawItem &record) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DrawFunction m_draw;
};
