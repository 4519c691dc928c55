#pragma once

#include "installer/SurveyRecord.h"

#include <QWizard>
#include <QWizardPage>

class CFolderBrowser;
class IShellOpener;
class IUserNotifier;
class QLineEdit;
class QRadioButton;
class QTreeWidget;

// The kinds of installation the first page offers. Each is recorded; the installation run
// does the same for all three.
enum KInstallOption {
    KInstallTypical = 0,
    KInstallNetwork = 1,
    KInstallClient = 2,
};

// The first page: the kind of installation, and the network tips of the distribution.
class COptionsPage : public QWizardPage
{
    Q_OBJECT
public:
    COptionsPage(const QString &sourceFolder, IShellOpener &opener, IUserNotifier &notifier,
                 QWidget *parent = nullptr);

    int GetOption() const { return m_option; }

    bool validatePage() override;

    // What the user is told when no program opens the network tips file at the path.
    static QString TipsNotOpenedMessage(const QString &path);

private:
    // Opens "NetTips.htm" of the distribution with the desktop's reader; says so when the
    // distribution has none or nothing opens it.
    void ShowNetworkTips();

    QString m_sourceFolder;
    IShellOpener &m_opener;
    IUserNotifier &m_notifier;
    int m_option = KInstallTypical;
    QRadioButton *m_typical;
    QRadioButton *m_network;
};

// The second page: the surveys to install, every one chosen at first, and the installation
// folder.
class CDataPage : public QWizardPage
{
    Q_OBJECT
public:
    CDataPage(const CSurveyRecordArray &surveyIndex, CFolderBrowser &folderBrowser,
              IUserNotifier &notifier, QWidget *parent = nullptr);

    const CSurveyRecordArray &GetCollectedSurveys() const { return m_collected; }
    QString GetFolderText() const;

    // A folder text that is empty or not a full path (after a leading "~" is taken for the
    // home folder), or a folder that cannot be made or written, keeps the page open with a
    // message; otherwise the chosen surveys are collected in the order of the index.
    bool validatePage() override;

    // The folder with a leading "~" or "~/" taken for the home folder.
    static QString ExpandHome(const QString &folder);

    // The texts of a survey's row: its type ("Quadrell" for the sibling product's surveys,
    // "Kelvo" otherwise), description and file field.
    static QStringList RowTexts(const CSurveyRecord &survey);

private:
    void FillSurveyList();
    void Browse();

    const CSurveyRecordArray &m_surveyIndex;
    CFolderBrowser &m_folderBrowser;
    IUserNotifier &m_notifier;
    CSurveyRecordArray m_collected;
    QTreeWidget *m_list;
    QLineEdit *m_folder;
};

// The last page, shown before anything is copied: it says that Finish starts the
// installation.
class CFinishedPage : public QWizardPage
{
    Q_OBJECT
public:
    explicit CFinishedPage(QWidget *parent = nullptr);
};

// The installation wizard and its answers: the kind of installation, the surveys and the
// installation folder. It only goes forwards; Back is never enabled.
class CInstallOptions
{
public:
    CInstallOptions(const QString &sourceFolder, const CSurveyRecordArray &surveyIndex,
                    IShellOpener &opener, CFolderBrowser &folderBrowser,
                    IUserNotifier &notifier, QWidget *parent = nullptr);

    // Shows the wizard and waits for it; false when it was cancelled or closed. After Finish
    // the answers are stored.
    bool Run();

    int GetOption() const { return m_option; }
    // The folder the user named, ending in "/".
    const QString &GetInstallFolder() const { return m_installFolder; }
    void CopySelectedSurveys(CSurveyRecordArray &surveys) const { surveys = m_selected; }

    QWizard &Wizard() { return m_wizard; }

private:
    QWizard m_wizard;
    COptionsPage *m_optionsPage;
    CDataPage *m_dataPage;
    int m_option = KInstallTypical;
    CSurveyRecordArray m_selected;
    QString m_installFolder;
};
