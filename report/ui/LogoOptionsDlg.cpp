/*
 * Lets the user pick a logo's picture and, when a hint is given, its alignment or tiling. The
 * dialog works on its own copy of the logo, and the preview widget holds a reference to that copy
 * and repaints it after each change. "&Set Image" menu ids go through OnImageChoice to
 * ActOnImageChoice, which loads, resets or disables the copy. The options menu exists only with a
 * hint and maps its ids to an alignment of 0, 1 or 2 and a tile flag. Both menus are deleted in
 * the destructor, and the caller reads Logo, GetAlignment and IsTiled after OK.
 */
#include "report/ui/LogoOptionsDlg.h"

#include "common/ui/PopupMenu.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

const QColor CLogoOptionsDlg::PreviewBackground(165, 201, 239);

namespace {

// The preview frame: the dialog's logo on the dialog's background colour.
class CLogoPreview : public QWidget
{
public:
    // The reference is to the dialog's m_logo, so the preview always draws the dialog's current
    // copy.
    CLogoPreview(CLogoImage &logo, QWidget *parent) : QWidget(parent), m_logo(logo)
    {
        setObjectName(QStringLiteral("logoPreview"));
        setMinimumSize(153, 77);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // A disabled logo gets only the background fill.
        if (m_logo.IsDisabled())
            painter.fillRect(rect(), CLogoOptionsDlg::PreviewBackground);
        else
            m_logo.Draw(painter, rect(), CLogoOptionsDlg::PreviewBackground);
    }

private:
    CLogoImage &m_logo;
};

} // namespace

CLogoOptionsDlg::CLogoOptionsDlg(const CLogoImage &source, const QString &defaultPath, const QString &hint,
                                 int alignment, QWidget *parent)
    : CToolTipDialog(parent), m_defaultPath(defaultPath), m_hint(hint), m_alignment(alignment)
{
    setObjectName(QStringLiteral("logoOptionsDialog"));
    setWindowTitle(QStringLiteral("Logo Options"));
    // The source is copied, so Cancel leaves it as it was.
    m_logo.CopyFrom(source);

    auto *layout = new QGridLayout(this);
    auto *setImage = new QPushButton(QStringLiteral("&Set Image"), this);
    setImage->setObjectName(QStringLiteral("setImageButton"));
    auto *options = new QPushButton(QStringLiteral("&Options"), this);
    options->setObjectName(QStringLiteral("optionsButton"));
    m_preview = new CLogoPreview(m_logo, this);
    m_hintLabel = new QLabel(this);
    m_hintLabel->setObjectName(QStringLiteral("hintText"));
    m_hintLabel->setTextFormat(Qt::PlainText);
    m_hintLabel->setWordWrap(true);
    m_hintLabel->setText(m_hint);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Column 0 holds the two menu buttons, column 1 the preview across three rows, column 2 the OK
    // and Cancel buttons, and row 3 the hint across all columns.
    layout->addWidget(setImage, 0, 0);
    layout->addWidget(options, 1, 0);
    layout->addWidget(m_preview, 0, 1, 3, 1);
    layout->addWidget(buttons, 0, 2, 3, 1);
    layout->addWidget(m_hintLabel, 3, 0, 1, 3);

    // The menus are created without a QObject parent, which is why the destructor deletes them.
    m_imageMenu = new CPopupMenu;
    m_imageMenu->Create(this);
    m_imageMenu->AppendItem(QStringLiteral("New Image"), NewImage);
    m_imageMenu->AppendItem(QStringLiteral("Default Image"), DefaultImage);
    m_imageMenu->AppendItem(QStringLiteral("No Image"), NoImage);
    connect(m_imageMenu, &CPopupMenu::Command, this, &CLogoOptionsDlg::OnImageChoice);
    // The menu opens under the button that was clicked.
    connect(setImage, &QPushButton::clicked, this, [this, setImage] { m_imageMenu->TrackUnder(setImage); });

    // Without a hint, m_optionsMenu stays null; OnOption checks for that, and deleting null is
    // harmless.
    if (m_hint.isEmpty()) {
        options->hide();
    } else {
        m_optionsMenu = new CPopupMenu;
        m_optionsMenu->Create(this);
        m_optionsMenu->AppendItem(QStringLiteral("Left Align Image"), LeftAlign);
        m_optionsMenu->AppendItem(QStringLiteral("Center Image"), CentreAlign);
        m_optionsMenu->AppendItem(QStringLiteral("Right Align Image"), RightAlign);
        m_optionsMenu->AppendItem(QStringLiteral("Tile Image"), TileImage);
        // The alignment indexes the table: 0 checks left, 1 centre and 2 right, and any other
        // value checks nothing.
        const int ids[] = {LeftAlign, CentreAlign, RightAlign};
        if (m_alignment >= 0 && m_alignment <= 2)
            m_optionsMenu->CheckItem(ids[m_alignment]);
        connect(m_optionsMenu, &CPopupMenu::Command, this, &CLogoOptionsDlg::OnOption);
        connect(options, &QPushButton::clicked, this, [this, options] { m_optionsMenu->TrackUnder(options); });
    }
}

CLogoOptionsDlg::~CLogoOptionsDlg()
{
    delete m_imageMenu;
    delete m_optionsMenu;
}

void CLogoOptionsDlg::OnImageChoice(int id)
{
    m_imageChoice = id;
    ActOnImageChoice();
}

void CLogoOptionsDlg::ActOnImageChoice()
{
    // Taken before acting, so that nothing (a repaint, a second signal) runs it twice.
    const int choice = m_imageChoice;
    m_imageChoice = 0;
    switch (choice) {
    case NewImage:
        ChooseNewImage();
        break;
    case DefaultImage:
        // A default path that names no existing file disables the logo.
        m_logo.LoadFile(m_defaultPath);
        break;
    case NoImage:
        m_logo.Disable();
        break;
    // An unknown id changes nothing and causes no repaint.
    default:
        return;
    }
    m_preview->update();
}

bool CLogoOptionsDlg::ChooseNewImage()
{
    // ActOnImageChoice ignores this result; the preview is repainted either way.
    return m_logo.ChooseFile(this);
}

void CLogoOptionsDlg::OnOption(int id)
{
    switch (id) {
    case LeftAlign:
        m_alignment = 0;
        m_tile = false;
        break;
    case CentreAlign:
        m_alignment = 1;
        m_tile = false;
        break;
    case RightAlign:
        m_alignment = 2;
        m_tile = false;
        break;
    case TileImage:
        // Tiling also sets the alignment to centre (1).
        m_alignment = 1;
        m_tile = true;
        break;
    default:
        return;
    }
    if (m_optionsMenu)
        m_optionsMenu->CheckItem(id);
    m_preview->update();
}
