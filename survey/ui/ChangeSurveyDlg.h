#pragma once

#include "common/ui/ToolTipDialog.h"
#include "survey/SurveyDiscovery.h"
#include "survey/SurveyFileLocator.h"

#include <QUrl>

#include <memory>

class CFolderBrowser;
class CReadOnlyEdit;
class IUserNotifier;
class QCheckBox;
class QLabel;
class QListWidget;

// The Change Survey dialog: lists the surveys of the data folder, describes the highlighted
// one in four lines, and hands the choice back in a current-survey record. When the folder
// holds no survey the user is sent to a folder picker until one with surveys is chosen or the
// picker is cancelled (which cancels the dialog). A survey of the sibling format may be
// chosen: IsNativeSurvey then says false and the caller hands it to the sibling program.
class CChangeSurveyDlg : public CToolTipDialog
{
    Q_OBJECT
public:
    // Takes the record's list index and data folder. The notifier and the folder picker may
    // be given (tests do); otherwise message boxes and the desktop's folder picker are used.
    CChangeSurveyDlg(const CSurveyFileLocator &record, QWidget *parent = nullptr,
                     IUserNotifier *notifier = nullptr, CFolderBrowser *browser = nullptr);
    ~CChangeSurveyDlg() override;

    virtual bool IsNativeSurvey() const { return m_native; }
    // Writes the chosen survey's path and list index into the caller's record.
    virtual void GetChoice(CSurveyFileLocator &out) const;
    virtual QCheckBox *GetStartupCheckBox() const { return m_noStartup; }
    virtual void ResolveSurveyPath(CSurveyFileLocator &record) const;
    virtual void ListSurveyFiles(const QString &folder);

    void ShowSurveyInfo();
    void ShowHelp();
    QUrl HelpUrl() const;
    QString DataFolder() const { return m_discovery.DataFolder(); }

    void AddToolTips() override;
    void accept() override;

protected:
    bool OnInitDialog() override;
    // Opens the help page at the address through the desktop, telling the user when nothing
    // opens it; tests replace it.
    virtual void OpenUrl(const QUrl &url);

private:
    CSurveyFileLocator m_record;
    QLabel *m_dataIn;
    CReadOnlyEdit *m_info;
    QListWidget *m_list;
    CSurveyDiscovery m_discovery;
    QString m_initialFolder;
    bool m_native = true;
    QCheckBox *m_noStartup;
    IUserNotifier *m_notifier;
    std::unique_ptr<IUserNotifier> m_ownNotifier;
    CFolderBrowser *m_browser;
    std::unique_ptr<CFolderBrowser> m_ownBrowser;
};
