/*
 * Sets the titles of drawn graphs. The constructor builds one group per title placement and loads
 * the texts and side directions from the first graph. accept writes the texts to a single graph,
 * and the frames and directions to every graph that has a title set. The font button applies its
 * font to all graphs at once. Graphs are reached through GetGraphWindow, which yields null for any
 * entry that is not a drawn graph window, and each caller skips those.
 */
#include "chart/ui/DrawnGraphTitlesDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Each kind's position in this list is the index that MakeFrame hands to CTitleFrameStyle, so the
// order must follow that style numbering.
const char *const kFrameKinds[] = {"None", "Framed", "Drop Shadow", "Raised", "Lowered"};
// These are the escapements of the side titles' fonts. GetDirection treats only 900 as Up, so any
// other value, 0 included, reads as Down.
constexpr int kUpEscapement = 900;
constexpr int kDownEscapement = 2700;

} // namespace

CDrawnGraphTitlesDlg::CDrawnGraphTitlesDlg(const CReportGraphList &graphs, QWidget *parent)
    : QDialog(parent), m_graphs(graphs)
{
    setObjectName(QStringLiteral("drawnGraphTitlesDialog"));
    setWindowTitle(QStringLiteral("Graph Titles"));
    // Both arrays are indexed by placement, so their order has to follow CGraphTitleSet's
    // placement numbering, as do the groups laid out below.
    const QString names[CGraphTitleSet::kCount] = {QStringLiteral("top"), QStringLiteral("bottom"),
                                                   QStringLiteral("left"), QStringLiteral("right")};
    const QString captions[CGraphTitleSet::kCount] = {QStringLiteral("Top Title"), QStringLiteral("Bottom Title"),
                                                      QStringLiteral("Left"), QStringLiteral("Right")};
    auto *layout = new QGridLayout(this);
    QGroupBox *groups[CGraphTitleSet::kCount];
    for (int p = 0; p < CGraphTitleSet::kCount; ++p) {
        groups[p] = new QGroupBox(captions[p], this);
        auto *box = new QGridLayout(groups[p]);
        m_edits[p] = new QLineEdit(groups[p]);
        m_edits[p]->setObjectName(names[p] + QStringLiteral("TitleEdit"));
        m_edits[p]->setMinimumWidth(200);
        m_frames[p] = new QComboBox(groups[p]);
        m_frames[p]->setObjectName(names[p] + QStringLiteral("FrameBox"));
        for (const char *kind : kFrameKinds)
            m_frames[p]->addItem(QString::fromLatin1(kind));
        box->addWidget(m_edits[p], 0, 0, 1, 2);
        box->addWidget(new QLabel(QStringLiteral("Frame:"), groups[p]), 1, 0);
        box->addWidget(m_frames[p], 1, 1);
        // Only the side titles get a direction box; GetDirectionBox returns null for the top and
        // bottom placements.
        if (p == CGraphTitleSet::Left || p == CGraphTitleSet::Right) {
            auto *direction = new QComboBox(groups[p]);
            direction->setObjectName(names[p] + QStringLiteral("DirectionBox"));
            direction->addItems({QStringLiteral("Up"), QStringLiteral("Down")});
            box->addWidget(new QLabel(QStringLiteral("Direction:"), groups[p]), 2, 0);
            box->addWidget(direction, 2, 1);
            (p == CGraphTitleSet::Left ? m_leftDirection : m_rightDirection) = direction;
        }
    }
    layout->addWidget(groups[CGraphTitleSet::Top], 0, 0, 1, 2);
    layout->addWidget(groups[CGraphTitleSet::Left], 1, 0);
    layout->addWidget(groups[CGraphTitleSet::Right], 1, 1);
    layout->addWidget(groups[CGraphTitleSet::Bottom], 2, 0, 1, 2);
    auto *fonts = new QPushButton(QStringLiteral("Change Title Fonts"), this);
    fonts->setObjectName(QStringLiteral("changeTitleFonts"));
    connect(fonts, &QPushButton::clicked, this, &CDrawnGraphTitlesDlg::ChangeTitleFonts);
    layout->addWidget(fonts, 3, 0, 1, 2, Qt::AlignHCenter);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CDrawnGraphTitlesDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons, 4, 0, 1, 2);

    // With one graph the titles' texts can be edited; every frame box starts at "None".
    CGraphTitleSet *titles = FirstTitles();
    for (int p = 0; p < CGraphTitleSet::kCount; ++p) {
        // With no graphs or with several, the edits stay empty and disabled, and accept does not
        // write their texts.
        if (m_graphs.size() == 1 && titles)
            m_edits[p]->setText(titles->Label(p).GetText());
        else
            m_edits[p]->setEnabled(false);
    }
    // Without a first title set, the direction boxes keep their first entry, Up.
    if (titles) {
        m_leftDirection->setCurrentIndex(GetDirection(titles->Label(CGraphTitleSet::Left)));
        m_rightDirection->setCurrentIndex(GetDirection(titles->Label(CGraphTitleSet::Right)));
    }
}

