#pragma once

#include "common/ui/ToolTipDialog.h"
#include "selection/ComboStore.h"
#include "common/MediaRef.h"
#include "common/ItemList.h"

#include <QColor>
#include <optional>

class CSurveyBase;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Report on a Media": picks the medium or combo whose rows reports highlight, and its colour.
class CReportOnMediaDlg : public CToolTipDialog
{
    Q_OBJECT
public:
    // The highlight starts as stored in the settings.
    CReportOnMediaDlg(const CSurveyBase *survey, QWidget *parent = nullptr, IUserNotifier *notifier = nullptr);

    void GetMediaRef(CMediaRef &out) const { out.Copy(m_highlight); }

    QListWidget *MediaList() const { return m_mediaList; }
    QListWidget *ComboList() const { return m_comboList; }
    QPushButton *ColorSwatch() const { return m_swatch; }

public slots:
    void ClearSelections();
    void ChangeColor();
    void Search();
    void accept() override;

protected:
    bool OnInitDialog() override;
    void AddToolTips() override;
    // The colour picked, starting from black; nothing when the user cancels.
    virtual std::optional<QColor> AskColor();
    virtual void OpenHelp();

private:
    void FillMediaList();
    void FillComboList();
    void SelectCurrent(QListWidget *list);
    void PaintSwatch();

    const CSurveyBase *m_survey;
    IUserNotifier *m_notifier;
    CItemList m_media;
    CMediaRef m_highlight;
    CComboStore m_store;
    QListWidget *m_mediaList;
    QListWidget *m_comboList;
    QLineEdit *m_search;
    QPushButton *m_swatch;
};
