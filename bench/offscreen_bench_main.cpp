#include <QApplication>

#include <benchmark/benchmark.h>

// The main of every benchmark that draws: fonts, text layout and widgets need an application of
// the GUI kind, and no window is ever shown.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
