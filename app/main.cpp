#include <QApplication>
#include <QMessageBox>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Corvane"));
    QApplication::setApplicationName(QStringLiteral("Kelvo"));
    QMessageBox::information(nullptr, QStringLiteral("Kelvo"),
                             QStringLiteral("The report program's main window is not built yet."));
    return 0;
}
