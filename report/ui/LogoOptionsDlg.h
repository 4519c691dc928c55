#pragma once

#include "common/ui/ToolTipDialog.h"
#include "report/ui/LogoImage.h"

class CPopupMenu;
class QLabel;
class QPushButton;

// "Logo Options": picks the picture of a logo or banner ("&Set Image": a new picture file,
// the default picture or none) and, for banners (a hint is given), its alignment or tiling
// ("&Options"). The caller copies the dialog's logo back after OK.
class CLogoOptionsDlg : public CToolTipDialog
{
    Q_OBJECT
public:
    // Menu commands.
    enum {
        NewImage = 32935,
        DefaultImage = 32932,
        NoImage = 32934,
        LeftAlign = 1081,
        CentreAlign = 32967,
        RightAlign = 1082,
        TileImage = 32968,
    };
    static const QColor PreviewBackground;

    CLogoOptionsDlg(const CLogoImage &source, const QString &defaultPath, const QString &hint, int alignment,
                    QWidget *parent = nullptr);
    ~CLogoOptionsDlg() override;

    const CLogoImage &Logo() const { return m_logo; }
    int GetAlignment() const { return m_alignment; }
    bool IsTiled() const { return m_tile; }

    // A choice of the "&Set Image" menu: kept until it has been acted on, then cleared.
    void OnImageChoice(int id);
    int PendingImageChoice() const { return m_imageChoice; }
    // A choice of the "&Options" menu.
    void OnOption(int id);

    CPopupMenu *ImageMenu() const { return m_imageMenu; }
    CPopupMenu *OptionsMenu() const { return m_optionsMenu; }
    QWidget *Preview() const { return m_preview; }

    void AddToolTips() override {}

protected:
    // The file dialog of "New Image"; tests replace it.
    virtual bool ChooseNewImage();

private:
    void ActOnImageChoice();

    CLogoImage m_logo;
    QString m_defaultPath;
    QString m_hint;
    CPopupMenu *m_imageMenu = nullptr;
    CPopupMenu *m_optionsMenu = nullptr;
    int m_alignment = 0;
    bool m_tile = false;
    int m_imageChoice = 0;
    QWidget *m_preview = nullptr;
    QLabel *m_hintLabel = nullptr;
};
