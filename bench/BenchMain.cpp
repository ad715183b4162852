#include <QCoreApplication>
#include <benchmark/benchmark.h>
#if defined(TRELVO_BENCH_WIDGETS)
#include <QApplication>
using BenchApplication = QApplication;
#elif defined(TRELVO_BENCH_GUI)
#include <QGuiApplication>
using BenchApplication = QGuiApplication;
#else
using BenchApplication = QCoreApplication;
#endif

// The benchmarks' one main: a Qt application first, because the SQL drivers are plugins
// (and the fonts of what is drawn come with a GUI application, offscreen).
int main(int argc, char **argv)
{
#if defined(TRELVO_BENCH_GUI) || defined(TRELVO_BENCH_WIDGETS)
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    BenchApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
