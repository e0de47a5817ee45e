// A bare Qt Widgets window of the main window's kind (a label, a push button
// and a label), for the desktop benchmark: what the toolkit alone costs to
// start and to hold in memory.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("0 : 0")));
    layout->addWidget(new QPushButton(QStringLiteral("Go")));
    layout->addWidget(new QLabel(QStringLiteral("Home Page")));
    window.show();
    return application.exec();
}
