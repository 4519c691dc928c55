#pragma once

#include "app/ReportLauncher.h"
#include "app/ReportWindowRegistry.h"
#include "common/AppSettings.h"
#include "common/ui/ToolTipDialog.h"
#include "report/ui/LogoImage.h"
#include "common/MediaRef.h"
#include "survey/SurveyFileLocator.h"

#include <QHash>
#include <QList>

#include <functional>
#include <memory>

class CCaptionPanel;
class CFolderBrowser;
class CPictureStatic;
class CPopupMenu;
class CSurvey;
class ISurveyChooser;
class IShellOpener;
class IUserNotifier;
class QAbstractButton;
class QDialog;
class QLineEdit;
class QPushButton;

// What the main dialog works with besides itself; anything left null is the desktop's own
// (message boxes, the desktop's opener, the Change Survey dialog, the folder picker).
struct CMainDlgServices
{
    IUserNotifier *notifier = nullptr;
    IShellOpener *opener = nullptr;
    ISurveyChooser *chooser = nullptr;
    CFolderBrowser *browser = nullptr;
    IReportWindowFactory *windowFactory = nullptr;
    // Runs a dialog the main dialog opens (preferences, selection manager, mix-in options,
    // the base list, report on a media, combo builder) and returns its result. Null: the
    // dialog runs modal to the main dialog.
    std::function<int(QDialog &dialog)> runDialog;
    // Lets the user pick a new respondent base; on true the set and description were
    // replaced. Null: the base type dialog.
    std::function<bool(CRespondentSet &set, CBaseLabelDisplay &description)> selectBase;
    // The picture file chosen for the logo, or an empty text. Null: a file dialog.
    std::function<QString()> askLogoFile;
    // Offered on a first run, when nothing is stored yet.
    QString sampleFolder;
};

// The program's one permanent window: the current survey and respondent base, the report
// buttons and menus, the utilities. It is shown without blocking, so the report windows it
// opens stay usable; every way out of it closes those windows and releases the survey.
class CMainDlg : public CToolTipDialog
{
    Q_OBJECT
public:
    // The program the start-up hands a folder of sibling surveys to, and the reader of the
    // other survey format; both lie in the program's folder.
    static QString SiblingReaderFileName() { return QStringLiteral("kelvo32_sr.exe"); }

    explicit CMainDlg(const CMainDlgServices &services = CMainDlgServices(), QWidget *parent = nullptr);
    ~CMainDlg() override;

    // The start-up decisions: hand over to the sibling program, open the remembered survey,
    // or ask for one. False when the program should end without showing the dialog.
    bool Startup();

    // Asks for a survey (listing the folder of the override when given) and applies it;
    // true when one was chosen and applied.
    bool ChooseSurvey(const QString &folderOverride);
    // Closes every report window, loads the record's survey, resets the base, remembers the
    // record and rebuilds the menus. Nothing is remembered when the load fails.
    void ApplySurvey(const CSurveyFileLocator &record);
    // Replaces the current survey by the one at the path; false (after telling the user and
    // offering the Change Survey dialog) when it cannot be loaded.
    bool LoadSurveyFile(const QString &path);
    void ForgetRememberedSurvey(const QString &path);
    void ResetBase();
    void RefreshBaseStrip();
    void RefreshSurveyDisplay();
    void SetCaption();
    void CloseAllReports();
    void CloseSurvey();
    // Clears and saves the highlight when the path is not the remembered survey's.
    void ForgetHighlightOnSurveyChange(const QString &path);

    // Runs a command of a button or menu entry; messages raised on the way are shown.
    void RunCommand(int id);
    // Whether the command can run now (its report or dialog exists and, when it needs one,
    // a survey is loaded).
    bool IsCommandAvailable(int id) const;

    const CSurvey *Survey() const { return m_survey.get(); }
    const CSurveyFileLocator &CurrentRecord() const { return m_record; }
    CReportLauncher &Launcher() { return m_launcher; }
    CReportWindowRegistry &Registry() { return m_registry; }
    const CMediaRef &Highlight() const { return m_highlight; }
    // The drop-down menu of a button, or null (before the first survey).
    CPopupMenu *ReportMenu(int buttonId) const;
    QAbstractButton *CommandButton(int id) const;
    QString BaseStripText() const;
    QStringList SurveyCaptionTexts() const { return m_captionTexts; }
    CCaptionPanel *CaptionPanel() const { return m_captionPanel; }
    const CLogoImage &Logo() const { return m_logo; }
    // Loads the logo the settings ask for: the survey's own picture, the user's, or none.
    void LoadLogo();
    bool IsClosed() const { return m_closed; }

    void AddToolTips() override;
    void done(int result) override;

private:
    void BuildWindow();
    void BuildMenus();
    void UpdateCommandStates();
    void HandOverTo(const QString &programFileName);
    void ShowMenu(int buttonId);
    void OpenReportOf(int id);
    void ChooseFromAnotherFolder();
    void EditPreferences();
    void ManageSelections();
    void ShowMixinOptions();
    void ShowBaseList();
    void ChangeBase();
    void ReportOnMedia();
    void CreateCombos();
    // The Quadrell Reports dialog over the current survey, base and description.
    void ShowQuadrellReports();
    // The Annual Buying Power Reports dialog, when the survey has buying-power data.
    void ShowBuyingPowerReports();
    void UseSurveyLogo();
    void SelectNewLogoImage();
    void DisableLogo();
    void DrawLogo();
    int RunDialog(QDialog &dialog);
    void ShowSurveyCaption();
    // Closes the report windows, then releases the survey; the one closing sequence.
    void ShutDown();

    IUserNotifier &Notifier() const { return *m_notifier; }

    CMainDlgServices m_services;
    std::unique_ptr<IUserNotifier> m_ownNotifier;
    IUserNotifier *m_notifier;
    IShellOpener *m_opener;
    ISurveyChooser *m_chooser;
    std::unique_ptr<ISurveyChooser> m_ownChooser;
    CFolderBrowser *m_browser;
    std::unique_ptr<CFolderBrowser> m_ownBrowser;

    CAppSettings m_settings;
    CSurveyFileLocator m_record;
    std::unique_ptr<CSurvey> m_survey;
    CReportWindowRegistry m_registry;
    CReportLauncher m_launcher;
    CMediaRef m_highlight;
    QString m_lastBrowsedFolder;
    QHash<int, CPopupMenu *> m_menus;
    QHash<int, QPushButton *> m_buttons;
    QStringList m_captionTexts;
    CCaptionPanel *m_captionPanel = nullptr;
    CPictureStatic *m_baseStrip = nullptr;
    QWidget *m_logoArea = nullptr;
    CLogoImage m_logo;
    QLineEdit *m_releaseDate = nullptr;
    QLineEdit *m_supportNotice = nullptr;
    bool m_closed = false;
};
