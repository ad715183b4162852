#include <QCoreApplication>
#include <benchmark/benchmark.h>

// The benchmarks' one main: a Qt application first, because the SQL drivers are plugins.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
