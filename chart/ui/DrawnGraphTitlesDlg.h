#pragma once

#include "chart/GraphWindowBase.h"
#include "chart/TitleFrameStyle.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

// "Graph Titles" of the program's own drawn graphs: the four titles' texts (only when the
// window shows one graph), their frames and the direction of the side titles. OK applies
// everything to every graph; Cancel changes nothing (only the title fonts, which their own
// button sets at once).
class CDrawnGraphTitlesDlg : public QDialog
{
    Q_OBJECT
public:
    // Directions of the side titles, as their boxes list them.
    enum EDirection { Up = 0, Down = 1 };

    explicit CDrawnGraphTitlesDlg(const CReportGraphList &graphs, QWidget *parent = nullptr);

    // "Down" unless the label's text turns by 90 degrees (reading upwards).
    static int GetDirection(const CTextLabel &label);
    // Down turns the text by 270 degrees, Up by 90.
    static void SetDirection(int direction, CTextLabel &label);
    // The controls of a title placement (CGraphTitleSet::EPlacement).
    QComboBox *GetFrameBox(int placement) const { return m_frames[placement]; }
    QLineEdit *GetTitleEdit(int placement) const { return m_edits[placement]; }
    QComboBox *GetDirectionBox(int placement) const;
    CGraphWindowBase *GetGraphWindow(int i) const;
    // A new frame of the kind chosen in the placement's frame box.
    CTitleFrameStyle *MakeFrame(int placement) const;

    // "Change Title Fonts": the font chosen goes to every graph's titles at once.
    void ChangeTitleFonts();
    void accept() override;

private:
    CGraphTitleSet *FirstTitles() const;

    CReportGraphList m_graphs;
    QLineEdit *m_edits[CGraphTitleSet::kCount] = {};
    QComboBox *m_frames[CGraphTitleSet::kCount] = {};
    QComboBox *m_leftDirection = nullptr;
    QComboBox *m_rightDirection = nullptr;
};
