// The yardstick of the start-up measure (startup-bench.cpp): an empty Qt
// main window of lumidesk's size, shown, with one turn of the event loop.
// Then it writes one byte to the file descriptor given as its argument and
// waits, doing nothing, until the benchmark kills it.
//
//     lumidesk-bench-empty-window <fd> <width> <height>

#include <QApplication>
#include <QMainWindow>

#include <cstdlib>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 4) {
        return 2;
    }
    const int readyFd = std::atoi(argv[1]);
    QApplication application(argc, argv);
    QMainWindow window;
    window.resize(std::atoi(argv[2]), std::atoi(argv[3]));
    window.show();
    QCoreApplication::processEvents();
    if (::write(readyFd, "r", 1) != 1) {
        return 1;
    }
    for (;;) {
        ::pause();
    }
}
