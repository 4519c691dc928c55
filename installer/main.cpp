// Kelvosetup: installs the report program, its sibling programs and the chosen surveys from
// the distribution folder named in "CDPath.dat" beside this program, and makes the desktop
// launchers. It reads no command line; its exit code tells how the installation ended (see
// the README).
#include "installer/ui/CdWaitDlg.h"
#include "installer/ui/InstallOptions.h"
#include "installer/ui/InstallProgressDlg.h"

#include "common/ShellOpener.h"
#include "common/ui/FolderBrowser.h"
#include "common/ui/QtUserNotifier.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvosetup"));
    QApplication::setWindowIcon(QIcon(QLatin1String(kProgramIconResource)));

    CQtUserNotifier notifier(nullptr, QApplication::applicationName(), true, true);
    CCdWaitDialogWaiter discWaiter;
    CDesktopShellOpener opener;
    // The tips file is the only file handed to the desktop: a late refusal is told in the
    // words of an immediate one, without stopping the copying that may have begun meanwhile;
    // the pointer shows the desktop at work.
    opener.SetFailure([&notifier](const QUrl &url) {
        notifier.ShowNotice(COptionsPage::TipsNotOpenedMessage(url.toLocalFile()));
    });
    opener.SetBusy(CDesktopShellOpener::ShowBusyPointer);
    CFolderBrowser folderBrowser;
    CInstallProgressDlg window({notifier, discWaiter, opener, folderBrowser, QString()});
    notifier.SetParent(&window);
    return window.RunInstallation();
}