CGraphTitleSet *CDrawnGraphTitlesDlg::FirstTitles() const
{
    CGraphWindowBase *first = GetGraphWindow(0);
    return first ? first->TitleSet() : nullptr;
}

CGraphWindowBase *CDrawnGraphTitlesDlg::GetGraphWindow(int i) const
{
    // Out-of-range indices and graphs that are not drawn windows both give null.
    return i >= 0 && i < m_graphs.size() ? dynamic_cast<CGraphWindowBase *>(m_graphs[i]) : nullptr;
}

QComboBox *CDrawnGraphTitlesDlg::GetDirectionBox(int placement) const
{
    if (placement == CGraphTitleSet::Left)
        return m_leftDirection;
    return placement == CGraphTitleSet::Right ? m_rightDirection : nullptr;
}

int CDrawnGraphTitlesDlg::GetDirection(const CTextLabel &label)
{
    return label.Font().Escapement() != kUpEscapement ? Down : Up;
}

void CDrawnGraphTitlesDlg::SetDirection(int direction, CTextLabel &label)
{
    label.Font().SetEscapement(direction == Down ? kDownEscapement : kUpEscapement);
}

CTitleFrameStyle *CDrawnGraphTitlesDlg::MakeFrame(int placement) const
{
    // An empty box has index -1, which max turns into 0, the first kind.
    return new CTitleFrameStyle(std::max(0, m_frames[placement]->currentIndex()));
}

void CDrawnGraphTitlesDlg::accept()
{
    CGraphTitleSet *titles = FirstTitles();
    // Texts are written only for a single graph, the same case in which the constructor enabled
    // the edits.
    if (m_graphs.size() == 1 && titles) {
        for (int p = 0; p < CGraphTitleSet::kCount; ++p)
            titles->Label(p).SetText(m_edits[p]->text());
    }
    for (int i = 0; i < m_graphs.size(); ++i) {
        CGraphWindowBase *graph = GetGraphWindow(i);
        if (!graph || !graph->TitleSet())
            continue;
        CGraphTitleSet &set = *graph->TitleSet();
        SetDirection(m_leftDirection->currentIndex(), set.Label(CGraphTitleSet::Left));
        SetDirection(m_rightDirection->currentIndex(), set.Label(CGraphTitleSet::Right));
        for (int p = 0; p < CGraphTitleSet::kCount; ++p)
            set.Label(p).SetLayout(MakeFrame(p));
        graph->Refresh();
    }
    QDialog::accept();
}

void CDrawnGraphTitlesDlg::ChangeTitleFonts()
{
    QFontDialog dialog(this);
    dialog.setOptions(QFontDialog::DontUseNativeDialog);
    dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The font is converted once and the same record goes to every drawn graph. This runs outside
    // accept, so Cancel does not undo it.
    const SLogFontRecord record = CGraphWindowBase::RecordOfFont(dialog.selectedFont());
    for (int i = 0; i < m_graphs.size(); ++i) {
        if (CGraphWindowBase *graph = GetGraphWindow(i))
            graph->SetTitleFonts(record);
    }
}
