#pragma once

#include <QApplication>

#include <memory>

class CDesktopExportOpener;
class CMainDlg;
class CQtUserNotifier;

// The report program: prepares the process (dialog colours, the message-box notifier of core
// code, the opener of export files, chart windows), runs the start-up of the main dialog and shows it. The program ends when the main
// dialog closes.
class CMainApp : public QApplication
{
    Q_OBJECT
public:
    CMainApp(int &argc, char **argv);
    ~CMainApp() override;

    // False when the program should end at once (the start-up handed over or was cancelled).
    bool InitInstance();
    CMainDlg *MainDialog() const { return m_dialog.get(); }

    // The light blue of the program's dialogs.
    static QColor DialogBackground();

private:
    std::unique_ptr<CQtUserNotifier> m_notifier;
    std::unique_ptr<CDesktopExportOpener> m_exportOpener;
    std::unique_ptr<CMainDlg> m_dialog;
};
