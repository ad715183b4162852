#include <QCoreApplication>
#include <benchmark/benchmark.h>
#ifdef TRELVO_BENCH_GUI
#include <QGuiApplication>
using BenchApplication = QGuiApplication;
#else
using BenchApplication = QCoreApplication;
#endif

// The benchmarks' one main: a Qt application first, because the SQL drivers are plugins
// (and the fonts of what is drawn come with a GUI application, offscreen).
int main(int argc, char **argv)
{
#ifdef TRELVO_BENCH_GUI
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
