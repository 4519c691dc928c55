#pragma once

#include "common/Constants.h"
#include "common/ui/ToolTipDialog.h"
#include "selection/StringPairItem.h"
#include "selection/ComboStore.h"
#include "selection/ItemFlags.h"
#include "selection/MediaColumns.h"
#include "common/MediaRef.h"
#include "common/ItemList.h"
#include "survey/RespondentSet.h"

#include <QColor>
#include <QList>
#include <QStringList>

class CSurveyBase;
class IUserNotifier;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// The media and target selection: the user picks items of a candidate list (one, or any
// number), pulls items in through a search or a category, loads and saves named sets, picks
// user combos and, for targets while a highlight medium is set, sees the medium's reach and
// index beside every target. Low-base candidates are greyed and can be dropped on OK.
class CSelectionDlg : public CToolTipDialog
{
    Q_OBJECT
public:
    CSelectionDlg(const CSurveyBase &survey, const CRespondentSet &base, const QString &caption,
                  QWidget *parent = nullptr);
    ~CSelectionDlg() override;

    // Configuration, before DoModal.
    void EnableMediaColumns(bool flag) { m_mediaColumnsEnabled = flag; }
    void UseGivenMediaList() { m_useGivenMedia = true; }
    void SetCaption(const QString &caption) { m_caption = caption; }
    bool HasUserCombos() const { return m_callerCombos && m_callerComboPositions; }
    // The caller's combos and the array that receives the chosen combo positions; the store is
    // reloaded for the survey. The positions the array holds are the caller's own choice, which
    // the combo list starts from (following the combos when the reload moved them); another
    // report's choice is not offered.
    void SetUserCombos(CComboStore *store, QList<uint> *positions);
    void SetArity(int arity) { m_arity = arity; }
    void SetCategories(const CStringPairArray &categories) { m_categories = categories; }
    void SetMediaMode(bool media) { m_mediaMode = media; }
    void SetItems(const CItemList &candidates, const QList<uint> &positions);
    void ShowLoadProjectButton() { m_showLoadProject = true; }
    template <typename T> void SetLowBaseInfo(const QString &note, const QList<T> &flags, int threshold)
    {
        m_lowBaseNote = note;
        m_lowBaseFlags.CopyFlags(flags);
        m_threshold = threshold;
    }
    // Messages and questions go here instead of message boxes (tests).
    void SetNotifier(IUserNotifier *notifier) { m_notifier = notifier; }

    // Shows the dialog modally. Without an arity, tells the user "Arity not set for this
    // report" and raises it.
    int DoModal();

    // Results.
    void GetResult(CItemList &items, QList<uint> &positions) const;
    bool WasLoadProjectChosen() const { return m_loadProjectChosen; }
    bool ThresholdChanged() const { return m_thresholdChanged; }
    int GetNewThreshold() const { return m_newThreshold; }

    // What the dialog shows.
    const CItemList &ShownItems() const { return m_shown; }
    const CItemFlags &LowBaseFlags() const { return m_lowBaseFlags; }
    const CMediaRef &Highlight() const { return m_highlight; }
    const CMediaColumns &MediaColumns() const { return m_columns; }
    bool MediaColumnsActive() const;
    QListWidget *ItemList() const;
    QString SetExtension() const { return m_mediaMode ? KConst::MediaSetExtension : KConst::TargetSetExtension; }
    // The selected positions of the item list in use, ascending.
    QList<int> SelectedPositions() const;
    // The colour of an unselected entry: grey for an item with too few respondents, else the
    // highlight's colour for the highlight medium, else the list's text colour.
    QColor EntryColor(bool itemList, int row, const QString &name, const QColor &textColor) const;
    // The x positions (in the item list's viewport) at which the two columns end.
    int CumeColumnX() const;
    int IndexColumnX() const;

    void AddToolTips() override;

public slots:
    void accept() override;

protected:
    bool OnInitDialog() override;

    // The nested choices, overridden by tests: the results list (the chosen indexes, none for
    // Cancel), the set name prompt (false for Cancel) and the threshold prompt (false for Cancel).
    virtual QList<int> RunQueryResults(const QList<int> &indexes, const QStringList &names);
    virtual bool AskSetName(QString &name);
    virtual bool AskThreshold(int &threshold);

private:
    IUserNotifier &Notifier() const;
    void BuildControls();
    void SelectPositions(const QList<int> &positions);
    void FillSetCombo();
    void OnSetPicked(int index);
    void OnSaveSet();
    void OnCategoryPicked(int index);
    void OnSearch();
    void OnSelectAll();
    void OnClearAll();
    void OnSingleChanged();
    void OnComboChanged();
    void OnChangeThreshold();
    void OnLoadProject();
    void OnSexChanged(int entry);
    void SetCumeMode(bool cume);
    void RefreshMediaColumns();
    void FillComboList();
    void StretchLists();
    void RestoreComboSelection();
    QStringList GetChosenComboNames() const;
    QList<uint> SelectedCombos() const;
    void WarnLowBase();

    const CSurveyBase &m_survey;
    CRespondentSet m_base;
    QString m_caption;
    bool m_mediaMode = false;
    bool m_useGivenMedia = false;
    CItemList m_given;
    CItemList m_shown;
    CItemList m_chosen;
    QList<uint> m_preselected;
    QList<uint> m_chosenPositions;
    CStringPairArray m_categories;
    int m_arity = -2;
    CComboStore *m_callerCombos = nullptr;
    QList<uint> *m_callerComboPositions = nullptr;
    // The caller's choice in its store as reloaded: the combos selected at the start.
    QList<uint> m_startCombos;
    QString m_setName;
    CMediaColumns m_columns;
    int m_sexCode = CMediaColumns::Total;
    bool m_cume = true;
    CMediaRef m_highlight;
    bool m_showLoadProject = false;
    bool m_loadProjectChosen = false;
    QString m_lowBaseNote;
    bool m_mediaColumnsEnabled = true;
    CItemFlags m_lowBaseFlags;
    int m_threshold = 0;
    bool m_thresholdChanged = false;
    int m_newThreshold = 0;
    CComboStore m_ownCombos;
    IUserNotifier *m_notifier = nullptr;
    IUserNotifier *m_ownNotifier;

    QListWidget *m_multiList = nullptr;
    QListWidget *m_singleList = nullptr;
    QListWidget *m_comboList = nullptr;
    QComboBox *m_sexBox = nullptr;
    QComboBox *m_categoryBox = nullptr;
    QComboBox *m_setBox = nullptr;
    QLineEdit *m_searchEdit = nullptr;
    QLabel *m_highlightLabel = nullptr;
    QLabel *m_cumeHead = nullptr;
    QLabel *m_indexHead = nullptr;
    QLabel *m_captionLabel = nullptr;
    QLabel *m_comboHead = nullptr;
    QLabel *m_pdNote = nullptr;
    QRadioButton *m_cumeRadio = nullptr;
    QRadioButton *m_mostOftenRadio = nullptr;
    QPushButton *m_selectAll = nullptr;
    QPushButton *m_clearAll = nullptr;
    QPushButton *m_saveSet = nullptr;
    QPushButton *m_loadProject = nullptr;
    QPushButton *m_changeThreshold = nullptr;
    QWidget *m_lowBaseNoteBox = nullptr;
    bool m_inSelectionChange = false;
};
