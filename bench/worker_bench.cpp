// The round trip of a trivial command through the window's worker process
// (request written, outcome read back), against the same command called in
// this process as the window did before it had a worker.
#include "commands/ArithmeticCommands.h"
#include "ui/widgets/EngineWorker.h"
#include <QCoreApplication>
#include <QEventLoop>
#include <benchmark/benchmark.h>

namespace {

const Boxes smallAdd{"x^2 - 3x + 2", "x + 3", "", "", "", ""};

void AddInProcess(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(addCommand(smallAdd));
}
BENCHMARK(AddInProcess)->Unit(benchmark::kMicrosecond);

void AddThroughTheWorker(benchmark::State &state) {
    EngineWorker worker;
    QEventLoop loop;
    QObject::connect(&worker, &EngineWorker::finished, &loop, &QEventLoop::quit);
    QObject::connect(&worker, &EngineWorker::failed, &loop, &QEventLoop::quit);
    for (auto _ : state) {
        worker.run({"add", smallAdd});
        loop.exec();
    }
}
BENCHMARK(AddThroughTheWorker)->Unit(benchmark::kMicrosecond);

// The first command of a run also starts the worker.
void AddWithAFreshWorker(benchmark::State &state) {
    for (auto _ : state) {
        EngineWorker worker;
        QEventLoop loop;
        QObject::connect(&worker, &EngineWorker::finished, &loop, &QEventLoop::quit);
        QObject::connect(&worker, &EngineWorker::failed, &loop, &QEventLoop::quit);
        worker.run({"add", smallAdd});
        loop.exec();
    }
}
BENCHMARK(AddWithAFreshWorker)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv); // the worker is varnex-cli beside this executable
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
