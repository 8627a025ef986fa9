// Quillon's executable. The program's windows join here as they are built.

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream(stderr) << "Quillon: the main window is not built yet.\n";
    return 0;
}
