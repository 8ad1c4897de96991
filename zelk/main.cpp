#include "zelk/Application.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    zelk::Application* application = zelk::Application::instance(&argc, argv, false);
    if (!application)
        return 70;
    return application->exec();
}
