#include "app/ui/MainApp.h"

#include "app/DesktopExportOpener.h"
#include "app/DocLauncher.h"
#include "app/StartupPlan.h"
#include "app/ui/MainDlg.h"
#include "app/ui/ReportWindowFactory.h"
#include "common/ui/QtUserNotifier.h"
#include "common/ShellOpener.h"
#include "common/UserNotifier.h"
#include "chartlib/ui/ChartWidget.h"
#include "output/ExportOpener.h"
#include "output/VbScriptFile.h"

#include <QDateTime>
#include <QDir>
#include <QIcon>
#include <QPalette>

CMainApp::CMainApp(int &argc, char **argv) : QApplication(argc, argv)
{
    setOrganizationName(QStringLiteral("Corvane"));
    setApplicationName(QStringLiteral("Kelvo"));
    // Every window of the program shows the program's icon.
    setWindowIcon(QIcon(QStringLiteral(":/kelvo/kelvo.svg")));
    // Report windows stay open on their own; the program ends with the main dialog.
    setQuitOnLastWindowClosed(false);
}

CMainApp::~CMainApp()
{
    m_dialog.reset();
    DesktopShellOpener().SetFailure(nullptr);
    DesktopShellOpener().SetBusy(nullptr);
    SetAppExportOpener(nullptr);
    SetAppNotifier(nullptr);
}

QColor CMainApp::DialogBackground()
{
    return QColor(165, 201, 239);
}

bool CMainApp::InitInstance()
{
    // Dialog colours for the whole program: light blue with black text.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, DialogBackground());
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);

    m_notifier = std::make_unique<CQtUserNotifier>();
    SetAppNotifier(m_notifier.get());
    // Finished exports open in the desktop's reader; charts made over a window are widgets.
    m_exportOpener = std::make_unique<CDesktopExportOpener>();
    SetAppExportOpener(m_exportOpener.get());
    // While the desktop's opener is at work the pointer says so; a file or help page it turns
    // out not to open is told, as soon as it gives up, over the window the user is in.
    ShowDesktopOpenerWork(DesktopShellOpener(), [this](const QString &text) {
        QWidget *over = activeWindow() ? activeWindow() : m_dialog.get();
        CQtUserNotifier(over).ShowMessage(text);
    });
    CChartWidget::InstallWindowFactory();
    // Scripts, data files and workbooks handed to other programs stay while those may read
    // them; those of earlier runs go once a day has passed.
    RemoveStaleTempFiles(QDateTime::currentDateTime());

    CMainDlgServices services;
    services.sampleFolder = CStartupPlan::FindStartFolder(QDir::currentPath(),
                                                          qEnvironmentVariable(CStartupPlan::SampleFolderVariable),
                                                          applicationDirPath());
    m_dialog = std::make_unique<CMainDlg>(services);
    static CReportWindowFactory windowFactory;
    m_dialog->Launcher().SetWindowFactory(&windowFactory);
    if (!m_dialog->Startup())
        return false;
    connect(m_dialog.get(), &QDialog::finished, this, [] { QCoreApplication::quit(); });
    m_dialog->show();
    return true;
}
