/*
 * Runs the event loop only when start-up lets the program continue; otherwise it exits with 0.
 */
#include "app/ui/MainApp.h"

int main(int argc, char **argv)
{
    CMainApp app(argc, argv);
    if (!app.InitInstance())
        return 0;
    return app.exec();
}
